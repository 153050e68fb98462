/*
 * Runs the pages shown when a match ends or the local player is out, plus the campaign's trophy
 * check. Each page is a state machine. Enter writes the rows, may start a ranked upload and
 * connects the button handlers. Update then advances one step per frame, holding while the host
 * reports a pending notification or a busy achievement manager, through upload, map unlocks,
 * achievements, titles and their second round. Releases act only in states that wait for the
 * player, and the anonymous helpers hold the upload and rematch logic several states share.
 */
#include "game/frontend/PostGameScreens.h"

#include "Core/ByteVector.h"
#include "Core/Format.h"
#include "game/audio/UiSounds.h"
#include "game/frontend/PostGameHost.h"
#include "game/frontend/PostGameRows.h"
#include "game/frontend/online/HostSeatFirst.h"
#include "game/match/board/Player.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/play/PendingRankedResult.h"
#include "game/match/turns/BuildMenu.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/ProgressWriter.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/ratings/RatingUpdater.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"

#include <cstdio>

namespace
{
constexpr uint32_t kSoundForward = 1;
constexpr uint32_t kSoundSelect = 10;
constexpr uint32_t kPageCampaignStory = 15;
constexpr uint32_t kMatchTypeRanked = 1;
// The match message a member sends when it asks for a rematch: its id.
constexpr uint32_t kRematchMessage = 1;
// The passive observer mode: the player can only point at tiles.
constexpr uint32_t kObserverMode = 10;
// Sub-state in which only the interface modes run and the turn clock stands.
constexpr uint32_t kSubStateInterfaceOnly = 2;
// Online results go back to the main menu by themselves.
constexpr float kOnlineResultSeconds = 16.0f;
// The page leaves at 15.25 s while the text counts down from 16. At 3.4 s elapsed it shows 12, and
// from 15.0 s on the floored remainder is 0.
constexpr float kOnlineLeaveSeconds = 15.25f;

const char* const kResults = "frmPlayerResults";
const char* const kProgress = "frmPlayerProgress";

void SetText(UiMovie& movie, const char* path, const char16_t* text)
{
    movie.SetVariable(path, UiMovieValue(WString(text)));
}

// The info bar of both post-game pages: Cross "Label_Select" alone.
void ShowSelectPrompt(UiMovie& movie)
{
    SetInfoText(movie, WString(u"$"));
    SetInfoBarButtonText(movie, 1, String("Label_Select"));
    // Values 1 and 2 show and hide a prompt: prompt 1 shows, and prompts 0 and 2 to 4 hide.
    for (uint32_t button = 0; button < 5; ++button)
        SetInfoBarButton(movie, button, button == 1 ? 1 : 2);
}

void ShowCheckingTrophies(UiMovie& movie, PostGameHost& host)
{
    // The dialog appears only while writing is under way. The state that waits on the same busy
    // flag hides it.
    if (host.IsAchievementManagerBusy())
        ShowLargeDialog(movie, 3, WString(u"Label_CheckingTrophies"));
}

void WriteLocalSkillPoints(UiMovie& movie, const char* table, const MatchFacade& facade)
{
    // Without a local player nothing is written. Otherwise the row is that player's results row,
    // for example 0 while it is still in the turn order.
    const Player* local = FindLocalPlayer(facade);
    if (local != nullptr)
        WriteRowSkillPoints(movie, table, ResultRowOf(*local), facade.GetRatingBefore().GetShownRating(),
                            facade.GetRatingAfter().GetShownRating());
}

// The end of a ranked match: the new ratings are computed, saved and
// uploaded, and the pessimistic result stored at the match's start is
// replaced by the real one and then dropped, while a busy dialog shows.
void StartRankedUpload(GameContext& match, PostGameHost& host, OwnerPtr<RatingUpdater>& updater,
                       OwnerPtr<PendingRankedResult>& pending, UiMovie& movie)
{
    OnlineService& online = host.GetOnlineService();
    pending = online.CreatePendingRankedResult();
    // The pending result is created first and its raw pointer handed to the updater. The result
    // stays owned by pending, and the updater by updater.
    updater.Reset(new RatingUpdater(match, online, pending.Get()));
    ShowLargeDialog(movie, 3, WString(u"Label_UploadingRanking"));
}

enum class UploadOutcome
{
    Running,
    Succeeded,
    Failed,
};

// One frame of the ranked upload. Once the upload ended and the dropped
// result is written, the ratings go into the match (shown even when the
// upload failed: they are saved all the same), the local row shows them and
// the updater and the result are gone; a failure shows its dialog.
UploadOutcome PollRankedUpload(MatchFacade& facade, const char* table, OwnerPtr<RatingUpdater>& updater,
                               OwnerPtr<PendingRankedResult>& pending, UiMovie& movie)
{
    // A missing updater, as after Leave reset it, counts as running, so the caller's state does
    // not move.
    if (!updater)
        return UploadOutcome::Running;
    updater->Update();
    if (pending)
        pending->Update();
    // Both parts must settle: the pending result idle, and the updater done or failed. Either one
    // still busy keeps the state for another frame.
    if ((pending && !pending->IsIdle()) || (!updater->IsDone() && !updater->IsFailed()))
        return UploadOutcome::Running;
    const bool succeeded = updater->IsDone();
    pending.Reset();
    if (succeeded)
        HideLargeDialog(movie);
    else
        ShowLargeDialog(movie, 0, WString(u"Label_UnableSubmitRanking"));
    // The ratings are copied from the updater before it is released. The row is written only once
    // the match holds them, because WriteLocalSkillPoints reads them from the facade.
    facade.SetRatings(updater->GetRatingBefore(), updater->GetRatingAfter());
    updater.Reset();
    WriteLocalSkillPoints(movie, table, facade);
    return succeeded ? UploadOutcome::Succeeded : UploadOutcome::Failed;
}

// The player with room slot 0 (the room's first seat), or null.
const Player* FindRoomSlotZeroPlayer(MatchFacade& facade)
{
    // The first player holding slot 0 is returned. With none, UpdateRematch closes the room.
    for (const SharedPtr<Player>* it = facade.PlayersBegin(); it != facade.PlayersEnd(); ++it)
        if (*it && (*it)->GetRoomSlot() == 0)
            return it->Get();
    return nullptr;
}

uint32_t CountRemotePlayersPresent(MatchFacade& facade)
{
    uint32_t count = 0;
    // Counts remote players who have not left. UpdateRematch needs at least one to keep the room.
    for (const SharedPtr<Player>* it = facade.PlayersBegin(); it != facade.PlayersEnd(); ++it)
        if (*it && (*it)->IsRemote() && !(*it)->HasLeft())
            ++count;
    return count;
}

// Every person still in the room asked for a rematch (a rematch request
// travels as the peer-left notice and sets the same flag); computer players
// never hold it up.
bool AllPeopleWantRematch(MatchFacade& facade)
{
    for (const SharedPtr<Player>* it = facade.PlayersBegin(); it != facade.PlayersEnd(); ++it)
        if (*it && !(*it)->IsComputer() && !(*it)->HasLeft() && !(*it)->IsDropped())
            return false;
    return true;
}
} // namespace

