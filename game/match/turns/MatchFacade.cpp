/*
 * Runs the match's turns and keeps its board bookkeeping. StartTurn pays income, mutes the board
 * sounds for turns that are not a local person's, sets the interface mode and may queue a
 * ComputerTurnEvent. EndTurn picks the next player and queues a StartTurnEvent on that player's
 * sequencer, so the two alternate through the sequencers. UpdateTurnTimer runs each frame; when
 * time runs out in a turn of this machine's players, it requests the end of the turn. SetMapGrid
 * sizes the gone flags and rebuilds the tile graph that the board-walking calls rely on, while the
 * range set and target list are rebuilt, each replacing the last.
 */
#include "game/match/turns/MatchFacade.h"

#include "game/ai/TileGraph.h"
#include "game/match/events/ComputerTurnEvent.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/events/StartTurnEvent.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/match/turns/MatchAiView.h"
#include "game/match/turns/MatchAudio.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/NullMatchHud.h"
#include "game/match/turns/ProgressReader.h"
#include "game/match/turns/RuleQueries.h"

#include <cstdio>

namespace
{
// Values of m_timerPaused and of SetTurnTimerState's argument: 0 lets the time count down and 1
// stops it. 2 is handled as a reset and SetTurnTimerState never stores it.
constexpr uint32_t kTimerRun = 0;
constexpr uint32_t kTimerPause = 1;
constexpr uint32_t kTimerReset = 2;
// The clock20 sound plays once as the remaining time crosses 20 seconds; the countdown sound
// covers the whole seconds from kCountdownSeconds down to 1.
constexpr float kClock20Seconds = 20.0f;
constexpr uint32_t kCountdownSeconds = 10;

// Function-local static, so one NullMatchHud stands in whenever no HUD is set; m_hud is therefore
// never null and calls on it need no check.
NullMatchHud& SilentHud()
{
    static NullMatchHud hud;
    return hud;
}
} // namespace

// Example: type 1 gives 75 seconds. Any value above 2 comes back as its own number of seconds, so
// callers test for kTurnTimeUnlimited before converting.
uint32_t TurnTimeSeconds(uint32_t turnTimeType)
{
    switch (turnTimeType)
    {
    case 0:
        return 60;
    case 1:
        return 75;
    case 2:
        return 90;
    default:
        return turnTimeType;
    }
}

MatchFacade::MatchFacade(GameContext* context, uint32_t playerCount, MatchAudio& audio,
                         const ProgressReader& progress)
    : m_context(context), m_tileGraph(new TileGraph()), m_progress(progress), m_audio(audio),
      m_hud(&SilentHud()), m_buildMenu(*this, audio)
{
    // The slots start empty until AddPlayer fills them, and GetPlayer gives null for an empty
    // slot.
    m_players.Resize(playerCount);
    // The turn timer is heard on every seat's turn, not only a local player's.
    m_clock20Sound = audio.CreateMatchGroupSound1D(MakeStringId("interface_timer_reached_clock20"));
    m_countdownSound = audio.CreateMatchGroupSound1D(MakeStringId("interface_timer_clock10to0"));
    m_cashSound = audio.CreateMatchGroupSound1D(MakeStringId("interface_timer_cashtobank"));
}

MatchFacade::~MatchFacade()
{
    // Unregisters the build menu from whichever HUD is current before the m_buildMenu member is
    // destroyed.
    m_hud->ReleaseBuildMenu(&m_buildMenu);
}

Player* MatchFacade::GetPlayer(uint32_t index) const
{
    return index < m_players.Size() ? m_players[index].Get() : nullptr;
}

Player* MatchFacade::AddPlayer(uint32_t index, const WString& name, int32_t faction, PlayerKind kind,
                               bool onThisMachine, bool roomOwner, int32_t roomSlot)
{
    if (index >= m_players.Size())
        return nullptr;
    // The player's id is its slot index; NextPlayerInTurnOrder matches m_currentPlayer against
    // these ids.
    m_players[index] = SharedPtr<Player>(
        new Player(static_cast<int32_t>(index), name, faction, kind, onThisMachine, roomOwner, roomSlot));
    return m_players[index].Get();
}

