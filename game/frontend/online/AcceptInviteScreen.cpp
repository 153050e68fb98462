#include "game/frontend/online/AcceptInviteScreen.h"

#include "Core/ByteVector.h"
#include "Core/OwnerPtr.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/GameRoomScreen.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/match/turns/RoomMember.h"
#include "game/match/turns/RoomSettings.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/rooms/RoomSync.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ScreenWidgets.h"

#include <cinttypes>
#include <cstdio>

namespace
{
constexpr uint32_t kDialogContinue = 0;
constexpr uint32_t kDialogTwoButtons = 2;
constexpr uint32_t kDialogBusy = 3;

// The game type a join asks for: ranked, which every room accepts.
constexpr int32_t kRankedJoin = 1;

// The session errors that mean the room would not have the player.
constexpr uint32_t kErrorJoinRefused = 2;
constexpr uint32_t kErrorKicked = 3;
constexpr uint32_t kErrorRoomClosed = 6;
constexpr uint32_t kErrorNetworkFailure = 10;

const char* JoinErrorMessage(uint32_t code)
{
    switch (code)
    {
    case kErrorJoinRefused:
    case kErrorKicked:
    case kErrorNetworkFailure:
        return "Label_CouldNotJoin";
    case kErrorRoomClosed:
        return "Label_GameRoomClosed";
    default:
        // A failure no step names still says that something went wrong.
        return "Label_UnknownError";
    }
}

bool IsSessionActive(FrontEndHost& host)
{
    const GameRoomSession* session = host.GetGameRoomSession();
    return session != nullptr && session->IsActive();
}
} // namespace

// Hands the relay's error and joined signals to the page.
class AcceptInviteScreen::RelayListener final : public RoomEventListener
{
public:
    explicit RelayListener(AcceptInviteScreen& page) : m_page(page) {}

    void OnSessionError(uint32_t code) override { m_page.OnJoinError(code); }
    void OnJoined(ByteReader* settings, uint64_t localId, const Vector<RoomStateMember>* members) override
    {
        m_page.OnJoined(*settings, localId, *members);
    }

private:
    AcceptInviteScreen& m_page;
};

AcceptInviteScreen::AcceptInviteScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host)
{
}

// The relay holds its listener weakly: releasing it is enough.
AcceptInviteScreen::~AcceptInviteScreen() = default;

void AcceptInviteScreen::Enter()
{
    std::fprintf(stderr, "menu: accept-invite page for lobby %" PRIu64 "\n", m_host.GetLobbyToJoin());
    if (UiMovie* movie = m_menu.GetMovie())
        EnterScreenFrame(*movie, String("AcceptInvite"));
    m_firstFrame = true;
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, nullptr, nullptr,
                        &AcceptInviteScreen::OnButtonReleased);
    if (IsSessionActive(m_host))
    {
        m_menu.ShowLargeDialog(kDialogTwoButtons, "Label_CancelQueueConfirmationQuestion");
        m_state = kConfirmLeaveQueue;
    }
    else
    {
        m_menu.ShowLargeDialog(kDialogBusy, "Label_JoiningOnlineGame");
        m_state = kWaitingToJoin;
    }
}

void AcceptInviteScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
    DisconnectRelay();
}

void AcceptInviteScreen::Update()
{
    if (m_state == kWaitingToJoin && !IsSessionActive(m_host) && !m_firstFrame)
        StartJoin();
    m_firstFrame = false;
}

