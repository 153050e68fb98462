#pragma once

#include "tools/contentc/levels/Diagnostic.h"
#include "tools/contentc/levels/LevelModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace ContentLevels
{

// Reads one level map source (a ".map" file):
//
//   name    = Crossroads
//   players = 2
//   size    = 7 x 5
//
//   grid
//     3A    2-    .     2-    3B      <- row 0, even columns 0, 2, 4, 6
//        2-    2-    2-               <- row 0, odd columns 1, 3, 5 (half a row lower)
//     ...                             (two lines per row)
//   end
//
//   a = soldiers 6/4, barrack, harvester inactive
//
// A cell is "." for a position without a tile, or layers (1-9), owner ("-" neutral,
// "A" to "D" for seats 1 to 4) and an optional lower-case piece label. A piece
// definition lists the soldiers (total/active), buildings (active unless followed by
// "inactive") and cannon shells (total/active) of every cell carrying its label.
// Tiles are named "Tile" followed by their 1-based linear index in three digits.
class LevelMapParser
{
public:
    // Returns the map, or nothing when the source has syntax errors; every error is
    // appended to errors with the file name and line.
    static std::optional<LevelMap> Parse(std::string_view text, const std::string& file, Diagnostics& errors);

    // "Tile007" for linear index 6.
    static std::string TileName(int linearIndex);
};

} // namespace ContentLevels