AiExportResult MatchFacade::SetMapGrid(OwnerPtr<MapGrid> grid)
{
    m_mapGrid = static_cast<OwnerPtr<MapGrid>&&>(grid);
    m_goneFlags.Clear();
    // A fresh graph replaces the old one on every path, so the previous board's graph never
    // outlives its board.
    SharedPtr<TileGraph> graph(new TileGraph());
    if (!m_mapGrid)
    {
        m_tileGraph = graph;
        return {};
    }
    // One gone flag per tile; e.g. a 10×8 board gets 80 zero bytes.
    const uint32_t tileCount = m_mapGrid->GetWidth() * m_mapGrid->GetHeight();
    m_goneFlags.Reserve(tileCount);
    for (uint32_t i = 0; i < tileCount; ++i)
        m_goneFlags.PushBack(0);

    auto nodeTiles = MakeOwned<Vector<uint32_t>>();
    const AiExportResult result = BuildTileGraph(*graph, MatchAiView(*this), *nodeTiles);
    // The node tile indices reach the board only on success; on failure they are dropped along
    // with nodeTiles.
    if (result.IsOk())
        m_mapGrid->SetNodeTileIndices(static_cast<OwnerPtr<Vector<uint32_t>>&&>(nodeTiles));
    m_tileGraph = graph;
    return result;
}

float MatchFacade::GetGameTime() const
{
    return m_context != nullptr ? m_context->GetGameTime() : 0.0f;
}

void MatchFacade::SetRatings(const RatingRecord& before, const RatingRecord& after)
{
    m_ratingBefore = before;
    m_ratingAfter = after;
    m_hasRatings = true;
}

bool MatchFacade::IsCampaign() const
{
    return m_context != nullptr && m_context->GetGameMode() == kGameModeCampaign;
}

void MatchFacade::SetLevelIndex(uint32_t index)
{
    m_levelIndex = index;
    // A snapshot taken now; later changes to the progress do not update m_emoPointsAtStart.
    m_emoPointsAtStart = m_progress.GetEmoPointsRewarded(index);
}

void MatchFacade::MarkGoneTiles()
{
    if (!m_mapGrid)
        return;
    // Loops over the flag count rather than the board's, so it relies on SetMapGrid having sized
    // the flags for this board.
    for (uint32_t i = 0; i < m_goneFlags.Size(); ++i)
    {
        const Tile* tile = m_mapGrid->TileByIndex(i);
        m_goneFlags[i] = tile != nullptr && tile->GetState() == kTileStateGone ? 1 : 0;
    }
}

bool MatchFacade::IsGoneFlagSet(uint32_t tile) const
{
    return tile < m_goneFlags.Size() && m_goneFlags[tile] != 0;
}

void MatchFacade::ClearGoneFlag(uint32_t tile)
{
    if (tile < m_goneFlags.Size())
        m_goneFlags[tile] = 0;
}

void MatchFacade::SetHud(MatchHud* hud)
{
    // The old HUD releases the build menu before the new one takes it; a null argument falls back
    // to the silent HUD.
    m_hud->ReleaseBuildMenu(&m_buildMenu);
    m_hud = hud != nullptr ? hud : &SilentHud();
    m_hud->SetBuildMenu(&m_buildMenu);
}

