/*
 * Declares the UiMovie over a shared kit view. Nearly every member forwards to that view. The
 * extra Advance overload and GetView give direct kit access to code that knows the concrete type.
 * The value converters are exported for other users.
 */
#pragma once

#include "game/ui/UiMovie.h"
#include "platform/uikit/UiMovieView.h"

#include <memory>

// A movie view of the UI kit behind the game's UiMovie.
class KitUiMovie final : public UiMovie
{
public:
    // The view must not be null; members dereference it without checks.
    explicit KitUiMovie(std::shared_ptr<Platform::UiMovieView> view);
    ~KitUiMovie() override;

    bool IsLoaded() const override { return m_view->IsLoaded(); }
    void Advance(float seconds) override { m_view->Advance(seconds); }
    // Advance with a bound on the frames one call may catch up.
    void Advance(float seconds, uint32_t catchUpFrames) { m_view->Advance(seconds, catchUpFrames); }
    void Display() override { m_view->Display(); }
    void SetViewport(const UiViewport& viewport) override;
    UiViewport GetViewport() const override;
    void SetBackgroundAlpha(float alpha) override { m_view->SetBackgroundAlpha(alpha); }

    // Sticky is the default set type when the caller gives none.
    bool SetVariable(const char* path, const UiMovieValue& value,
                     UiSetType type = UiSetType::Sticky) override;
    bool GetVariable(const char* path, UiMovieValue& value) const override;
    bool SetVariableArray(const char* path, const int32_t* values, uint32_t count) override;
    bool SetVariableArray(const char* path, const float* values, uint32_t count) override;
    UiFrameRect GetVisibleFrameRect() const override;
    bool Invoke(const char* path, const UiMovieValue* arguments, uint32_t count,
                UiMovieValue* result = nullptr) override;
    using UiMovie::Invoke;

    void HandleMouseEvent(UiMouseEventKind kind, float x, float y) override;
    bool HitTest(float x, float y, UiHitTestKind kind) const override;

    void SetCommandHandler(const SharedPtr<UiCommandHandler>& handler) override;
    SharedPtr<UiCommandHandler> GetCommandHandler() const override { return m_handler; }

    // The reference stays valid only while some owner, such as this movie, still holds the view.
    Platform::UiMovieView& GetView() const { return *m_view; }

private:
    class CommandBridge;

    std::shared_ptr<Platform::UiMovieView> m_view;
    // Kept only for GetCommandHandler; the view holds a CommandBridge, not this pointer.
    SharedPtr<UiCommandHandler> m_handler;
};

Platform::UiValue ToKitValue(const UiMovieValue& value);
UiMovieValue FromKitValue(const Platform::UiValue& value);
