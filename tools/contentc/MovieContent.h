#pragma once

#include "SourceError.h"

#include <string>

// Compiles a movie recipe (movies/<name>.json) into <name> plus the movie
// file extension in the output folder: a few procedurally drawn seconds (a
// sky that brightens, a sun that rises, a board of hexagonal tiles rising
// into place) with a generated sound track, encoded by the movie layer. The
// recipe:
//   {"width", "height", "framesPerSecond", "seconds",
//    "skyTop", "skyBottom", "sun", "tile", "tileEdge": "#RRGGBB",
//    "columns", "rows": the board's tiles,
//    "notes": [Hz, ...] played in turn, "note": seconds each, "drone": Hz}
class MovieContent
{
public:
    // False with errors on a fault in the recipe or when the file cannot be
    // written.
    static bool Compile(const std::string& file, const std::string& text, const std::string& name,
                        const std::string& outputFolder, SourceErrors& errors);
};