void MatchFacade::StartTurn()
{
    m_buildMenu.SetPage(BuildMenu::kMoveItem);
    for (uint32_t item = 0; item < BuildMenu::kItemCount; ++item)
        m_buildMenu.SetButtonState(item, 1);

    GameEventListener* listener = m_context != nullptr ? m_context->GetListener() : nullptr;
    // The listener hears OnTurnPrepared only during the first round.
    if (m_roundCount == 0 && listener != nullptr)
        listener->OnTurnPrepared(m_currentPlayer);

    Player* player = GetPlayer(m_currentPlayer);
    // The credits are widened to int64_t before the income is added, so the sum is formed in 64
    // bits.
    const int32_t income = ComputeTurnIncome();
    m_hud->SetTurnIncome(income);
    if (player != nullptr)
        player->SetCredits(static_cast<int64_t>(player->GetCredits()) + income);
    PlayTimerSound(m_cashSound);

    // Restarts the count and clears the ended flag that UpdateTurnTimer checks. The remaining time
    // is not reset here; that takes SetTurnTimerState(kTimerReset).
    m_timerPaused = 0;
    m_turnEnded = false;
    if (listener != nullptr)
        listener->OnTurnStarted(m_currentPlayer);

    // A computer player, or a local person whose turn the planner plays, counts as a computer
    // turn. Only a local person's own turn counts as a local turn.
    const bool byComputer = player != nullptr && (player->IsComputer() || IsLocalTurnByComputer(*player));
    const bool localTurn = player != nullptr && player->IsLocal() && !byComputer;
    // One line a turn: how far a match has come shows on standard error.
    std::fprintf(stderr, "match: round %u, turn of player %u%s\n", m_roundCount + 1, m_currentPlayer,
                 byComputer ? " (computer)" : "");
    m_audio.SetGroupMute(MatchAudio::kBoardGroup, !localTurn);

    InterfaceModeTable* modes = m_context != nullptr ? m_context->GetInterfaceModes() : nullptr;
    if (localTurn)
    {
        if (modes != nullptr && modes->GetCurrentIndex() != InterfaceModeTable::kCommandMode)
            modes->RequestMode(InterfaceModeTable::kCommandMode);
    }
    else
    {
        if (modes != nullptr && modes->GetCurrentIndex() != InterfaceModeTable::kWaitingMode)
            modes->RequestMode(InterfaceModeTable::kWaitingMode);
        ActionSequencerSet* sequencers = m_context != nullptr ? m_context->GetSequencers() : nullptr;
        // The computer turn is queued only outside tutorials, for a player who is not eliminated,
        // and only when there are sequencers; a remote person's turn queues nothing here.
        if (m_context != nullptr && m_context->GetGameMode() != kGameModeTutorial && player != nullptr &&
            byComputer && !IsPlayerEliminated(*this, m_currentPlayer) && sequencers != nullptr)
            sequencers->AddEvent(m_currentPlayer, SharedPtr<GameEvent>(new ComputerTurnEvent()), false);
    }
    // The modes are enabled on every path, local or not.
    if (modes != nullptr)
        modes->SetEnabled(true);
}

bool MatchFacade::IsLocalTurnByComputer(const Player& player) const
{
    // A tutorial queues no computer turn, so a person's turn handed to the
    // planner there would wait for ever: tutorials are left to the person.
    return m_computerPlaysLocalTurns && player.IsLocal() && m_context != nullptr &&
           m_context->GetGameMode() != kGameModeTutorial;
}

void MatchFacade::EndTurn()
{
    m_turnEnded = true;
    CloseDebugPage();
    // Once the game is over, the turn is marked ended but the current player stays and no
    // StartTurnEvent is queued.
    if (IsGameOver(*this))
        return;
    m_previousPlayer = m_currentPlayer;
    m_currentPlayer = NextPlayerInTurnOrder();
    m_hud->SetCurrentPlayer(m_currentPlayer);
    if (Player* player = GetPlayer(m_currentPlayer))
        player->SetFocusTile(nullptr, Player::kFocusCleared);
    // A wrap shows as a lower id than the previous one; e.g. with four players, going from 3 to 0
    // adds a round. When only one player is left, the same id repeats and no round is counted.
    if (m_currentPlayer < m_previousPlayer)
        ++m_roundCount;
    ActionSequencerSet* sequencers = m_context != nullptr ? m_context->GetSequencers() : nullptr;
    if (sequencers != nullptr)
        sequencers->AddEvent(m_currentPlayer, SharedPtr<GameEvent>(new StartTurnEvent()), false);
}