PostGameFinishedScreen::PostGameFinishedScreen(KitMenuManager& menu, PostGameHost& host)
    : m_menu(menu), m_host(host), m_countdown(CreateTimer(true))
{
}

PostGameFinishedScreen::~PostGameFinishedScreen() = default;

// Requires the menu to hold a movie, because the pointer is dereferenced as is.
UiMovie& PostGameFinishedScreen::Movie()
{
    return *m_menu.GetMovie();
}

void PostGameFinishedScreen::Enter()
{
    GameContext* match = m_host.GetPlayState();
    // Without a match, nothing is written, the state stays as it was and no handlers are
    // connected, so releases do nothing.
    if (match == nullptr || match->GetMatch() == nullptr)
        return;
    MatchFacade& facade = *match->GetMatch();
    UiMovie& movie = Movie();
    const uint32_t mode = match->GetGameMode();
    m_host.HideMatchInterface();
    // Play again is hidden for ranked matches and tutorials.
    movie.SetVariable("btnPlayAgain._visible",
                      UiMovieValue(match->GetMatchType() != kMatchTypeRanked && mode != kGameModeTutorial));
    const bool empty = mode == kGameModeCampaign || mode == kGameModeTutorial;
    EnterScreenFrame(movie, String(empty ? "Empty" : "PostGameFinished"));
    std::fprintf(stderr, "menu: results page\n");
    SetInfoBarLayout(movie, false);
    // A campaign reads Button_Continue, a queued room Button_JoinQueue, and any other match
    // Button_PlayAgain.
    SetText(movie, "btnPlayAgain.txt.text",
            mode == kGameModeCampaign ? u"Button_Continue"
                                      : (match->IsQueuedRoom() ? u"Button_JoinQueue" : u"Button_PlayAgain"));
    m_menu.SetButtonHighlight(String("btnPlayAgain"), 0);
    m_menu.SetButtonHighlight(String("btnReturn"), 0);
    ShowSelectPrompt(movie);
    for (const SharedPtr<Player>* it = facade.PlayersBegin(); it != facade.PlayersEnd(); ++it)
    {
        if (!*it)
            continue;
        // A player still in the turn order gets row 0, the row labelled Label_Winner, and a
        // removed player gets its place row.
        const uint32_t row = ResultRowOf(**it);
        WriteResultRow(movie, kResults, row, *match, **it, m_host);
        if ((*it)->IsLocal() && mode == kGameModeCampaign)
            if (ProgressWriter* progress = m_host.GetProgressWriter())
                UpdateLevelPoints(facade, row + 1, *progress);
    }
    WriteResultPositions(movie, facade.GetPlayerCount());
    // The countdown is reset and stopped here. Only FinishSequence starts it, and only for online
    // matches.
    m_countdown->SetElapsed(0.0f);
    m_countdown->SetRunning(false);
    m_winner = FindWinner(facade);
    // Lobby joins stay on hold through every notification step until FinishSequence releases them.
    m_host.SetJoinOnHold(true);
    // The online room reopens unless the match is already being left.
    if (mode == kGameModeOnline && !match->IsLeaving())
        m_host.GetOnlineService().ReopenRoom();
    const bool ranked = match->GetMatchType() == kMatchTypeRanked;
    // A ranked match without ratings uploads first. The map-unlock step then waits for
    // PollRankedUpload's outcome.
    if (ranked && !facade.HasRatings())
    {
        StartRankedUpload(*match, m_host, m_updater, m_pending, movie);
        m_state = kUploading;
    }
    else
    {
        // The eliminated player's page settled the result already.
        if (ranked)
            WriteLocalSkillPoints(movie, kResults, facade);
        m_state = kMapUnlocksShown;
        // kMapUnlocksShown means the notification has been sent. Update moves on once none is
        // pending.
        match->NotifyMapUnlockWon(m_winner);
    }
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &PostGameFinishedScreen::OnButtonRolledOver,
                        &PostGameFinishedScreen::OnButtonRolledOut,
                        &PostGameFinishedScreen::OnButtonReleased);
    if (GameEventListener* listener = match->GetListener())
        listener->OnPostGameShown();
}

void PostGameFinishedScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
    // An upload under way is abandoned; the ratings are saved already.
    m_updater.Reset();
}

void PostGameFinishedScreen::Update()
{
    GameContext* match = m_host.GetPlayState();
    if (match == nullptr)
        return;
    // Read once per frame and used by every waiting state below.
    const bool pending = m_host.IsNotificationPending();
    switch (m_state)
    {
    case kUploading:
        UpdateUpload(*match);
        break;
    case kMapUnlocksShown:
        if (pending)
            break;
        // Achievements are notified once the map unlocks are out. The checking dialog appears only
        // if writing began.
        m_state = kAchievementsChecked;
        match->NotifyAchievementsWon(m_winner);
        ShowCheckingTrophies(Movie(), m_host);
        break;
    case kAchievementsChecked:
    case kAchievementsRechecked:
        if (pending || m_host.IsAchievementManagerBusy())
            break;
        HideLargeDialog(Movie());
        // One step serves both rounds. The first round leads to kTitlesChecked, and the second to
        // kTitlesRechecked, which finishes the sequence.
        m_state = m_state == kAchievementsChecked ? kTitlesChecked : kTitlesRechecked;
        match->NotifyTitlesWon(m_winner);
        break;
    case kTitlesChecked:
        if (pending)
            break;
        // Second round: achievements again after the titles, then titles again.
        m_state = kAchievementsRechecked;
        match->NotifyAchievementsWon(m_winner);
        ShowCheckingTrophies(Movie(), m_host);
        break;
    case kTitlesRechecked:
        if (!pending)
            FinishSequence(*match);
        break;
    case kShowingResults:
        // Only online results run the countdown. Local results, and results after a rematch, wait
        // for a button.
        if (!m_countdown->IsRunning())
            break;
        {
            m_countdown->Update();
            const float left = kOnlineResultSeconds - m_countdown->GetElapsed();
            // The remaining time is floored to whole seconds and never goes below 0.
            WriteCountdown(left > 0.0f ? static_cast<uint32_t>(left) : 0);
            if (m_countdown->GetElapsed() >= kOnlineLeaveSeconds)
            {
                // Stopping the countdown makes later updates in this state do nothing.
                m_countdown->SetRunning(false);
                m_menu.Deactivate();
                match->LeaveMatch();
            }
        }
        break;
    case kWaitingForRematch:
        UpdateRematch(*match);
        break;
    default:
        break;
    }
}

