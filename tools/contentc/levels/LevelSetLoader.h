#pragma once

#include "tools/contentc/levels/Diagnostic.h"
#include "tools/contentc/levels/LevelModel.h"

#include <filesystem>

namespace ContentLevels
{

// Reads the whole level source folder (content/levels):
//   **/*.map                       level maps, each named like its file
//   rooms.txt                      the 36 room maps in table order
//   campaign.txt, tutorial.txt     the campaign and tutorial tables
//   names/<Language>.txt           localised level names, one file per language
// Syntax errors are appended to errors; what could be read is returned.
class LevelSetLoader
{
public:
    static LevelSet Load(const std::filesystem::path& folder, Diagnostics& errors);

    // The string-table languages that every level name needs.
    static const std::vector<std::string>& Languages();
};

} // namespace ContentLevels
