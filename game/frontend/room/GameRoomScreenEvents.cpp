#include "game/frontend/GameRoomScreen.h"

#include "Core/ByteReader.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/RoomSlotViews.h"
#include "game/frontend/room/GameRoomConstants.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/OnlineService.h"
#include "game/online/rooms/MatchStartBytes.h"
#include "game/online/rooms/RoomSync.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"

#include <cstdio>

using namespace GameRoomConstants;

// GameRoomScreen's side of the online room's synchronisation: what the page
// does with each room event (an error, the room made, members joining,
// changing and leaving, the host's settings and start).

namespace
{
// The text of a room error's dialog; empty for codes without one.
const char16_t* RoomErrorText(uint32_t code)
{
    switch (code)
    {
    case 0:
        return u"Label_SignInFailed";
    case 1:
        return u"Label_GameRoomCreateFailed";
    case 4:
        return u"Label_KickedFromGameRoom";
    case 5:
    case 10:
        return u"Label_YouAreSignedOut";
    case 6:
        return u"Label_GameRoomClosed";
    case 7:
        return u"Label_InitNetworkFailed";
    case 11:
        return u"Label_OnlineFeaturesBlocked";
    case 2:
    case 3:
        // Joining failed or the join was refused.
        return u"Label_CouldNotJoin";
    default:
        // 8 and codes no step raises: the dialog still says what happened.
        return u"Label_UnknownError";
    }
}

// Errors after which the room is gone: the player can only go back to the
// main menu. After any other the host keeps its room as a local one.
bool RoomErrorEndsRoom(uint32_t code)
{
    return code == 4 || code == 5 || code == 6 || code == 10;
}
} // namespace

void GameRoomScreen::OnRoomReady(uint64_t localId)
{
    if (m_state != kRoomRequested || !m_settings)
        return;
    PublishLocalMembers(*m_settings, localId, Online());
    m_state = kNormal;
    m_online = true;
    HideLargeDialog(Movie());
    if (m_ratingsWanted)
    {
        m_rankedAvailable = true;
        SendRankedButton();
    }
    else
    {
        ShowRankingUnavailable();
    }
    m_host.SetJoinOnHold(false);
}

void GameRoomScreen::OnRoomError(uint32_t code)
{
    if (code == 9)
    {
        // The host refused the character: the old one comes back.
        m_awaitingCharacterAnswer = false;
        if (RoomMember* local = LocalMember())
            local->character = m_previousCharacter;
        SetPlayerSlotWaiting(Movie(), m_localSlot, false);
        UpdateRoomSlotView(Movie(), SlotAt(m_localSlot), false, m_localSlot, *m_settings);
        CloseOwnMenu();
        return;
    }
    std::fprintf(stderr, "menu: the game room's online session failed with error %u\n", code);
    m_host.SetJoinOnHold(false);
    m_state = kErrorShown;
    m_errorCode = code;
    m_online = false;
    DisconnectRoomEvents();
    ShowLargeDialog(Movie(), kDialogContinue, WString(RoomErrorText(code)));
}

void GameRoomScreen::OnErrorContinue()
{
    HideLargeDialog(Movie());
    if (RoomErrorEndsRoom(m_errorCode))
    {
        m_host.ReturnToMainMenu();
        return;
    }
    // Whatever is left of the lobby is left; a member that joined has no
    // room of its own to go on with.
    Online().LeaveRoom();
    if (m_isHost && m_settings)
        MakeRoomLocal();
    else
        m_host.ReturnToMainMenu();
}

void GameRoomScreen::OnMemberJoined(uint64_t memberId, const WString& name, ByteReader& data, bool& accepted)
{
    if (!m_settings)
        return;
    uint32_t slot = 0;
    if (!HandleMemberJoined(m_isHost, Online(), memberId, name, data, accepted, *m_settings, slot))
        return;
    UiMovie& movie = Movie();
    if (!m_isHost)
    {
        UpdateRoomSlotView(movie, SlotAt(slot), false, m_localSlot, *m_settings);
        ShowRoomInfo();
        return;
    }
    if (!accepted)
        return;
    UpdateInvitePrompt();
    if (m_openMenu == kNoMenu || m_focusedSlot != slot)
        UpdateRoomSlotView(movie, SlotAt(slot), true, m_localSlot, *m_settings);
    if (m_openMenu == kCharacterMenu)
        RefreshCharacterAvailability(m_focusedSlot);
}