void MatchFacade::RefreshPlayerTiles(uint32_t playerIndex)
{
    if (m_mapGrid)
    {
        // Index order is column order, and row order within a column.
        for (uint32_t i = 0; i < m_mapGrid->GetTileCount(); ++i)
        {
            Tile* tile = m_mapGrid->TileByIndex(i);
            // Unowned tiles are skipped entirely, so their active soldiers stay as they are.
            if (!tile->IsOwned())
                continue;
            if (tile->GetOwner() == static_cast<int32_t>(playerIndex))
            {
                if (tile->HasBarrack())
                {
                    tile->SetBarrackActive(true);
                    tile->SetSoldiersBuiltThisTurn(0);
                }
                if (tile->HasCannon())
                {
                    tile->SetCannonActive(true);
                    tile->SetActiveShells(tile->GetTotalShells());
                    m_hud->SetTileActiveShells(i, tile->GetActiveShells());
                    tile->SetShellsBuiltThisTurn(0);
                }
                if (tile->HasHarvester())
                    tile->SetHarvesterActive(true);
            }
            // Every owned tile, whoever owns it, gets its active soldiers restored and sent to the
            // HUD, not only the given player's tiles.
            tile->SetActiveSoldiers(tile->GetTotalSoldiers());
            m_hud->SetTileActiveSoldiers(i, tile->GetActiveSoldiers());
        }
    }
    if (Player* player = GetPlayer(playerIndex))
    {
        // The taxis available go back to the number owned, and the count bought this turn goes
        // back to zero.
        player->SetTaxisAvailable(static_cast<uint32_t>(player->GetTaxis()));
        player->SetTaxisBoughtThisTurn(0);
    }
}

uint32_t MatchFacade::NextPlayerInTurnOrder() const
{
    const uint32_t count = GetPlayerCount();
    uint32_t slot = count;
    // Finds the slot whose player's id equals the current player; the search does not assume that
    // ids equal slot indices.
    for (uint32_t i = 0; i < count; ++i)
    {
        if (m_players[i] && static_cast<uint32_t>(m_players[i]->GetId()) == m_currentPlayer)
        {
            slot = i;
            break;
        }
    }
    // If the current player is in no filled slot, the turn stays with that player.
    if (slot == count)
        return m_currentPlayer;
    // Example: 4 slots, the current player in slot 2 and slot 3 removed: step 1 skips slot 3 and
    // step 2 returns slot 0's id.
    for (uint32_t step = 1; step < count; ++step)
    {
        const SharedPtr<Player>& next = m_players[(slot + step) % count];
        if (next && !next->IsRemoved())
            return static_cast<uint32_t>(next->GetId());
    }
    return m_currentPlayer;
}

int32_t MatchFacade::ComputeTurnIncome() const
{
    if (m_context != nullptr && m_context->GetGameMode() == kGameModeTutorial)
        return SessionProperties::GetTutorialTurnIncome();
    // Without a board, the present-tile count is zero.
    return TurnIncome(m_mapGrid ? m_mapGrid->CountPresentTiles() : 0);
}

void MatchFacade::UpdateIncomePreview()
{
    m_hud->SetTurnIncome(ComputeTurnIncome());
}

void MatchFacade::SetTurnTimerState(uint32_t state)
{
    // Any value other than 2 is stored as it is, and UpdateTurnTimer treats any non-zero stored
    // value as paused.
    if (state != kTimerReset)
    {
        m_timerPaused = state;
        return;
    }
    const uint32_t type = m_context != nullptr ? m_context->GetTurnTimeType() : kTurnTimeUnlimited;
    // With no limit, the remaining time is left unchanged.
    if (type != kTurnTimeUnlimited)
        m_remainingTurnTime = static_cast<float>(TurnTimeSeconds(type));
}

void MatchFacade::UpdateTurnTimer()
{
    // A non-zero m_timerPaused or a missing context stops the whole step.
    if (m_timerPaused != kTimerRun || m_context == nullptr)
        return;
    const float previous = m_remainingTurnTime;
    // The time does not count down in a tutorial.
    if (m_context->GetGameMode() != kGameModeTutorial)
        m_remainingTurnTime -= m_context->GetFrameDelta();
    // The sounds are judged on the unclamped value, and only when IsLocalPlayer holds for the
    // current player.
    if (IsLocalPlayer(*this, m_currentPlayer))
        PlayClockSounds(previous, m_remainingTurnTime);
    if (m_remainingTurnTime < 0.0f)
        m_remainingTurnTime = 0.0f;

    // m_turnEnded keeps the expiry from firing twice within one turn.
    if (m_context->GetTurnTimeType() == kTurnTimeUnlimited || m_remainingTurnTime > 0.0f || m_turnEnded)
        return;
    // A remote player's turn is ended by the message of the machine it plays on.
    if (!IsLocalPlayer(*this, m_currentPlayer) && !IsComputerPlayer(*this, m_currentPlayer))
        return;
    const ActionSequencerSet* sequencers = m_context->GetSequencers();
    // Returns until the current player's sequencer is idle; because nothing here changes, the test
    // simply repeats every frame.
    if (sequencers != nullptr && !sequencers->IsCurrentPlayerIdle())
        return;
    if (GameEventListener* listener = m_context->GetListener())
        listener->OnTurnTimeExpired(m_currentPlayer);
    // Marked ended and paused after the request, so later frames return at the first test.
    m_turnEnded = true;
    RequestEndTurn(*m_context, true);
    m_timerPaused = kTimerPause;
}

