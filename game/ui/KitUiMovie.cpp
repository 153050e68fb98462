/*
 * Adapts a UI kit movie view to the game's UiMovie. Calls go to the shared view, with values
 * converted between game and kit types by ToKitValue and FromKitValue. A game command handler is
 * wrapped in a CommandBridge that the view calls back through. The movie also keeps the game
 * handler itself for GetCommandHandler. On destruction it clears the view's handler, since the
 * bridge refers back to the movie.
 */
#include "game/ui/KitUiMovie.h"

#include "platform/uikit/UiFsCommandHandler.h"

#include <string>
#include <vector>

// Hands the kit's commands to the game's handler with the game's movie.
class KitUiMovie::CommandBridge final : public Platform::UiFsCommandHandler
{
public:
    // The bridge holds its own reference to the handler, so a handler it was built with stays
    // alive while the view keeps the bridge.
    CommandBridge(KitUiMovie& movie, const SharedPtr<UiCommandHandler>& handler)
        : m_movie(movie), m_handler(handler)
    {
    }
    // The kit's view argument is ignored; the game handler gets the game movie that owns the
    // bridge instead.
    void Callback(Platform::UiMovieView&, const char* command, const char* argument) override
    {
        // The handler stays alive through its own call even if it replaces itself.
        const SharedPtr<UiCommandHandler> handler = m_handler;
        handler->Callback(m_movie, command, argument);
    }

private:
    KitUiMovie& m_movie;
    SharedPtr<UiCommandHandler> m_handler;
};

Platform::UiValue ToKitValue(const UiMovieValue& value)
{
    switch (value.GetType())
    {
    case UiMovieValueType::Undefined:
        break;
    case UiMovieValueType::Boolean:
        return Platform::UiValue(value.GetBool());
    case UiMovieValueType::Number:
        return Platform::UiValue(value.GetNumber());
    case UiMovieValueType::String:
        return Platform::UiValue(std::string(value.GetString().CStr(), value.GetString().Size()));
    case UiMovieValueType::WideString:
        return Platform::UiValue(std::u16string(value.GetWideString().CStr(), value.GetWideString().Size()));
    }
    return Platform::UiValue();
}

// The mirror of ToKitValue: strings are copied by size, and Undefined or an unlisted type gives a
// default UiMovieValue.
UiMovieValue FromKitValue(const Platform::UiValue& value)
{
    switch (value.GetType())
    {
    case Platform::UiValueType::Undefined:
        break;
    case Platform::UiValueType::Boolean:
        return UiMovieValue(value.GetBool());
    case Platform::UiValueType::Number:
        return UiMovieValue(value.GetNumber());
    case Platform::UiValueType::String:
        return UiMovieValue(String(value.GetString().c_str(), value.GetString().size()));
    case Platform::UiValueType::WideString:
        return UiMovieValue(WString(value.GetWideString().c_str(), value.GetWideString().size()));
    }
    return UiMovieValue();
}

// Every member dereferences m_view without a check, so the view passed here must not be null.
KitUiMovie::KitUiMovie(std::shared_ptr<Platform::UiMovieView> view) : m_view(std::move(view)) {}

KitUiMovie::~KitUiMovie()
{
    // The bridge refers to this object; the view may outlive it.
    m_view->SetFsCommandHandler(nullptr);
}

void KitUiMovie::SetViewport(const UiViewport& viewport)
{
    m_view->SetViewport(viewport);
}

UiViewport KitUiMovie::GetViewport() const
{
    return m_view->GetViewport();
}

bool KitUiMovie::SetVariable(const char* path, const UiMovieValue& value, UiSetType type)
{
    return m_view->SetVariable(path, ToKitValue(value), type);
}

// value is written even when the path is not found, with whatever the view left in kit (a default
// UiValue if untouched).
bool KitUiMovie::GetVariable(const char* path, UiMovieValue& value) const
{
    Platform::UiValue kit;
    const bool found = m_view->GetVariable(path, kit);
    value = FromKitValue(kit);
    return found;
}

// Arguments are converted in order. The kit is asked for a result only when the caller wants one,
// and *result is written only in that case.
bool KitUiMovie::Invoke(const char* path, const UiMovieValue* arguments, uint32_t count, UiMovieValue* result)
{
    std::vector<Platform::UiValue> kitArguments;
    kitArguments.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        kitArguments.push_back(ToKitValue(arguments[i]));
    Platform::UiValue kitResult;
    const bool answered =
        m_view->Invoke(path, kitArguments.data(), count, result != nullptr ? &kitResult : nullptr);
    if (result != nullptr)
        *result = FromKitValue(kitResult);
    return answered;
}

void KitUiMovie::HandleMouseEvent(UiMouseEventKind kind, float x, float y)
{
    Platform::UiMouseEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    m_view->HandleMouseEvent(event);
}

bool KitUiMovie::HitTest(float x, float y, UiHitTestKind kind) const
{
    return m_view->HitTest(x, y, kind);
}

// m_handler is stored first, then the view gets a fresh bridge. A null handler clears the view's
// handler instead.
void KitUiMovie::SetCommandHandler(const SharedPtr<UiCommandHandler>& handler)
{
    m_handler = handler;
    m_view->SetFsCommandHandler(handler ? std::make_shared<CommandBridge>(*this, handler) : nullptr);
}

// A null path is passed as an empty string. Values are written starting at index 0, in Normal
// mode.
bool KitUiMovie::SetVariableArray(const char* path, const int32_t* values, uint32_t count)
{
    return m_view->SetVariableArray(path != nullptr ? path : "", 0, values, count,
                                    Platform::UiSetMode::Normal);
}

bool KitUiMovie::SetVariableArray(const char* path, const float* values, uint32_t count)
{
    return m_view->SetVariableArray(path != nullptr ? path : "", 0, values, count,
                                    Platform::UiSetMode::Normal);
}

UiFrameRect KitUiMovie::GetVisibleFrameRect() const
{
    return m_view->GetVisibleFrameRect();
}
