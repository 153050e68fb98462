/*
 * Presents one elimination in two phases. Start tells the listener, records the cause and takes
 * the player out of the turn order; unless a single player is left, it plays the lose sound and
 * shows the popup. Update then waits for the popup time, the pause menu, display changes and a
 * zero substate. It sets the player's place, and then either queues the match-over event or
 * neutralises or hands over his tiles. It finishes before it asks for the end of the turn.
 */
#include "game/actions/turns/EliminationAction.h"

#include "Core/StringId.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/events/MatchOverEvent.h"
#include "game/match/play/MatchApplication.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"

namespace
{
constexpr uint32_t kGameModeCampaign = 3;
constexpr uint32_t kPagePostGameInProgress = 11;

// A null player yields false, so callers need no separate null check.
bool IsLocalHuman(const Player* player)
{
    return player != nullptr && player->IsLocal();
}
} // namespace

EliminationAction::EliminationAction(const EliminationEvent& event, ActionServices& services)
    : SequencedAction(true), m_event(event), m_services(services), m_timer(CreateTimer(true))
{
}

void EliminationAction::Start()
{
    // A top-level elimination that cannot take the exclusive slot returns unstarted; one under a
    // parent runs anyway.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    const uint32_t eliminated = m_event.GetEliminatedPlayer();
    // The listener hears of the elimination before the player lookup, so it is told even when the
    // player is unknown here.
    context.GetListener()->OnPlayerEliminated(m_event.GetEliminatingPlayer(), eliminated);
    Player* player = match.GetPlayer(eliminated);
    if (player == nullptr)
    {
        // No such player here: nothing to present.
        Finish();
        return;
    }
    player->SetEliminationCause(m_event.GetCause());
    // Records whether this event is the one that takes him out of the order; a player who was
    // already removed gets no new place in Update.
    m_wasInTurnOrder = !player->IsRemoved();
    player->MarkRemoved();
    // When this elimination leaves one player, there is no popup or lose sound here; Update queues
    // the match-over event instead.
    if (!IsDownToOnePlayer(match))
    {
        m_services.audio->Play1D(StringId("lose"), 1.0f);
        m_services.hud->ShowEliminationPopup(eliminated, static_cast<uint32_t>(m_event.GetCause()));
        m_popupShown = true;
    }
    if (IsLocalHuman(player))
        GetWorldViewOf(context).SetHudIndicator(0, 3);
    m_timer.SetRunning(true);
    SetStarted(true);
}

void EliminationAction::Update()
{
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    GetWorldViewOf(context).UpdateCameraControl(3);
    const uint32_t eliminated = m_event.GetEliminatedPlayer();
    const Player* player = match.GetPlayer(eliminated);
    // In a campaign, eliminating the room owner resets the progress streak; this runs on every
    // Update until the action finishes.
    if (context.GetGameMode() == kGameModeCampaign && player->IsRoomOwner())
        m_services.progress->ResetStreak();

    // Counts local players still in the turn order; the eliminated player was marked removed in
    // Start, so he is not counted.
    uint32_t localsInOrder = 0;
    for (const SharedPtr<Player>* other = match.PlayersBegin(); other != match.PlayersEnd(); ++other)
        localsInOrder += (*other && (*other)->IsLocal() && !(*other)->IsRemoved()) ? 1 : 0;
    const bool over = IsDownToOnePlayer(match);
    // allLocalsOut means the last local player is gone while the match goes on; this case returns
    // before m_timer.Update() while the pause menu or a display change is pending.
    const bool allLocalsOut = localsInOrder == 0 && IsLocalHuman(player) && !over;
    if (allLocalsOut && (context.IsPauseMenuOpen() || match.IsDisplayChangePending()))
        return;

    m_timer.Update();
    // With a popup, the action waits until more than kPopupSeconds have passed; without one, it
    // goes on at once.
    if (m_popupShown && m_timer.GetElapsed() <= kPopupSeconds)
        return;
    if (context.GetSubState() != 0)
        return;

    const uint32_t removed = CountRemovedPlayers(match);
    if (m_popupShown)
        m_services.hud->HideEliminationPopup();
    // The place is the player count minus the removed count, this player included; with 4 players
    // the first out gets 4 − 1 = 3 and the third gets 4 − 3 = 1.
    if (m_wasInTurnOrder)
    {
        // The last player eliminated gets place 1.
        match.GetPlayer(eliminated)->SetPlace(static_cast<int32_t>(match.GetPlayerCount() - removed));
        context.CheckRankedStart();
    }

    bool wasCurrent = false;
    // When one player remains, the match-over event is queued at the top level (parent 0), not as
    // this action's child.
    if (over)
        GetSequencer()->Enqueue(SharedPtr<GameEvent>(new MatchOverEvent()), 0);
    else
    {
        // Only cause 0 changes tiles. A self-elimination empties his tiles; any other elimination
        // hands them and the bonuses to the eliminator, unless the game is already over.
        if (m_event.GetCause() == 0)
        {
            if (m_event.GetEliminatingPlayer() == eliminated)
                Neutralise();
            else if (!IsGameOver(match))
                HandOverBonuses();
        }
        // Read before Finish, so the turn can be passed afterwards when the eliminated player was
        // the one playing.
        wasCurrent = match.GetCurrentPlayer() == eliminated;
        // With no local player left, the in-progress post-game page opens while the others play
        // on.
        if (allLocalsOut)
        {
            MatchMenu& menu = context.GetApp()->GetMatchMenu();
            menu.SwitchPage(kPagePostGameInProgress);
            menu.Activate();
        }
    }
    if (m_event.GetCause() == 0)
        m_services.hud->RemovePlayerPanel(eliminated);
    Finish();
    // The end of the turn is requested after Finish, and only when the eliminated player held the
    // turn.
    if (wasCurrent)
        RequestEndTurn(context, false);
}