void PostGameFinishedScreen::UpdateUpload(GameContext& match)
{
    // Called only in kUploading. A Running outcome leaves the state unchanged.
    switch (PollRankedUpload(*match.GetMatch(), kResults, m_updater, m_pending, Movie()))
    {
    case UploadOutcome::Succeeded:
        m_state = kMapUnlocksShown;
        match.NotifyMapUnlockWon(m_winner);
        break;
    case UploadOutcome::Failed:
        // The checks go on once the player closed the dialog.
        m_state = kRankingError;
        break;
    default:
        break;
    }
}

void PostGameFinishedScreen::AskForRematch(GameContext& match)
{
    MatchFacade& facade = *match.GetMatch();
    // The countdown text is emptied and the countdown stopped, so the results no longer leave by
    // themselves.
    Movie().SetVariable("txtCountdown.text", UiMovieValue(WString(u"$")));
    m_countdown->SetRunning(false);
    ShowLargeDialog(Movie(), 3, WString(u"Label_StartingNewMatch"));
    const Player* own = FindLocalPlayer(facade);
    const uint64_t ownId = own != nullptr ? own->GetNetworkId() : 0;
    for (const SharedPtr<Player>* it = facade.PlayersBegin(); it != facade.PlayersEnd(); ++it)
        if (*it && !(*it)->IsComputer() && (*it)->GetNetworkId() == ownId)
            (*it)->MarkDropped();
    // A match being left sends nothing, and UpdateRematch then closes the room.
    if (!match.IsLeaving())
    {
        ByteVector payload;
        payload.AppendUInt64(ownId);
        m_host.GetOnlineService().SendMatchMessage(kRematchMessage, payload);
    }
    m_state = kWaitingForRematch;
}

