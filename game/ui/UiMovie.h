#pragma once

#include "Core/SharedPtr.h"
#include "game/ui/UiCommandHandler.h"
#include "game/ui/UiMovieValue.h"
#include "platform/uikit/UiTypes.h"

#include <cstdint>

// The UI kit's own value types, under the names the game's UI code uses:
// where a movie draws, a rectangle in stage coordinates, how SetVariable
// keeps a value, the mouse events and the hit-test kinds.
using UiViewport = Platform::UiViewport;
using UiFrameRect = Platform::UiRect;
using UiSetType = Platform::UiSetMode;
using UiMouseEventKind = Platform::UiMouseEventKind;
using UiHitTestKind = Platform::UiHitTestKind;

// One running movie of the UI kit (the loading screen, the menu, the HUD).
// Paths name objects from the root, with or without "_root.". Main thread
// only.
class UiMovie
{
public:
    virtual ~UiMovie() = default;

    // False for the empty movie a missing or damaged movie file gives: it
    // runs and draws nothing.
    virtual bool IsLoaded() const = 0;

    // Moves the timelines by the time given; the button commands the movie
    // sends reach its command handler inside this call. Advance(0) makes a
    // newly entered frame's objects exist without moving a timeline.
    virtual void Advance(float seconds) = 0;
    virtual void Display() = 0;
    virtual void SetViewport(const UiViewport& viewport) = 0;
    virtual UiViewport GetViewport() const = 0;
    virtual void SetBackgroundAlpha(float alpha) = 0;

    // False when the path names nothing.
    virtual bool SetVariable(const char* path, const UiMovieValue& value,
                             UiSetType type = UiSetType::Sticky) = 0;
    virtual bool GetVariable(const char* path, UiMovieValue& value) const = 0;
    // Writes count values into the array variable at path from index 0 on
    // (set only on the present object). False when the movie keeps no arrays.
    virtual bool SetVariableArray(const char* /*path*/, const int32_t* /*values*/, uint32_t /*count*/)
    {
        return false;
    }
    virtual bool SetVariableArray(const char* /*path*/, const float* /*values*/, uint32_t /*count*/)
    {
        return false;
    }
    // The part of the stage the viewport shows; the stage of 1280 x 720 when
    // the movie does not say.
    virtual UiFrameRect GetVisibleFrameRect() const { return UiFrameRect{0.0f, 0.0f, 1280.0f, 720.0f}; }
    // Calls a clip's method or a function of the movie with count values;
    // false (result undefined) when nothing answers to the path.
    virtual bool Invoke(const char* path, const UiMovieValue* arguments, uint32_t count,
                        UiMovieValue* result = nullptr) = 0;

    // Mouse events at positions in window pixels.
    virtual void HandleMouseEvent(UiMouseEventKind kind, float x, float y) = 0;
    virtual bool HitTest(float x, float y, UiHitTestKind kind) const = 0;

    // The handler of the commands the movie sends; replacing it releases the
    // previous one.
    virtual void SetCommandHandler(const SharedPtr<UiCommandHandler>& handler) = 0;
    virtual SharedPtr<UiCommandHandler> GetCommandHandler() const = 0;

    // What the movie's owner hangs on it for the code that drives its clips
    // (the menu's widescreen flag). Not owned.
    void SetUserData(void* data) { m_userData = data; }
    void* GetUserData() const { return m_userData; }

    bool Invoke(const char* path) { return Invoke(path, nullptr, 0, nullptr); }
    bool Invoke(const char* path, const UiMovieValue& argument, UiMovieValue* result = nullptr)
    {
        return Invoke(path, &argument, 1, result);
    }

private:
    void* m_userData = nullptr;
};
