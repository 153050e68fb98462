#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "game/frontend/PageListeners.h"
#include "game/match/play/RoomEventListener.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;

// The accept-invite page (front-end page 19): the application enters it when
// a lobby join is pending (an invitation, or "connect_lobby" on the command
// line). It joins that lobby and hands over to a game room page for the room
// the host describes; while the player is queued it first asks to leave the
// queue. Only the large dialog shows: busy while joining, the question, or
// what went wrong with Continue back to the main menu. Escape does nothing.
class AcceptInviteScreen final : public MenuPage
{
public:
    enum State : uint32_t
    {
        kWaitingToJoin = 0,
        kJoining = 1,
        kConfirmLeaveQueue = 2,
        kJoinFailed = 3,
    };

    AcceptInviteScreen(KitMenuManager& menu, FrontEndHost& host);
    ~AcceptInviteScreen() override;

    AcceptInviteScreen(const AcceptInviteScreen&) = delete;
    AcceptInviteScreen& operator=(const AcceptInviteScreen&) = delete;

    void Enter() override;
    void Leave() override;
    void Update() override;

    void OnButtonReleased(const String& name);
    // The room events while a join runs.
    void OnJoinError(uint32_t code);
    void OnJoined(ByteReader& settings, uint64_t localId, const Vector<RoomStateMember>& members);

    uint32_t GetState() const { return m_state; }
    // Whether the page listens to the room events.
    bool IsListeningToRoom() const { return !m_relayListener.IsNull(); }

private:
    class RelayListener;

    void StartJoin();
    void FailJoin(const char* message);
    void DisconnectRelay();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    uint32_t m_state = kJoining;
    PageListeners m_listeners;
    SharedPtr<RoomEventListener> m_relayListener;
    // The join starts on a later frame than the one the page is entered in.
    bool m_firstFrame = true;
};
