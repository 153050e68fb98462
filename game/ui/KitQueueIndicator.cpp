/*
 * Drives the matchmaking overlay from the game-room session. One Listener gets both the session's
 * queue signals and the view's released buttons and calls back into this class. A queue start
 * shows the searching panel. Entering the room switches to the slot panel, and each member or slot
 * change repaints the four slot lights and plays a room-ready or player-joined sound. A full room
 * opens the ready prompt, whose countdown Update refreshes each frame. Ready, Leave and Close go
 * back to the session.
 */
#include "game/ui/KitQueueIndicator.h"

#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "Window/AppWindow.h"
#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Sound1D.h"
#include "game/audio/SoundPlayback.h"
#include "game/ui/ButtonListener.h"
#include "platform/window/NativeWindow.h"

namespace
{
// A sound name with no 1D record plays nothing.
void PlayInterfaceSound(const char* name)
{
    const Sound1DRecord* record = FindSoundContainer1D(MakeStringId(name));
    if (record == nullptr)
        return;
    const SharedPtr<SoundObject> sound(new Sound1D(record, false, kGroupGameWorld));
    PlaySound1D(sound, false, 1.0f, 0.0f);
}
} // namespace

// Hears the session's signals and the overlay's released buttons; the
// session and the view hold it weakly.
class KitQueueIndicator::Listener final : public RoomQueueListener, public ButtonListener
{
public:
    explicit Listener(KitQueueIndicator& owner) : m_owner(owner) {}
    void OnQueueStarted() override { m_owner.OnQueueStarted(); }
    void OnRoomEntered() override { m_owner.OnRoomEntered(); }
    void OnLeftRoom() override { m_owner.OnLeftRoom(); }
    void OnSessionStopped() override { m_owner.HideView(); }
    void OnMembersChanged() override { m_owner.OnMembersChanged(); }
    // Any slot change repaints all four lights using the session's current fullness.
    void OnSlotChanged(uint32_t) override { m_owner.UpdateSlots(m_owner.m_session.IsRoomFull()); }
    void OnMatchStarting() override { m_owner.HideView(); }
    void OnButton(const String& name) override { m_owner.OnButtonReleased(name); }

private:
    KitQueueIndicator& m_owner;
};

KitQueueIndicator::KitQueueIndicator(UiManager& ui, AppWindow* window, InputController& input,
                                     RenderDevice* device, RoomQueueSession& session)
    : m_view(ui, input, device), m_window(window), m_session(session), m_listener(new Listener(*this))
{
    // Hidden until the session reports a queue start.
    m_view.SetVisible(false);
    // The same listener object is shared by the session and the view, as two interface pointers.
    m_session.GetQueueSignals().Connect(SharedPtr<RoomQueueListener>(m_listener));
    m_view.ConnectButtonReleased(SharedPtr<ButtonListener>(m_listener));
}

KitQueueIndicator::~KitQueueIndicator()
{
    // Only the session is disconnected; the view is a member and goes away with this object.
    m_session.GetQueueSignals().Disconnect(SharedPtr<RoomQueueListener>(m_listener));
}

void KitQueueIndicator::OnQueueStarted()
{
    // Mode 0 is the searching panel; OnRoomEntered switches to 1.
    m_view.Reset();
    m_view.SetVisible(true);
    m_view.SetCloseButtonUp(true);
    m_view.SetPanelMode(0);
}

void KitQueueIndicator::OnRoomEntered()
{
    m_view.SetPanelMode(1);
    const bool full = m_session.IsRoomFull();
    // The lights are repainted before the prompt opens, so a full room still plays the room-ready
    // sound.
    UpdateSlots(full);
    if (full)
        ShowReadyPrompt();
}

void KitQueueIndicator::OnMembersChanged()
{
    const bool full = m_session.IsRoomFull();
    UpdateSlots(full);
    if (full)
        ShowReadyPrompt();
    else if (m_view.IsOpen())
        m_view.Close();
}

void KitQueueIndicator::OnLeftRoom()
{
    // The prompt is closed only while the session still reports a full room. Every light then goes
    // inactive and the panel returns to searching.
    if (m_session.IsRoomFull())
        m_view.Close();
    for (uint32_t slot = 0; slot < 4; ++slot)
        m_view.SetSlotStatus(slot, QueueIndicatorView::kInactive);
    m_view.SetPanelMode(0);
}

void KitQueueIndicator::UpdateSlots(bool roomFull)
{
    // Slots below the member count are Ready or Filled, those up to the used count are Empty, and
    // the rest are Inactive. For example, used 3 and members 2 with slot 0 ready gives Ready,
    // Filled, Empty, Inactive.
    const uint32_t used = m_session.CountUsedSlots();
    const uint32_t members = m_session.CountMembers();
    bool joined = false;
    for (uint32_t slot = 0; slot < 4; ++slot)
    {
        uint32_t status = QueueIndicatorView::kInactive;
        if (slot < members)
            status = m_session.IsSlotReady(slot) ? QueueIndicatorView::kReady : QueueIndicatorView::kFilled;
        else if (slot < used)
            status = QueueIndicatorView::kEmpty;
        // A join is a slot turning Filled from Empty or Inactive. One is enough, so later slots
        // are not checked.
        if (!joined)
        {
            const uint32_t before = m_view.GetSlotStatus(slot);
            joined = status == QueueIndicatorView::kFilled &&
                     (before == QueueIndicatorView::kEmpty || before == QueueIndicatorView::kInactive);
        }
        m_view.SetSlotStatus(slot, status);
    }
    // The room-ready sound plays only while the prompt is not yet open and outranks the join
    // sound, so the repaint after Ready plays neither unless a slot just filled.
    if (roomFull && !m_view.IsOpen())
        PlayInterfaceSound("interface_room_ready");
    else if (joined)
        PlayInterfaceSound("interface_player_joined");
}

void KitQueueIndicator::ShowReadyPrompt()
{
    // Flashes only with a window and a native handle.
    if (m_window != nullptr && m_window->GetHandle() != nullptr)
        m_window->GetHandle()->FlashUntilFocused();
    m_view.Open();
    m_view.ShowMinimap(m_session.GetMap());
    m_view.SetTimeText(m_session.GetReadySecondsLeft());
    m_view.SetTimeVisible(true);
    m_view.SetMessage(m_session.CountUsedSlots());
    m_view.SetReadyButtonUp(true);
}

void KitQueueIndicator::Update(float dt)
{
    // The countdown runs every frame while the prompt is up.
    if (m_session.IsInRoom() && m_session.IsRoomFull())
        m_view.SetTimeText(m_session.GetReadySecondsLeft());
    // The view advances even while hidden.
    m_view.Update(dt);
}

void KitQueueIndicator::OnButtonReleased(const String& name)
{
    if (name == "btnReady")
    {
        // A Ready click outside a full room does nothing.
        if (!m_session.IsInRoom() || !m_session.IsRoomFull())
            return;
        m_view.SetReadyButtonUp(false);
        m_view.SetTimeVisible(false);
        m_session.SetReady(true);
        UpdateSlots(true);
    }
    else if (name == "btnLeave" || name == "btnClose")
    {
        // Leave and Close both put the close button down and leave the queue; the session's
        // signals then drive the view.
        m_view.SetCloseButtonUp(false);
        m_session.LeaveQueue();
    }
}
