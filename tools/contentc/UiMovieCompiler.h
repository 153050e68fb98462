#pragma once

#include "SourceError.h"

#include "platform/uikit/UiMovieData.h"

#include <string>

// Compiles a UI movie description (content/ui/<movie>/movie.json) into the
// kit's movie data. The description:
//   "stage":       {"width", "height", "frameRate", "background": "#RRGGBB"}
//   "definitions": named objects that entries "use" (a copy per use)
//   "root":        the root clip
// An object has a "kind" ("clip", "shape", "text", "button", "image"; a
// clip when it has "children") and, by kind:
//   box           [x, y, width, height] in its own coordinates
//   shape         "rectangle" or "ellipse"; "fill", "fillBottom" (a vertical
//                 gradient), "border", "borderWidth", "corner", "takesMouse"
//   text, font, size, bold, wrap, align ("left", "centre", "right"), colour
//   looks         {"up", "over", "down"}: {"fill", "fillBottom", "border", "text"}
//   image         {"width", "height", "top", "bottom", "radial"}: a generated
//                 gradient picture (colours at top and bottom, or centre and
//                 edge when radial)
//   frameCount, autoPlay, labels {"name": frame}, actions [{"frame", and one
//                 of "stop", "play", "gotoAndStop", "gotoAndPlay", "call",
//                 "command" (+ "argument")}], children [entries]
// An entry of "children" is an object with its placement: "name", "show"
// [first, last] (the clip's frames it is on; all by default), "x", "y",
// "scale" or "scaleX"/"scaleY", "alpha", "visible", and "tween" {x, y, scale,
// alpha}: the values on its last frame, reached linearly.
// Colours are "#RRGGBB" or "#RRGGBBAA".
class UiMovieCompiler
{
public:
    static bool Compile(const std::string& file, const std::string& text, Platform::UiMovieData& movie,
                        SourceErrors& errors);
};