void PostGameFinishedScreen::QueueAgain(GameContext& match)
{
    OwnerPtr<RoomSettings> room;
    // The room settings move out of the match into room. They reach the queue only on the paths
    // below.
    match.TakeRoomSettings(room);
    GameRoomSession* queue = m_host.GetGameRoomSession();
    if (!room || queue == nullptr)
    {
        // Nothing to queue with: the room counts as closed.
        Movie().SetVariable("txtCountdown.text", UiMovieValue(WString(u"$")));
        m_countdown->SetRunning(false);
        m_state = kRoomClosed;
        ShowLargeDialog(Movie(), 0, WString(u"Label_GameRoomClosed"));
        return;
    }
    // The match ends without taking this machine out of its room.
    match.SetLeaveRoomOnExit(false);
    if (match.IsLeaving())
    {
        // The room is going: the queue starts anew from the match's room
        // (its type, size, map and this player's faction).
        queue->RequeueFromRoomSettings(*room, match.GetLocalSlot());
    }
    else
        QueueInRoom(match, static_cast<OwnerPtr<RoomSettings>&&>(room), *queue);
    // Whichever path queued, the countdown stops and the match is left at once.
    m_countdown->SetRunning(false);
    m_menu.Deactivate();
    match.LeaveMatch();
}

void PostGameFinishedScreen::QueueInRoom(GameContext& match, OwnerPtr<RoomSettings> room,
                                         GameRoomSession& queue)
{
    // The players stay together: the room goes back into the queue as it
    // stands, with its host first as the queue seats a room's creator.
    uint32_t localSlot = match.GetLocalSlot();
    if (const MatchFacade* facade = match.GetMatch())
        MoveHostSeatFirst(*room, *facade, localSlot);
    // MoveHostSeatFirst receives localSlot, and the match is then given the slot as it stands
    // after that call.
    match.SetLocalSlot(localSlot);
    const bool isHost = match.IsRoomHost();
    OnlineService& online = m_host.GetOnlineService();
    // Only the host publishes the room settings, and it does so before every member publishes its
    // slot.
    if (isHost)
        PublishRoomSettings(*room, online);
    PublishRoomSlot(isHost, *room, online, localSlot, false);
    // Ownership of the room passes to the queue last, after the publishing calls have used it.
    queue.JoinQueueFromRoom(static_cast<OwnerPtr<RoomSettings>&&>(room), isHost, localSlot);
}

void PostGameFinishedScreen::UpdateRematch(GameContext& match)
{
    MatchFacade& facade = *match.GetMatch();
    const Player* first = FindRoomSlotZeroPlayer(facade);
    // The room goes on only while its slot-0 player is present, at least one remote player
    // remains, and the match is not being left. Otherwise it closes below.
    if (first != nullptr && !first->HasLeft() && CountRemotePlayersPresent(facade) >= 1 && !match.IsLeaving())
    {
        // Returns each frame until every person has asked.
        if (!AllPeopleWantRematch(facade))
            return;
        HideLargeDialog(Movie());
        // Results with no countdown until the room's page takes over.
        m_state = kShowingResults;
        match.ReturnToRoom();
        return;
    }
    m_state = kRoomClosed;
    ShowLargeDialog(Movie(), 0, WString(u"Label_GameRoomClosed"));
}

void PostGameFinishedScreen::FinishSequence(GameContext& match)
{
    // Lobby joins resume and any checking dialog hides before the game mode picks the next step.
    m_host.SetJoinOnHold(false);
    HideLargeDialog(Movie());
    switch (match.GetGameMode())
    {
    // Local results wait for a button and show no countdown.
    case kGameModeLocal:
        m_state = kShowingResults;
        break;
    case kGameModeOnline:
        // Online results start the countdown from zero.
        m_countdown->SetElapsed(0.0f);
        m_countdown->SetRunning(true);
        m_state = kShowingResults;
        break;
    // Tutorial and campaign leave the results page at once. Their state stays kTitlesRechecked, so
    // Update calls FinishSequence again on each frame the page remains.
    case kGameModeTutorial:
        match.GoToCampaignMenu();
        break;
    case kGameModeCampaign:
        m_menu.SwitchPage(kPageCampaignStory);
        break;
    default:
        break;
    }
}

