#pragma once

#include "tools/contentc/levels/ContentObject.h"
#include "tools/contentc/levels/Diagnostic.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace ContentLevels
{

// What the level sources give the content package.
struct CompiledLevels
{
    std::vector<ContentObject> tables; // "levels_info", "campaign_info", "tutorial_info"
    std::vector<LocalisedText> names;  // "Level_<name>" and "Level_<name>_Short" per language
};

// The content compiler's entry to the level sources: load the folder, validate it
// and lay it out. Nothing is returned when any error was found; the errors say
// which file and line to fix.
class LevelCompiler
{
public:
    static std::optional<CompiledLevels> Compile(const std::filesystem::path& folder, Diagnostics& errors);
};

} // namespace ContentLevels
