/*
 * Moves the room between local and online and keeps the relay's events wired to the page.
 * SetSlotOnline takes one of three paths: it publishes if the room is already online, asks first
 * if a queue is running, or starts the network. StartNetwork and PrepareRoomCreation connect the
 * relay events and stamp the local member's name and, when wanted, its ratings. CreateOnlineRoom
 * then asks the service for a lobby built from the settings. Going back is handled by
 * LeaveRoomWithoutOnlineSlots, once no online seats remain, and by MakeRoomLocal after an error.
 * m_roomEventsConnected keeps connect and disconnect paired.
 */
#include "game/frontend/GameRoomScreen.h"

#include "Core/ByteVector.h"
#include "game/audio/UiSounds.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/RoomSlotViews.h"
#include "game/frontend/room/GameRoomConstants.h"
#include "game/match/play/RoomEventRelay.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/rooms/RoomSearchKeys.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"

using namespace GameRoomConstants;

// GameRoomScreen going online: online seats, starting the network, creating
// the lobby, publishing the room, and back to a local room.

void GameRoomScreen::PublishRoom()
{
    // Every machine publishes its own seat. Only the host sends and publishes the room settings.
    PublishRoomSlot(m_isHost, *m_settings, Online(), m_localSlot, false);
    if (!m_isHost)
        return;
    SendRoomSettings();
    PublishRoomSettings(*m_settings, Online());
}

OnlineService& GameRoomScreen::Online()
{
    return m_host.GetOnlineService();
}

void GameRoomScreen::ConnectRoomEvents()
{
    // Disconnecting first means a second call never connects the handler twice.
    DisconnectRoomEvents();
    RoomEventRelay& relay = Online().GetRoomEvents();
    relay.Errors().Connect(m_roomEvents);
    relay.RoomReady().Connect(m_roomEvents);
    relay.MembersJoined().Connect(m_roomEvents);
    relay.MemberData().Connect(m_roomEvents);
    relay.RoomHeaderData().Connect(m_roomEvents);
    relay.StartMessages().Connect(m_roomEvents);
    relay.MembersLeft().Connect(m_roomEvents);
    relay.HandshakeDone().Connect(m_roomEvents);
    m_roomEventsConnected = true;
}

void GameRoomScreen::DisconnectRoomEvents()
{
    // The flag makes repeated calls harmless, so error and leave paths can each call this.
    if (!m_roomEventsConnected)
        return;
    RoomEventRelay& relay = Online().GetRoomEvents();
    relay.Errors().Disconnect(m_roomEvents);
    relay.RoomReady().Disconnect(m_roomEvents);
    relay.MembersJoined().Disconnect(m_roomEvents);
    relay.MemberData().Disconnect(m_roomEvents);
    relay.RoomHeaderData().Disconnect(m_roomEvents);
    relay.StartMessages().Disconnect(m_roomEvents);
    relay.MembersLeft().Disconnect(m_roomEvents);
    relay.HandshakeDone().Disconnect(m_roomEvents);
    m_roomEventsConnected = false;
}

void GameRoomScreen::SetSlotOnline(uint32_t slot, uint32_t kind)
{
    // Any kind other than public or private closes the seat.
    const int32_t type = kind == kOnlineKindPublic    ? kSlotOpenOnline
                         : kind == kOnlineKindPrivate ? kSlotPrivateOnline
                                                      : kSlotClosed;
    UiMovie& movie = Movie();
    RoomSlot& room = SlotAt(slot);
    // Read before the type changes, so a seat that was closed counts as newly added.
    const bool wasClosed = !room.IsUsed();
    // A seat that changes type loses its member, and a remote online member is kicked first. The
    // local seat is never kicked.
    if (room.occupied && room.type != type)
    {
        if (slot != m_localSlot && room.IsOnline())
            Online().KickMember(room.member.userId);
        room.ClearMember();
        SetPlayerSlotName(movie, slot, WString());
    }
    room.type = type;
    if (wasClosed)
    {
        AfterSlotAdded();
    }
    else
    {
        UpdateInvitePrompt();
        const RoomMember* local = LocalMember();
        if (local != nullptr && local->ready)
            SetLocalReady(false);
    }
    CharacterFrameLabel(movie, slot, kCharacterWaitingForOnline);
    SetPlayerSlotTypeVisible(movie, slot, true);
    // Frame 2 for an open online seat, 3 for a private one.
    PlayerTypeFrameLabel(movie, slot, type == kSlotOpenOnline ? 2 : 3);
    CloseSlotMenu(slot);
    const GameRoomSession* session = m_host.GetGameRoomSession();
    if (m_online)
    {
        PublishRoom();
    }
    else if (session != nullptr && session->IsActive())
    {
        ShowLargeDialog(movie, kDialogCancelContinue, WString(u"Label_CancelQueueConfirmationQuestion"));
        m_state = kConfirmCancelQueue;
    }
    else
    {
        m_state = kStartingNetwork;
        StartNetwork(true);
    }
}