void GameRoomScreen::OnMemberData(uint64_t memberId, ByteReader& data, bool& accepted)
{
    if (!m_settings)
        return;
    ::HandleMemberUpdate(*m_settings, Online(), m_isHost, m_localSlot, memberId, data, accepted);
    ShowOtherSlotsAfterChange();
    if (m_isHost)
        return;
    ShowRoomInfo();
    // The countdown follows the host's ready.
    const RoomSlot& host = SlotAt(0);
    const bool hostReady = host.occupied && host.member.ready;
    if (hostReady != m_countdown->IsRunning())
    {
        m_countdown->SetElapsed(0.0f);
        m_countdown->SetRunning(hostReady);
    }
}

void GameRoomScreen::ShowOtherSlotsAfterChange()
{
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        if (i == m_localSlot || (m_isHost && m_openMenu != kNoMenu && i == m_focusedSlot))
            continue;
        UpdateRoomSlotView(Movie(), SlotAt(i), m_isHost, m_localSlot, *m_settings);
    }
    if (m_openMenu == kCharacterMenu)
        RefreshCharacterAvailability(m_focusedSlot);
}

void GameRoomScreen::OnRoomSettingsReceived(ByteReader& reader)
{
    if (!m_settings || m_isHost)
        return;
    const bool wasQueued = m_settings->queued;
    // Refused unless it reads whole and names a map of the room's size.
    RoomSettings received = *m_settings;
    if (!received.ReadFromBytes(reader, kRoomFormHeader) || !IsRoomOfItsMapSize(received))
    {
        std::fprintf(stderr, "menu: room settings from the host refused\n");
        return;
    }
    *m_settings = received;
    ShowRoomInfo();
    if (m_settings->queued && !wasQueued)
        JoinQueue();
}

void GameRoomScreen::OnStartMessage(ByteReader& reader)
{
    if (!m_settings || m_isHost)
        return;
    const RoomMember* local = LocalMember();
    const uint64_t ownId = local != nullptr ? local->userId : Online().GetLocalMemberId();
    RoomSettings room;
    PlayerOrder order;
    uint32_t seed = 0;
    uint32_t secondSeed = 0;
    if (!MatchStartBytes::Read(reader, room, order, seed, secondSeed) || !room.HasMember(ownId))
    {
        // A start this machine cannot play: it leaves rather than play
        // another match than its peers.
        std::fprintf(stderr, "menu: the host's match start was refused; the room is left\n");
        Online().LeaveRoom();
        OnRoomError(6);
        return;
    }
    *m_settings = room;
    m_localSlot = room.FindMemberSlot(ownId);
    if (m_openMenu != kNoMenu)
        CloseOwnMenu();
    SetPlayerSlotWaiting(Movie(), m_localSlot, false);
    StartMatch(order, seed, secondSeed);
}

void GameRoomScreen::OnMemberLeft(uint64_t memberId)
{
    if (!m_settings || !m_settings->HasMember(memberId))
        return;
    if (m_isHost)
    {
        const RoomMember* local = LocalMember();
        if (local != nullptr && local->ready)
            SetLocalReady(false);
        m_countdown->SetRunning(false);
        m_countdown->SetElapsed(0.0f);
    }
    uint32_t slot = 0;
    HandleMemberLeft(m_isHost, *m_settings, Online(), memberId, slot);
    if (m_isHost)
        UpdateInvitePrompt();
    else
        ShowRoomInfo();
    if (m_openMenu == kCharacterMenu)
        RefreshCharacterAvailability(m_focusedSlot);
    if (!m_isHost || m_openMenu == kNoMenu || m_focusedSlot != slot)
        UpdateRoomSlotView(Movie(), SlotAt(slot), m_isHost, m_localSlot, *m_settings);
}

void GameRoomScreen::OnCharacterAccepted()
{
    if (!m_settings)
        return;
    m_awaitingCharacterAnswer = false;
    SetPlayerSlotWaiting(Movie(), m_localSlot, false);
    UpdateRoomSlotView(Movie(), SlotAt(m_localSlot), false, m_localSlot, *m_settings);
    CloseOwnMenu();
}