void PostGameFinishedScreen::WriteCountdown(uint32_t seconds)
{
    TextReplacements replacements;
    // A count of exactly 1 uses the singular key with no replacement. Any other count, 0 included,
    // fills Label_Number in the plural key, so 12 gives "12".
    String key("Label_1SecondBeforeMainMenu");
    if (seconds != 1)
    {
        Format number("{0}");
        number << seconds;
        replacements.PushBack(TextReplacement(String("Label_Number"), WidenString(String(number.CStr()))));
        key = String("Label_XSecondsBeforeMainMenu");
    }
    // The localized text gets a "$" prefix before it goes into the field.
    WString text(u"$");
    text.Append(m_host.GetLocalizedText(key, replacements).CStr());
    Movie().SetVariable("txtCountdown.text", UiMovieValue(text));
}

void PostGameFinishedScreen::OnButtonReleased(const String& name)
{
    GameContext* match = m_host.GetPlayState();
    if (match == nullptr)
        return;
    switch (m_state)
    {
    // btnRight closes the failure dialog and resumes the checks at the map-unlock step.
    case kRankingError:
        if (name == "btnRight")
        {
            HideLargeDialog(Movie());
            PlayMenuSound(kSoundSelect);
            m_state = kMapUnlocksShown;
            match->NotifyMapUnlockWon(m_winner);
        }
        break;
    // btnRight answers the room-closed dialog by leaving the match.
    case kRoomClosed:
        if (name == "btnRight")
        {
            m_menu.Deactivate();
            match->LeaveMatch();
        }
        break;
    case kShowingResults:
        if (name == "btnReturn")
        {
            // Only online matches deactivate the menu before leaving.
            if (match->GetGameMode() == kGameModeOnline)
                m_menu.Deactivate();
            match->LeaveMatch();
            PlayMenuSound(kSoundForward);
        }
        else if (name == "btnPlayAgain")
        {
            // Local and tutorial matches go back to the room, and a campaign to its menu. Online
            // matches ask for a rematch or join the queue again.
            switch (match->GetGameMode())
            {
            case kGameModeLocal:
            case kGameModeTutorial:
                match->ReturnToRoom();
                break;
            case kGameModeCampaign:
                match->GoToCampaignMenu();
                break;
            default:
                if (!match->IsQueuedRoom())
                    AskForRematch(*match);
                else
                    QueueAgain(*match);
                break;
            }
            // The sound plays whichever branch was taken.
            PlayMenuSound(kSoundForward);
        }
        break;
    // States that do not wait for the player ignore every release.
    default:
        break;
    }
}

void PostGameFinishedScreen::OnButtonRolledOver(const String& name)
{
    GameContext* match = m_host.GetPlayState();
    // The help names the campaign map in a campaign. Without a match it shows Desc_PlayAgain.
    if (name == "btnPlayAgain")
        SetInfoText(Movie(), WString(match != nullptr && match->GetGameMode() == kGameModeCampaign
                                         ? u"Label_ReturnCampaignMap"
                                         : u"Desc_PlayAgain"));
    else if (name == "btnReturn")
        SetInfoText(Movie(), WString(u"Desc_ReturnToMenu"));
}

void PostGameFinishedScreen::OnButtonRolledOut(const String&)
{
    SetInfoText(Movie(), WString(u"$"));
}

PostGameInProgressScreen::PostGameInProgressScreen(KitMenuManager& menu, PostGameHost& host)
    : m_menu(menu), m_host(host)
{
}

PostGameInProgressScreen::~PostGameInProgressScreen() = default;

UiMovie& PostGameInProgressScreen::Movie()
{
    return *m_menu.GetMovie();
}

