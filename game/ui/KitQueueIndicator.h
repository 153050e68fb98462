#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "game/ui/QueueIndicator.h"
#include "game/ui/QueueIndicatorView.h"
#include "game/ui/RoomQueueSession.h"

class AppWindow;

// The matchmaking overlay driven by the game-room session: hidden until a
// queue starts, then searching, in a room with one light per slot, and the
// ready prompt (with a taskbar flash) once the room is full. Its Ready, Leave
// and Close buttons go back to the session.
class KitQueueIndicator final : public QueueIndicator
{
public:
    // window may be null (no flash).
    KitQueueIndicator(UiManager& ui, AppWindow* window, InputController& input, RenderDevice* device,
                      RoomQueueSession& session);
    ~KitQueueIndicator() override;

    KitQueueIndicator(const KitQueueIndicator&) = delete;
    KitQueueIndicator& operator=(const KitQueueIndicator&) = delete;

    void Update(float dt) override;
    void Render() override { m_view.Render(); }

    QueueIndicatorView& GetView() { return m_view; }

private:
    class Listener;

    void OnQueueStarted();
    void OnRoomEntered();
    void OnMembersChanged();
    void OnLeftRoom();
    void HideView() { m_view.SetVisible(false); }
    void OnButtonReleased(const String& name);
    void UpdateSlots(bool roomFull);
    void ShowReadyPrompt();

    QueueIndicatorView m_view;
    AppWindow* m_window;
    RoomQueueSession& m_session;
    SharedPtr<Listener> m_listener;
};