void MatchFacade::PlayTimerSound(const SharedPtr<MatchSound>& sound)
{
    m_audio.PlaySound1D(sound, false, 1.0f, 0.0f);
}

void MatchFacade::PlayClockSounds(float previous, float now)
{
    // A mark counts when the time passes it in this frame (previous above it,
    // now at or below it): each second from 10 down to 1 sounds once, even
    // when a frame lands exactly on it or brings no delta.
    for (uint32_t second = 1; second <= kCountdownSeconds; ++second)
    {
        const float mark = static_cast<float>(second);
        // Example: previous 3.2 and now 2.9 cross mark 3. The return stops at the lowest mark
        // crossed, so a frame that spans several marks plays one sound and skips the clock20 test.
        if (previous > mark && now <= mark)
        {
            PlayTimerSound(m_countdownSound);
            return;
        }
    }
    if (previous > kClock20Seconds && now <= kClock20Seconds)
        PlayTimerSound(m_clock20Sound);
}

void MatchFacade::ComputeRangeSet(uint32_t tileIndex, uint32_t rangeType)
{
    const Tile* tile = m_mapGrid ? m_mapGrid->TileByIndex(tileIndex) : nullptr;
    OwnerPtr<TileRangeSet> set = ReachableTiles(*this, tile, rangeType);
    const Player* player = GetPlayer(m_currentPlayer);
    // Without a taxi left, taxi-only tiles are dropped from a soldier-move set. They are gathered
    // first and removed after ForEach, so the set is not changed while it is being walked.
    if (set && rangeType == kRangeSoldierMove && player != nullptr && player->GetTaxisAvailable() == 0)
    {
        Vector<uint32_t> taxiOnly;
        set->ForEach(
            [&taxiOnly](uint32_t tile, uint32_t info)
            {
                if (info == kRangeTaxi)
                    taxiOnly.PushBack(tile);
            });
        for (uint32_t tile : taxiOnly)
            set->Remove(tile);
    }
    // A null result from ReachableTiles also clears the previous set.
    m_rangeSet = static_cast<OwnerPtr<TileRangeSet>&&>(set);
}

bool MatchFacade::IsInRangeSet(uint32_t tileIndex) const
{
    return m_rangeSet && m_rangeSet->Contains(tileIndex);
}

void MatchFacade::CollectTargets(uint32_t playerIndex, const TileRangeSet* set)
{
    auto list = MakeOwned<Vector<uint32_t>>();
    const Player* player = GetPlayer(playerIndex);
    const Tile* moveSource = player != nullptr ? player->GetMoveSourceConst() : nullptr;
    if (m_mapGrid)
    {
        for (uint32_t i = 0; i < m_mapGrid->GetTileCount(); ++i)
        {
            const Tile* tile = m_mapGrid->TileByIndex(i);
            // With a null set, every present tile except the move source qualifies.
            if (tile->GetState() == kTileStatePresent && tile != moveSource &&
                (set == nullptr || !set->Contains(i)))
                list->PushBack(i);
        }
    }
    m_targetList = static_cast<OwnerPtr<Vector<uint32_t>>&&>(list);
}

void MatchFacade::CollectCannonRingTargets(uint32_t playerIndex, const Tile& source)
{
    // The ring lives only for this call; CollectTargets only reads it.
    const OwnerPtr<TileRangeSet> ring = ReachableTiles(*this, &source, kRangeCannonRing);
    CollectTargets(playerIndex, ring.Get());
}

void MatchFacade::GetRangeSetTiles(Vector<uint32_t>& out) const
{
    if (m_rangeSet)
        m_rangeSet->ForEach([&out](uint32_t tile, uint32_t) { out.PushBack(tile); });
}
