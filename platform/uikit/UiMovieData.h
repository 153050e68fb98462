#pragma once
// The content of a movie file: a flat list of object definitions, the first
// being the root clip. A clip places other definitions (always later in the
// list, so no clip holds itself) on ranges of its frames.

#include "platform/uikit/UiObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{

enum class UiShapeKind : uint8_t
{
    Rectangle,
    Ellipse,
};

enum class UiTextAlign : uint8_t
{
    Left,
    Centre,
    Right,
};

enum class UiActionKind : uint8_t
{
    Stop,
    Play,
    GotoAndStop, // frame
    GotoAndPlay, // frame
    Call,        // a registered function of the movie, by path
    Command,     // a command with an argument to the FSCommand handler
};

struct UiTextStyle
{
    // "$NormalFont", "$TitleFont", "$TileInfoFont" or any other name: all draw
    // with the kit's sans-serif face.
    std::string font = "$NormalFont";
    float size = 16.0f; // stage units
    bool bold = false;
    bool wrap = false; // break lines at word ends to fit the box's width
    UiTextAlign align = UiTextAlign::Left;
    uint32_t colour = 0xFFFFFFFF;
};

struct UiButtonLookDef
{
    uint32_t fill = 0;
    uint32_t fillBottom = 0; // gradient towards this colour at the bottom
    uint32_t border = 0;
    uint32_t text = 0xFFFFFFFF;
};

struct UiPlacementState
{
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float alpha = 1.0f;
};

// A definition placed on frames first..last (1-based, inclusive) of a clip,
// moving linearly from start to end over that range when tweened.
struct UiPlacement
{
    uint32_t node = 0;
    std::string name;
    uint32_t firstFrame = 1;
    uint32_t lastFrame = 1;
    bool visible = true;
    bool tween = false;
    UiPlacementState start;
    UiPlacementState end;
};

struct UiFrameAction
{
    uint32_t frame = 1;
    UiActionKind kind = UiActionKind::Stop;
    uint32_t targetFrame = 0;
    std::string text; // function path or command
    std::string argument;
};

struct UiNodeDef
{
    UiObjectKind kind = UiObjectKind::Clip;
    // The box in local coordinates (shapes, texts, buttons, images).
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Shapes.
    UiShapeKind shape = UiShapeKind::Rectangle;
    uint32_t fill = 0xFFFFFFFF;
    uint32_t fillBottom = 0; // 0: plain fill
    uint32_t border = 0;
    float borderWidth = 0.0f;
    float cornerRadius = 0.0f;
    bool takesMouse = false;
    // Texts and button labels.
    std::u16string text;
    UiTextStyle style;
    // Buttons: up, over, down.
    UiButtonLookDef looks[3];
    // Images: RGBA rows, top first.
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
    std::vector<uint8_t> pixels;
    // Clips.
    uint32_t frameCount = 1;
    bool autoPlay = false;
    std::vector<std::pair<std::string, uint32_t>> labels;
    std::vector<UiPlacement> placements;
    std::vector<UiFrameAction> actions;
};

struct UiMovieData
{
    float width = 1280.0f;
    float height = 720.0f;
    float frameRate = 30.0f;
    uint32_t background = 0xFF000000;
    std::vector<UiNodeDef> nodes; // nodes[0] is the root clip
};

// Limits every movie file keeps; the reader refuses a file past them.
constexpr uint32_t kUiMaxNodes = 4096;
constexpr uint32_t kUiMaxFrames = 10000;
constexpr uint32_t kUiMaxPlacements = 4096;
constexpr uint32_t kUiMaxActions = 4096;
constexpr uint32_t kUiMaxLabels = 1024;
constexpr uint32_t kUiMaxTextBytes = 65536;
constexpr uint32_t kUiMaxImageSide = 1024;
// Objects a movie may create at once, and how deep clips may nest.
constexpr uint32_t kUiMaxInstances = 65536;
constexpr uint32_t kUiMaxDepth = 32;

// Reads a movie file; on failure returns false with the reason in error.
bool ReadUiMovie(const uint8_t* data, size_t size, UiMovieData& movie, std::string& error);
// Checks the structure the reader also checks (references, frames, limits).
bool ValidateUiMovie(const UiMovieData& movie, std::string& error);
std::vector<uint8_t> WriteUiMovie(const UiMovieData& movie);

// UTF-8 and UTF-16 conversions (invalid sequences become U+FFFD).
std::u16string UiUtf8ToUtf16(std::string_view text);
std::string UiUtf16ToUtf8(std::u16string_view text);

} // namespace Platform
