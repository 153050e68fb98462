#pragma once
// A small movie for the kit's tests, compiled from its description, and a
// command handler that records what the movie sends.

#include "platform/uikit/UiFsCommandHandler.h"
#include "platform/uikit/UiKit.h"
#include "platform/uikit/UiMovieData.h"
#include "platform/uikit/UiMovieDef.h"
#include "platform/uikit/UiMovieView.h"
#include "tools/contentc/UiMovieCompiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Stage 400 x 300 at 10 frames a second. Root frames "first", "second",
// "third"; the panel of frame 1 holds a button, a hidden button, a text field,
// a shape that takes the mouse and one that does not; frames 2 and 3 hold
// another panel of the same name. "mover" loops 11 frames, its dot tweened
// from x 0 to 100.
inline const char* const kFixtureMovie = R"({
  "stage": {"width": 400, "height": 300, "frameRate": 10, "background": "#102030"},
  "definitions": {
    "button": {"kind": "button", "box": [0, 0, 100, 40], "corner": 6, "size": 16, "align": "centre",
               "looks": {"up": {"fill": "#2040A0", "text": "#FFFFFF"},
                         "over": {"fill": "#40C040", "text": "#000000"},
                         "down": {"fill": "#C04040"}}}
  },
  "root": {
    "frameCount": 3,
    "labels": {"first": 1, "second": 2, "third": 3},
    "actions": [{"frame": 1, "stop": true}],
    "children": [
      {"name": "panel", "show": [1, 1], "children": [
        {"name": "title", "kind": "text", "box": [0, 0, 200, 30], "x": 10, "y": 10, "text": "Label_Title"},
        {"name": "btnOk", "use": "button", "x": 50, "y": 100, "text": "Label_Ok"},
        {"name": "btnHidden", "use": "button", "x": 200, "y": 100, "visible": false},
        {"name": "field", "kind": "text", "box": [0, 0, 100, 40], "x": 50, "y": 200, "text": "$Literal"},
        {"name": "panelShape", "kind": "shape", "box": [0, 0, 80, 40], "x": 300, "y": 200, "takesMouse": true},
        {"name": "deco", "kind": "shape", "box": [0, 0, 80, 40], "x": 300, "y": 250}
      ]},
      {"name": "panel", "show": [2, 3], "children": [
        {"name": "title", "kind": "text", "box": [0, 0, 200, 30], "x": 10, "y": 10, "text": "Second"},
        {"name": "later", "kind": "text", "box": [0, 0, 200, 30], "x": 10, "y": 50, "text": "Later"}
      ]},
      {"name": "mover", "frameCount": 11, "children": [
        {"name": "dot", "kind": "shape", "shape": "ellipse", "box": [-5, -5, 10, 10], "tween": {"x": 100}}
      ]}
    ]
  }
})";

namespace Platform
{
// Values print as their type and text in failure messages.
inline void PrintTo(const UiValue& value, std::ostream* out)
{
    *out << "(type " << static_cast<int>(value.GetType()) << ") " << value.ToText();
}
} // namespace Platform

inline std::shared_ptr<Platform::UiMovieData> CompileMovie(const char* text)
{
    auto movie = std::make_shared<Platform::UiMovieData>();
    SourceErrors errors;
    const bool compiled = UiMovieCompiler::Compile("fixture.json", text, *movie, errors);
    for (const SourceError& error : errors)
        ADD_FAILURE() << error.Describe();
    return compiled ? movie : nullptr;
}

// A view of a compiled movie named "fixture", its viewport matching the stage.
inline std::shared_ptr<Platform::UiMovieView>
MakeView(Platform::UiKit& kit, const char* text, std::shared_ptr<Platform::UiTranslator> translator = nullptr)
{
    auto def = std::make_shared<Platform::UiMovieDef>(kit, "fixture", CompileMovie(text));
    def->SetTranslator(std::move(translator));
    return def->CreateView();
}

class RecordingCommands final : public Platform::UiFsCommandHandler
{
public:
    void Callback(Platform::UiMovieView&, const char* command, const char* argument) override
    {
        commands.push_back(std::string(command) + " " + argument);
    }
    std::vector<std::string> commands;
};
