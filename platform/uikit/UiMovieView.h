#pragma once

#include "platform/uikit/UiTypes.h"
#include "platform/uikit/UiValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

class UiFsCommandHandler;
class UiObject;

// One running instance of a movie: its display tree, timelines, variables,
// mouse state and drawing. Main thread only.
//
// Paths name objects from the root, with or without a leading "_root."
// ("_root.frmMap._visible" and "frmMap._visible" are the same); "_parent"
// steps up. The last part of a variable path is a property of the object
// before it (_visible, _x, _y, _alpha, _xscale, _yscale, _width, _height,
// _currentframe, _totalframes, _name, text) or a variable of that clip.
class UiMovieView
{
public:
    virtual ~UiMovieView() = default;

    // The movie's name ("loadingScreen"), and false for the empty view a
    // missing or damaged movie file gives (it runs and draws nothing).
    virtual const std::string& GetMovieName() const = 0;
    virtual bool IsLoaded() const = 0;

    // --- Time and drawing --------------------------------------------------
    // Moves the timelines by the whole frames that seconds complete at the
    // movie's frame rate, at most 1 + catchUpFrames of them; the rest of the
    // time carries over. Delivers the queued commands (button commands among
    // them) to the FSCommand handler. Advance(0) moves no timeline but does
    // everything else.
    virtual void Advance(float seconds, uint32_t catchUpFrames = 2) = 0;
    // Draws into the bound render target through the kit's renderer; nothing
    // when the kit has no renderer.
    virtual void Display() = 0;
    virtual void SetViewport(const UiViewport& viewport) = 0;
    virtual UiViewport GetViewport() const = 0;
    // The part of the stage the viewport shows, in stage coordinates (wider
    // or taller than the stage when the viewport's shape differs).
    virtual UiRect GetVisibleFrameRect() const = 0;
    virtual float GetFrameRate() const = 0;
    // The stage's size in stage units.
    virtual float GetStageWidth() const = 0;
    virtual float GetStageHeight() const = 0;
    // 0 (clear) to 1: how much of the movie's background colour is drawn.
    virtual void SetBackgroundAlpha(float alpha) = 0;
    virtual float GetBackgroundAlpha() const = 0;

    // --- Variables and functions -------------------------------------------
    virtual bool SetVariable(std::string_view path, const UiValue& value,
                             UiSetMode mode = UiSetMode::Sticky) = 0;
    // False (value undefined) when the path names nothing.
    virtual bool GetVariable(std::string_view path, UiValue& value) const = 0;
    // Writes count values into the array variable at path from startIndex on,
    // growing it as needed.
    virtual bool SetVariableArray(std::string_view path, uint32_t startIndex, const int32_t* values,
                                  uint32_t count, UiSetMode mode = UiSetMode::Normal) = 0;
    virtual bool SetVariableArray(std::string_view path, uint32_t startIndex, const float* values,
                                  uint32_t count, UiSetMode mode = UiSetMode::Normal) = 0;
    // True when the path names an existing object, property or variable.
    virtual bool IsAvailable(std::string_view path) const = 0;
    // Calls a clip's method ("menu.gotoAndStop", "_root.play") or a function
    // registered for the movie ("_root.SetTileProperties"). False (result
    // undefined) when nothing answers to the path.
    virtual bool Invoke(std::string_view path, const UiValue* arguments, uint32_t count,
                        UiValue* result = nullptr) = 0;
    // Moves the root timeline to the frame with that label plus offset and stops.
    virtual bool GotoLabeledFrame(std::string_view label, int32_t offset = 0) = 0;
    virtual bool GotoFrame(uint32_t frame) = 0; // 1-based
    virtual uint32_t GetCurrentFrame() const = 0;
    virtual uint32_t GetFrameCount() const = 0;

    // --- Input -------------------------------------------------------------
    virtual void HandleMouseEvent(const UiMouseEvent& event) = 0;
    // x and y in window pixels.
    virtual bool HitTest(float x, float y, UiHitTestKind kind) const = 0;
    // For scripted input in tests: where a click reaches a button that the
    // first shown object whose path ends with pathEnd ("playerSlot2.btnCPUPlayer",
    // whole names only) is or holds; with "@Label" after the path only while
    // that object stands at the labelled frame ("btnReady@NotSet"). The centre
    // of that button in window pixels; false when no such button is shown or
    // another button covers it. While a shown object whose path ends with
    // modalClip (a dialog, when not empty) is in the movie, only buttons
    // inside it are found. "text:Words" ('_' for a space) places instead the
    // centre of the first shown text field or button whose shown text, after
    // the translator, begins with the words: what a player reads there.
    virtual bool FindClickPoint(std::string_view pathEnd, float& x, float& y,
                                std::string_view modalClip) const = 0;

    // --- States ------------------------------------------------------------
    virtual void SetUserData(void* data) = 0;
    virtual void* GetUserData() const = 0;
    virtual void SetFsCommandHandler(std::shared_ptr<UiFsCommandHandler> handler) = 0;
    virtual std::shared_ptr<UiFsCommandHandler> GetFsCommandHandler() const = 0;
    // Passes every text field's text through the definition's translator
    // again (after the language changed or the tables arrived).
    virtual void RetranslateTexts() = 0;

    // The display tree (null for an empty view); for the movie's functions.
    virtual UiObject* GetRoot() = 0;
    // Sends a command to the FSCommand handler at the next Advance.
    virtual void QueueCommand(std::string_view command, std::string_view argument) = 0;

    // --- Convenience -------------------------------------------------------
    bool Invoke(std::string_view path) { return Invoke(path, nullptr, 0, nullptr); }
    bool Invoke(std::string_view path, const UiValue& argument, UiValue* result = nullptr)
    {
        return Invoke(path, &argument, 1, result);
    }
};

} // namespace Platform