void AcceptInviteScreen::StartJoin()
{
    OnlineService* online = m_host.GetOnlineService();
    if (online == nullptr)
    {
        FailJoin("Label_CouldNotJoin");
        return;
    }
    DisconnectRelay();
    m_relayListener = SharedPtr<RoomEventListener>(new RelayListener(*this));
    RoomEventRelay& relay = online->GetRoomEvents();
    relay.Errors().Connect(m_relayListener);
    relay.Joined().Connect(m_relayListener);

    // The player joins with no faction chosen yet. Which kind of room the
    // invitation leads to is not known before the join: the player asks as
    // a ranked member with its ratings, whom ranked and friendly rooms both
    // take (a friendly member is turned away by a ranked room).
    RoomMember member;
    member.name = m_host.GetPlayerDisplayName();
    ProfileManager* profile = m_host.GetProfile();
    if (profile != nullptr && profile->HasTitleSelected())
        member.title = profile->GetSelectedTitle();
    member.hasRatings = true;
    member.ratings = online->GetLocalRatings();
    ByteVector joinData;
    WriteJoinData(member, kRankedJoin, false, joinData);

    m_menu.ShowLargeDialog(kDialogBusy, "Label_JoiningOnlineGame");
    m_host.SetJoinOnHold(true);
    std::fprintf(stderr, "menu: joining lobby %" PRIu64 "\n", m_host.GetLobbyToJoin());
    online->JoinRoomById(m_host.GetLobbyToJoin(), joinData);
    m_state = kJoining;
}

void AcceptInviteScreen::OnJoined(ByteReader& settings, uint64_t localId,
                                  const Vector<RoomStateMember>& members)
{
    if (m_state != kJoining)
        return;
    OwnerPtr<RoomSettings> room = MakeOwned<RoomSettings>();
    uint32_t localSlot = 0;
    GameRoomHost* roomHost = m_host.GetGameRoomHost();
    // A room that does not read, or in which the host gave the player no
    // seat, cannot be shown: the player leaves it again.
    const bool seated = RebuildRoomFromLobby(localId, settings, members, *room, localSlot) &&
                        room->slots[localSlot].occupied && room->slots[localSlot].member.userId == localId;
    if (!seated || roomHost == nullptr)
    {
        std::fprintf(stderr, "menu: the joined room has no seat for this player; leaving it\n");
        if (OnlineService* online = m_host.GetOnlineService())
            online->LeaveRoom();
        FailJoin("Label_CouldNotJoin");
        return;
    }
    m_host.SetJoinOnHold(false);
    m_menu.HideLargeDialog();
    m_menu.RegisterPage(
        kPageGameRoom,
        MakeGameRoomPage(m_menu, *roomHost, static_cast<OwnerPtr<RoomSettings>&&>(room), false, localSlot));
    m_menu.SwitchPage(kPageGameRoom);
}

void AcceptInviteScreen::OnJoinError(uint32_t code)
{
    if (m_state != kJoining)
        return;
    std::fprintf(stderr, "menu: joining the lobby failed (error %u)\n", code);
    FailJoin(JoinErrorMessage(code));
}

void AcceptInviteScreen::FailJoin(const char* message)
{
    m_state = kJoinFailed;
    m_host.SetJoinOnHold(false);
    m_menu.ShowLargeDialog(kDialogContinue, message);
}

void AcceptInviteScreen::OnButtonReleased(const String& name)
{
    if (m_state == kConfirmLeaveQueue)
    {
        if (name == "btnRight")
        {
            // The question stays until the session has left and the join starts.
            if (GameRoomSession* session = m_host.GetGameRoomSession())
                session->LeaveQueue();
            m_state = kWaitingToJoin;
        }
        else if (name == "btnLeft")
        {
            m_menu.HideLargeDialog();
            m_menu.SwitchPage(kPageMainMenu);
        }
    }
    else if (m_state == kJoinFailed && name == "btnRight")
    {
        m_menu.HideLargeDialog();
        m_menu.SwitchPage(kPageMainMenu);
    }
}

void AcceptInviteScreen::DisconnectRelay()
{
    if (m_relayListener.IsNull())
        return;
    if (OnlineService* online = m_host.GetOnlineService())
    {
        RoomEventRelay& relay = online->GetRoomEvents();
        relay.Joined().Disconnect(m_relayListener);
        relay.Errors().Disconnect(m_relayListener);
    }
    m_relayListener = SharedPtr<RoomEventListener>();
}