void PostGameInProgressScreen::Enter()
{
    GameContext* match = m_host.GetPlayState();
    if (match == nullptr || match->GetMatch() == nullptr)
        return;
    MatchFacade& facade = *match->GetMatch();
    UiMovie& movie = Movie();
    const uint32_t mode = match->GetGameMode();
    // The build menu is switched off under the page.
    facade.GetBuildMenu().SetActive(false);
    EnterScreenFrame(movie, String(mode == kGameModeCampaign ? "Empty" : "PostGameInProgress"));
    SetInfoBarLayout(movie, false);
    m_menu.SetButtonHighlight(String("btnKeepWatching"), 0);
    m_menu.SetButtonHighlight(String("btnReturn"), 0);
    ShowSelectPrompt(movie);
    // Starts at the player count and loses one per removed player, leaving the number still in the
    // turn order.
    uint32_t stillPlaying = facade.GetPlayerCount();
    uint32_t nextRow = 0;
    for (const SharedPtr<Player>* it = facade.PlayersBegin(); it != facade.PlayersEnd(); ++it)
    {
        if (!*it)
            continue;
        uint32_t row = 0;
        // Removed players take their place row, and players still playing fill rows 0, 1 and on in
        // list order. Four players with C removed at place 3 give A 0, B 1, D 2, C 3, and
        // stillPlaying 3.
        if ((*it)->IsRemoved())
        {
            --stillPlaying;
            row = ResultRowOf(**it);
        }
        else
        {
            row = nextRow++;
        }
        WriteResultRow(movie, kProgress, row, *match, **it, m_host);
        if ((*it)->IsLocal() && mode == kGameModeCampaign)
            if (ProgressWriter* progress = m_host.GetProgressWriter())
                UpdateLevelPoints(facade, row + 1, *progress);
    }
    WriteProgressPositions(movie, facade.GetPlayerCount(), stillPlaying);
    const bool ranked = match->GetMatchType() == kMatchTypeRanked;
    if (ranked && !facade.HasRatings())
    {
        // The player is out: the result is final and settled now, so that
        // the results page finds it stored.
        StartRankedUpload(*match, m_host, m_updater, m_pending, movie);
        // Here lobby joins are held only during the upload. UpdateUpload releases them whatever
        // the outcome.
        m_host.SetJoinOnHold(true);
        m_state = kUploading;
    }
    else
    {
        if (ranked)
            WriteLocalSkillPoints(movie, kProgress, facade);
        m_state = kMapUnlocksShown;
        // Nobody has won yet: the map-unlock step hears no player's id, so
        // no eliminated player's streak moves (player 0 included).
        match->NotifyMapUnlockWon(kNoWinner);
    }
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &PostGameInProgressScreen::OnButtonRolledOver,
                        &PostGameInProgressScreen::OnButtonRolledOut,
                        &PostGameInProgressScreen::OnButtonReleased);
    if (GameEventListener* listener = match->GetListener())
        listener->OnPostGameShown();
}

void PostGameInProgressScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
    m_updater.Reset();
}

void PostGameInProgressScreen::UpdateUpload(GameContext& match)
{
    const UploadOutcome outcome =
        PollRankedUpload(*match.GetMatch(), kProgress, m_updater, m_pending, Movie());
    // While the upload runs, the state does not change.
    if (outcome == UploadOutcome::Running)
        return;
    m_host.SetJoinOnHold(false);
    // A failure waits in kRankingError for the dialog's btnRight.
    if (outcome == UploadOutcome::Failed)
    {
        m_state = kRankingError;
        return;
    }
    m_state = kMapUnlocksShown;
    match.NotifyMapUnlockWon(kNoWinner);
}

