/*
 * Drives the room's Start button and ready state through to either the match start or the
 * matchmaking queue. OnStartButton sends a host with an open public seat to the queue through
 * JoinQueueFromStart, and otherwise toggles ready. SetLocalReady marks the local slot, or for the
 * host every occupied local and computer slot, and starts or stops the online countdown.
 * ShouldStartMatch fires when everyone is ready or the countdown overruns; HostStartMatch then
 * draws the order and seed, sends them online and calls StartMatch, which builds the GameContext
 * and installs it on the host. JoinQueue hands m_settings to the session, and every method here
 * except CanStart dereferences m_settings without a check.
 */
#include "game/frontend/GameRoomScreen.h"

#include "Core/ByteVector.h"
#include "game/frontend/GameRoomButtons.h"
#include "game/frontend/GameRoomHost.h"
#include "game/frontend/RoomSlotViews.h"
#include "game/frontend/room/GameRoomConstants.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/rooms/MatchStartBytes.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"

#include <cstdio>

using namespace GameRoomConstants;

// GameRoomScreen's ready and start flow: the Start prompt, every player's
// ready, the countdown, the match start and the queue.

void GameRoomScreen::OnStartButton()
{
    // Nothing happens while a character answer is pending or while CanStart refuses.
    if (!CanStart() || m_awaitingCharacterAnswer)
        return;
    // Online seats waiting for a player are filled through the queue.
    if (m_isHost && !HasNoOpenPublicSlot())
    {
        JoinQueueFromStart();
        // Returns before ToggleReady, so queueing leaves the host's ready flag as it was.
        return;
    }
    ToggleReady();
    OnButtonRolledOver(String("btnStart"));
}

void GameRoomScreen::UpdateStartButton()
{
    UiMovie& movie = Movie();
    // The info bar button gets state 1 when the room can start and 2 when it cannot.
    SetInfoBarButton(movie, kInfoStart, CanStart() ? 1 : 2);
    const RoomMember* local = LocalMember();
    const bool ready = local != nullptr && local->ready;
    const char* label = nullptr;
    // The host sees JoinQueue while a public seat is open, otherwise Abort when ready and Start
    // when not; a guest sees Unready or Ready.
    if (m_isHost)
        label = !HasNoOpenPublicSlot() ? "Button_JoinQueue" : (ready ? "Button_Abort" : "Label_Start");
    else
        label = ready ? "Button_Unready" : "Button_Ready";
    SetInfoBarButtonText(movie, kInfoStart, String(label));
}

bool GameRoomScreen::CanStart() const
{
    // The settings are null once JoinQueue has handed them to the session, and then nothing can
    // start.
    if (!m_settings)
        return false;
    // The host needs at least two used slots and at least one unlocked map; a guest needs its own
    // slot occupied with a non-zero character.
    if (m_isHost)
        return m_settings->CountUsedSlots() >= 2 && !m_unlockedMaps.IsEmpty();
    const RoomSlot& local = m_settings->slots[m_localSlot];
    return local.occupied && local.member.character != 0;
}

void GameRoomScreen::SetLocalReady(bool ready)
{
    UiMovie& movie = Movie();
    // A guest changes only its own slot, and returns quietly when it has no local member.
    if (!m_isHost)
    {
        RoomMember* local = LocalMember();
        if (local == nullptr)
            return;
        local->ready = ready;
        SetRoomSlotReadyVisible(movie, m_localSlot, ready, true);
        return;
    }
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        RoomSlot& slot = SlotAt(i);
        // The host readies only occupied slots whose type lies from kSlotLocal to
        // kSlotComputerExpert; empty slots and other types keep their flag.
        if (slot.type < kSlotLocal || slot.type > kSlotComputerExpert || !slot.occupied)
            continue;
        slot.member.ready = ready;
        SetRoomSlotReadyVisible(movie, i, ready, true);
    }
    if (IsOnline())
    {
        // Online, the host's ready restarts the countdown from zero and unready stops it.
        m_countdown->SetElapsed(0.0f);
        m_countdown->SetRunning(ready);
    }
}

void GameRoomScreen::ToggleReady()
{
    const RoomMember* local = LocalMember();
    // A missing local member counts as not ready, so the toggle asks for ready.
    SetLocalReady(local == nullptr || !local->ready);
    if (IsOnline())
        PublishRoom();
}

bool GameRoomScreen::AllPlayersReady() const
{
    for (const RoomSlot& slot : m_settings->slots)
        if (slot.IsUsed() && (!slot.occupied || !slot.member.ready))
            return false;
    return true;
}