// Empties every tile the eliminated player owns, zeroes its active and total soldier counts on the
// HUD and rebuilds its view; with no grid it does nothing.
void EliminationAction::Neutralise()
{
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    const MapGrid* grid = match.GetMapGrid();
    if (grid == nullptr)
        return;
    const int32_t eliminated = static_cast<int32_t>(m_event.GetEliminatedPlayer());
    WorldView& view = GetWorldViewOf(context);
    for (uint32_t index = 0; index < grid->GetTileCount(); ++index)
    {
        Tile* tile = grid->TileByIndex(index);
        if (tile == nullptr || !tile->IsOwned() || tile->GetOwner() != eliminated)
            continue;
        tile->ClearContents();
        m_services.hud->SetTileActiveSoldiers(index, 0);
        m_services.hud->SetTileTotalSoldiers(index, 0);
        view.RebuildTile(*tile);
    }
}

// Moves the loser's tiles, taxis and credits to the eliminator, each only when its session switch
// is on. Taxis and credits need both players; tiles need only a grid. Each gain is measured after
// the setter runs: for example, 5 credits plus the loser's 7 sets 12 and reports 7.
void EliminationAction::HandOverBonuses()
{
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    const uint32_t eliminating = m_event.GetEliminatingPlayer();
    const uint32_t eliminated = m_event.GetEliminatedPlayer();
    context.GetListener()->OnEliminationCompleted(eliminating, eliminated);
    Player* winner = match.GetPlayer(eliminating);
    Player* loser = match.GetPlayer(eliminated);
    int32_t tiles = 0;
    int32_t credits = 0;
    int32_t taxis = 0;
    if (SessionProperties::GetEnableTilesEliminationBonus() && match.GetMapGrid() != nullptr)
    {
        const MapGrid& grid = *match.GetMapGrid();
        WorldView& view = GetWorldViewOf(context);
        for (uint32_t index = 0; index < grid.GetTileCount(); ++index)
        {
            Tile* tile = grid.TileByIndex(index);
            if (tile == nullptr || !tile->IsOwned() || tile->GetOwner() != static_cast<int32_t>(eliminated))
                continue;
            tile->SetOwner(static_cast<int32_t>(eliminating));
            ++tiles;
            view.RebuildTile(*tile);
        }
    }
    if (winner != nullptr && loser != nullptr)
    {
        if (SessionProperties::GetEnableTaxiesEliminationBonus())
        {
            const int32_t before = winner->GetTaxis();
            // The sum is widened to 64 bits before SetTaxis, so two large 32-bit counts are not
            // added in 32 bits.
            winner->SetTaxis(static_cast<int64_t>(before) + loser->GetTaxis());
            taxis = winner->GetTaxis() - before;
            loser->SetTaxisAvailable(0);
            loser->SetTaxis(0);
        }
        if (SessionProperties::GetEnableCreditsEliminationBonus())
        {
            const int32_t before = winner->GetCredits();
            winner->SetCredits(static_cast<int64_t>(before) + loser->GetCredits());
            credits = winner->GetCredits() - before;
            loser->SetCredits(0);
        }
    }
    // The HUD is told even when every bonus is off, with zeros.
    m_services.hud->SetEliminationBonus(tiles, credits, taxis);
}
