/*
 * A UiMovie that keeps only its viewport and command handler so they can be read back. Every query
 * fails, and any output it is handed is reset to a default value.
 */
#pragma once

#include "game/ui/UiMovie.h"

// A movie that shows nothing and answers nothing.
class NullUiMovie final : public UiMovie
{
public:
    bool IsLoaded() const override { return false; }
    void Advance(float) override {}
    void Display() override {}
    void SetViewport(const UiViewport& viewport) override { m_viewport = viewport; }
    UiViewport GetViewport() const override { return m_viewport; }
    void SetBackgroundAlpha(float) override {}
    bool SetVariable(const char*, const UiMovieValue&, UiSetType) override { return false; }
    // The output is reset so a caller never reads a stale value after the false return.
    bool GetVariable(const char*, UiMovieValue& value) const override
    {
        value = UiMovieValue();
        return false;
    }
    // *result is reset only when a result pointer is given.
    bool Invoke(const char*, const UiMovieValue*, uint32_t, UiMovieValue* result) override
    {
        if (result != nullptr)
            *result = UiMovieValue();
        return false;
    }
    void HandleMouseEvent(UiMouseEventKind, float, float) override {}
    bool HitTest(float, float, UiHitTestKind) const override { return false; }
    void SetCommandHandler(const SharedPtr<UiCommandHandler>& handler) override { m_handler = handler; }
    SharedPtr<UiCommandHandler> GetCommandHandler() const override { return m_handler; }

private:
    UiViewport m_viewport;
    SharedPtr<UiCommandHandler> m_handler;
};