uint32_t GameRoomScreen::CountOccupiedSlots() const
{
    uint32_t count = 0;
    for (const RoomSlot& slot : m_settings->slots)
        count += slot.IsUsed() && slot.occupied ? 1 : 0;
    return count;
}

bool GameRoomScreen::ShouldStartMatch() const
{
    // With no unlocked map there is no start, even after the countdown has run out.
    if (m_unlockedMaps.IsEmpty())
        return false;
    // Example: three used slots, all occupied and ready, start at once; with one unready, the
    // start waits until the elapsed time passes the duration plus kCountdownGrace.
    if (AllPlayersReady() && CountOccupiedSlots() > 1)
        return true;
    return m_countdown->IsRunning() &&
           m_countdown->GetElapsed() > m_host.GetCountdownDuration() + kCountdownGrace;
}

void GameRoomScreen::UpdateCountdown()
{
    m_countdown->Update();
    if (!m_countdown->IsRunning())
    {
        ClearCountdownText(Movie());
        return;
    }
    // Adding one second makes the first shown value the full duration: with a 10 s duration and
    // 0.4 s elapsed, left is 10.6 and 10 is shown; the value is clamped to 0 once elapsed passes
    // duration + 1.
    const float left = m_host.GetCountdownDuration() + 1.0f - m_countdown->GetElapsed();
    const uint32_t seconds = left > 0.0f ? static_cast<uint32_t>(left) : 0;
    ShowCountdown(Movie(), m_host, seconds);
}

void GameRoomScreen::HostStartMatch()
{
    const PlayerOrder order = PlayerOrder::Shuffled(m_settings->CountUsedSlots());
    const uint32_t seed = m_host.GetRandomSeed();
    // Free characters are assigned before the settings are written, so the bytes sent to peers
    // carry the final characters.
    m_settings->AssignFreeCharacters();
    if (IsOnline())
    {
        ByteVector bytes;
        // The second seed is written as 0, which matches the 0 passed to StartMatch below.
        MatchStartBytes::Write(*m_settings, order, seed, 0, bytes);
        Online().SendMatchStart(bytes);
    }
    StartMatch(order, seed, 0);
}

void GameRoomScreen::StartMatch(const PlayerOrder& order, uint32_t seed, uint32_t secondSeed)
{
    m_entered = false;
    // Stopping the countdown keeps ShouldStartMatch's countdown branch from firing again.
    m_countdown->SetRunning(false);
    m_menu.SwitchPage(kPageEmpty);
    HideLargeDialog(Movie());
    const uint32_t mode = IsOnline() ? kGameModeOnline : kGameModeLocal;
    std::fprintf(stderr, "menu: the match starts on map %d with %u players\n", m_settings->mapId,
                 m_settings->CountUsedSlots());
    const GameModeRecord record = DrawMatchLook(mode, seed, m_host.GetDayNightCycleDuration());
    // A null match from the launcher is not installed, and the room stays on the empty page
    // switched to above.
    OwnerPtr<GameContext> match = m_host.GetMatchLauncher().CreateMatch(
        *m_settings, order, m_localSlot, record, m_isHost, seed, secondSeed, 0, 0, 0);
    if (match)
        m_host.InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
}

void GameRoomScreen::JoinQueueFromStart()
{
    // Queued rooms get a turn time limit of 0 before the settings go to the peers and to the
    // online service.
    m_settings->queued = true;
    m_settings->turnTimeLimit = 0;
    SendRoomSettings();
    PublishRoomSettings(*m_settings, Online());
    JoinQueue();
}

void GameRoomScreen::JoinQueue()
{
    GameRoomSession* session = m_host.GetGameRoomSession();
    // Without a session nothing changes, not even the entered flag.
    if (session == nullptr)
        return;
    m_entered = false;
    RoomMember* local = LocalMember();
    // A ready guest first unreadies and publishes its slot, before the room events are
    // disconnected.
    if (!m_isHost && local != nullptr && local->ready)
    {
        SetLocalReady(false);
        PublishRoomSlot(false, *m_settings, Online(), m_localSlot, false);
    }
    DisconnectRoomEvents();
    m_countdown->SetRunning(false);
    // Ownership of the settings moves to the session, and the reset after it makes CanStart return
    // false from then on.
    session->JoinQueueFromRoom(static_cast<OwnerPtr<RoomSettings>&&>(m_settings), m_isHost, m_localSlot);
    m_settings.Reset();
    ShowLargeDialog(Movie(), kDialogQueueJoined, WString(u"Label_JoinQueueConfirmation"));
    m_state = kQueueJoined;
}