void PostGameInProgressScreen::Update()
{
    GameContext* match = m_host.GetPlayState();
    if (match == nullptr)
        return;
    // Only one of the two steps runs per frame. The campaign check below may act in the same frame
    // kShowingProgress is reached.
    if (m_state == kUploading)
        UpdateUpload(*match);
    else if (m_state == kMapUnlocksShown && !m_host.IsNotificationPending())
    {
        HideLargeDialog(Movie());
        m_state = kShowingProgress;
    }
    // In a campaign, this is called on every update that finds the page showing progress.
    if (m_state == kShowingProgress && match->GetGameMode() == kGameModeCampaign)
        match->OpenCampaignStory();
}

void PostGameInProgressScreen::OnButtonReleased(const String& name)
{
    GameContext* match = m_host.GetPlayState();
    if (match == nullptr)
        return;
    // btnRight closes the upload failure dialog and sends the map-unlock notification with no
    // winner.
    if (m_state == kRankingError && name == "btnRight")
    {
        HideLargeDialog(Movie());
        m_state = kMapUnlocksShown;
        match->NotifyMapUnlockWon(kNoWinner);
        PlayMenuSound(kSoundSelect);
        return;
    }
    // Only the progress state takes the page's own buttons.
    if (m_state != kShowingProgress)
        return;
    if (name == "btnKeepWatching")
    {
        // Keep watching only deactivates the menu, and the match goes on.
        m_menu.Deactivate();
    }
    else if (name == "btnReturn")
    {
        if (match->GetGameMode() == kGameModeOnline)
            m_menu.Deactivate();
        match->LeaveMatch();
    }
    // The sound plays for any release in this state, whether or not the button is named above.
    PlayMenuSound(kSoundForward);
}

void PostGameInProgressScreen::OnButtonRolledOver(const String& name)
{
    if (name == "btnKeepWatching")
        SetInfoText(Movie(), WString(u"Desc_Spectate"));
    else if (name == "btnReturn")
        SetInfoText(Movie(), WString(u"Desc_ReturnToMenu"));
}

void PostGameInProgressScreen::OnButtonRolledOut(const String&)
{
    SetInfoText(Movie(), WString(u"$"));
}

void TrophyCheckScreen::Enter()
{
    // The frame and kTitlesPending are set before the match check, so Update starts from that
    // state even without a match.
    EnterScreenFrame(*m_menu.GetMovie(), String("Empty"));
    m_state = kTitlesPending;
    GameContext* match = m_host.GetPlayState();
    if (match == nullptr || match->GetMatch() == nullptr)
        return;
    m_winner = FindWinner(*match->GetMatch());
    InterfaceModeTable* modes = match->GetInterfaceModes();
    // The observer mode is requested only when it is not already current.
    if (modes != nullptr && modes->GetCurrentIndex() != kObserverMode)
        modes->RequestMode(kObserverMode);
    match->SetSubState(kSubStateInterfaceOnly);
}

void TrophyCheckScreen::Update()
{
    GameContext* match = m_host.GetPlayState();
    // Every step waits while a notification is pending.
    if (match == nullptr || m_host.IsNotificationPending())
        return;
    UiMovie& movie = *m_menu.GetMovie();
    switch (m_state)
    {
    // Titles are notified once the achievement manager is idle. Then come achievements, titles
    // again, and the campaign menu.
    case kTitlesPending:
        if (m_host.IsAchievementManagerBusy())
            break;
        HideLargeDialog(movie);
        m_state = kTitlesNotified;
        match->NotifyTitlesWon(m_winner);
        break;
    case kTitlesNotified:
        // Moves on in the next frame without waiting on the busy flag.
        m_state = kAchievementsNotified;
        match->NotifyAchievementsWon(m_winner);
        ShowCheckingTrophies(movie, m_host);
        break;
    case kAchievementsNotified:
        if (m_host.IsAchievementManagerBusy())
            break;
        HideLargeDialog(movie);
        m_state = kTitlesRenotified;
        match->NotifyTitlesWon(m_winner);
        break;
    case kTitlesRenotified:
        // The state is not changed, so each later update calls GoToCampaignMenu again while the
        // page remains.
        match->GoToCampaignMenu();
        break;
    default:
        break;
    }
}