void GameRoomScreen::OnConfirmCancelQueue(const String& name)
{
    // "btnRight" leaves the running queue and goes on as SetSlotOnline would. "btnLeft" reverts
    // every online seat, including the one just set.
    if (name == "btnRight")
    {
        HideLargeDialog(Movie());
        if (GameRoomSession* session = m_host.GetGameRoomSession())
            session->LeaveQueue();
        m_state = kStartingNetwork;
        StartNetwork(true);
    }
    else if (name == "btnLeft")
    {
        ClearOnlineSlots();
        HideLargeDialog(Movie());
        m_state = kNormal;
    }
}

void GameRoomScreen::StartNetwork(bool ratingsWanted)
{
    // Overwritten at once by PrepareRoomCreation, so the state after this call is kCreatingRoom.
    // The ratings wish is kept for OnRoomReady's ranked choice.
    m_state = kInitNetwork;
    m_ratingsWanted = ratingsWanted;
    ShowLargeDialog(Movie(), kDialogBusy, WString(u"Label_InitNetwork"));
    PrepareRoomCreation(m_host.GetPersonaName());
}

void GameRoomScreen::PrepareRoomCreation(const WString& name)
{
    m_state = kCreatingRoom;
    ConnectRoomEvents();
    // Without a local member nothing is stamped, but the busy dialog still shows.
    if (RoomMember* local = LocalMember())
    {
        local->name = name;
        SetPlayerSlotName(Movie(), m_localSlot, name);
        ShareOwnName();
        if (m_ratingsWanted)
        {
            // Ratings are copied only when ranked play was asked for, and hasRatings marks them as
            // present.
            local->ratings = Online().GetLocalRatings();
            local->hasRatings = true;
        }
    }
    ShowLargeDialog(Movie(), kDialogBusy, WString(u"Label_CreateGameRoom"));
}

void GameRoomScreen::CreateOnlineRoom()
{
    ByteVector header;
    ByteVector lobbyForm;
    // The same settings are written in two forms, and search keys are built from them for lobby
    // lookups.
    m_settings->Write(header, kRoomFormHeader);
    m_settings->Write(lobbyForm, kRoomFormLobby);
    Vector<LobbySearchKey> keys;
    BuildRoomSearchKeys(*m_settings, keys);
    // No lobby join may take the player away while the room is made.
    m_host.SetJoinOnHold(true);
    // The hold is lifted again in OnRoomReady or OnRoomError.
    Online().CreateRoom(header, lobbyForm, keys);
}

void GameRoomScreen::ShowRankingUnavailable()
{
    m_state = kRankingUnavailable;
    ShowLargeDialog(Movie(), kDialogContinue, WString(u"Label_UnableRetrieveRanking"));
}

void GameRoomScreen::SendRoomSettings()
{
    // With no online seat there is nobody to send settings to.
    if (m_settings->CountOnlineSlots() == 0)
        return;
    ByteVector header;
    m_settings->Write(header, kRoomFormHeader);
    Online().SendRoomSettings(header);
}

void GameRoomScreen::ClearOnlineSlots()
{
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        RoomSlot& slot = SlotAt(i);
        if (!slot.IsOnline())
            continue;
        // Online seats become closed and empty. Local and computer seats are left as they are.
        slot.type = kSlotClosed;
        slot.ClearMember();
        UpdateRoomSlotView(Movie(), slot, m_isHost, m_localSlot, *m_settings);
    }
    // The seat count changed, so the invite prompt, map grid and local ready are brought in line.
    UpdateInvitePrompt();
    UpdateMapGrid();
    const RoomMember* local = LocalMember();
    if (local != nullptr && local->ready)
        SetLocalReady(false);
}

void GameRoomScreen::LeaveRoomWithoutOnlineSlots()
{
    // Only a host that is online and has no online seats left gives up the lobby and its events.
    if (!m_online || !m_isHost || m_settings->CountOnlineSlots() > 0)
        return;
    Online().LeaveRoom();
    MakeRoomFriendly();
    m_online = false;
    DisconnectRoomEvents();
}

void GameRoomScreen::MakeRoomLocal()
{
    ClearOnlineSlots();
    MakeRoomFriendly();
    if (RoomMember* local = LocalMember())
    {
        // The player's display name replaces the persona name used while online.
        local->name = m_host.GetPlayerDisplayName();
        SetPlayerSlotName(Movie(), m_localSlot, local->name);
        ShareOwnName();
    }
    m_state = kNormal;
    PlayMenuSound(kSoundSelect);
}

void GameRoomScreen::ShareOwnName()
{
    const RoomMember* local = LocalMember();
    if (local == nullptr)
        return;
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        RoomSlot& slot = SlotAt(i);
        // Only other occupied seats of this machine take the local name. Computer and online seats
        // keep theirs.
        if (i == m_localSlot || slot.type != kSlotLocal || !slot.occupied)
            continue;
        slot.member.name = local->name;
        SetPlayerSlotName(Movie(), i, local->name);
    }
}
