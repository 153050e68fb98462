/*
 * Answers battle, score and elimination questions by scanning the match's map grid and its player
 * slots. CheckEliminations drives the only writing path. It orders the players with
 * OrderPlayersForEliminationCheck, then calls CheckPlayerElimination on each one until
 * IsMatchDecided holds. CheckPlayerElimination relies on IsPlayerEliminated's tile scan, and on
 * success it sets the player's flag and hands an EliminationEvent either to the action's computer
 * turn or to the current player's sequencer.
 */
#include "game/match/turns/Eliminations.h"

#include "Core/Sort.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/events/Action.h"
#include "game/match/events/EliminationEvent.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

namespace
{
constexpr uint32_t kTaxiScore = 50;
constexpr uint32_t kTileScore = 2;
constexpr int32_t kCauseBeaten = 0;

bool HoldsSomething(const Tile& tile)
{
    return tile.HasCannon() || tile.HasBarrack() || tile.HasHarvester() || tile.GetTotalSoldiers() > 0;
}

// Negative taxis or credits add 0 to a score instead of wrapping to a huge unsigned value.
uint32_t Positive(int32_t value)
{
    return value > 0 ? static_cast<uint32_t>(value) : 0;
}
} // namespace

// Example: 7 attackers against 4 defenders give {3, 0, kAttackersWin}; 4 against 7 give {0, 3,
// kDefendersHold}; 5 against 5 give {0, 0, kBothWipedOut}.
BattleResult ResolveBattle(uint32_t attackers, uint32_t defenders)
{
    if (attackers > defenders)
        return {attackers - defenders, 0, kAttackersWin};
    if (attackers < defenders)
        return {0, defenders - attackers, kDefendersHold};
    return {0, 0, kBothWipedOut};
}

uint32_t CountOwnedTiles(const MatchFacade& match, const Player& player)
{
    const MapGrid* grid = match.GetMapGrid();
    if (grid == nullptr)
        return 0;
    uint32_t count = 0;
    for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
    {
        const Tile* tile = grid->TileByIndex(i);
        if (tile->IsOwned() && tile->GetOwner() == player.GetId())
            ++count;
    }
    return count;
}

// Example: 2 taxis, 120 credits and 10 tiles give 100 + 120 + 20 = 240; with -30 credits instead,
// the credits add 0 and the score is 120. Each call rescans the whole grid through
// CountOwnedTiles.
uint32_t PlayerScore(const MatchFacade& match, const Player& player)
{
    return kTaxiScore * Positive(player.GetTaxis()) + Positive(player.GetCredits()) +
           kTileScore * CountOwnedTiles(match, player);
}

bool ComparePlayerScores(const MatchFacade& match, const Player& a, const Player& b)
{
    return PlayerScore(match, a) < PlayerScore(match, b);
}

bool IsPlayerEliminated(const MatchFacade& match, uint32_t playerIndex)
{
    const Player* player = match.GetPlayer(playerIndex);
    if (player == nullptr || player->IsEliminated())
        return true;
    const MapGrid* grid = match.GetMapGrid();
    if (grid == nullptr)
        return true;
    // Returns at the first owned tile that holds something, so a single soldier or building
    // anywhere keeps the player in.
    for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
    {
        const Tile* tile = grid->TileByIndex(i);
        if (tile->IsOwned() && tile->GetOwner() == player->GetId() && HoldsSomething(*tile))
            return false;
    }
    return true;
}

uint32_t CountPlayersAlive(const MatchFacade& match)
{
    const uint32_t playerCount = match.GetPlayerCount();
    // One flag per player index, filled in a single pass over the grid rather than one scan per
    // player as IsPlayerEliminated does.
    Vector<uint8_t> holds;
    holds.Resize(playerCount);
    for (uint32_t i = 0; i < playerCount; ++i)
        holds[i] = 0;
    if (const MapGrid* grid = match.GetMapGrid())
    {
        for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
        {
            const Tile* tile = grid->TileByIndex(i);
            // A tile whose owner is no player of this match (level data may
            // name more seats than the room filled) counts for no one.
            const uint32_t owner = static_cast<uint32_t>(tile->GetOwner());
            if (tile->IsOwned() && owner < playerCount && HoldsSomething(*tile))
                holds[owner] = 1;
        }
    }
    uint32_t alive = 0;
    for (uint32_t i = 0; i < playerCount; ++i)
    {
        const Player* player = match.GetPlayer(i);
        if (player != nullptr && holds[i] != 0 && !player->IsEliminated())
            ++alive;
    }
    return alive;
}

bool IsGameOver(const MatchFacade& match)
{
    return CountPlayersAlive(match) < 2;
}

// Reads flags only, while IsGameOver reads the board. Example: if one of two players has lost
// every holding but his flag is not yet set, IsGameOver is true and this is false until
// CheckEliminations flags him.
bool IsMatchDecided(const MatchFacade& match)
{
    uint32_t standing = 0;
    for (const SharedPtr<Player>* slot = match.PlayersBegin(); slot != match.PlayersEnd(); ++slot)
    {
        if (*slot && !(*slot)->IsEliminated())
            ++standing;
    }
    return standing < 2;
}

Vector<SharedPtr<Player>> OrderPlayersForEliminationCheck(const MatchFacade& match, uint32_t currentPlayer)
{
    Vector<SharedPtr<Player>> order;
    // Empty slots are skipped, and the current player is held apart so the sort never moves him.
    // If no slot carries his id, the result holds only the others.
    SharedPtr<Player> current;
    for (const SharedPtr<Player>* slot = match.PlayersBegin(); slot != match.PlayersEnd(); ++slot)
    {
        if (!*slot)
            continue;
        if (static_cast<uint32_t>((*slot)->GetId()) == currentPlayer)
            current = *slot;
        else
            order.PushBack(*slot);
    }
    // At most three others: the engine's sort finishes them by insertion,
    // which keeps equal scores in player order.
    Sort(order.Begin(), order.End(),
         [&match](const SharedPtr<Player>& a, const SharedPtr<Player>& b)
         { return ComparePlayerScores(match, *a, *b); });
    if (current)
        order.PushBack(current);
    return order;
}

void CheckEliminations(GameContext& context, Action* action)
{
    MatchFacade* match = context.GetMatch();
    if (match == nullptr)
        return;
    const Vector<SharedPtr<Player>> order =
        OrderPlayersForEliminationCheck(*match, match->GetCurrentPlayer());
    for (const SharedPtr<Player>& player : order)
    {
        // Tested before each player, so an exchange that empties both of two players flags the
        // first-ordered one, then stops before the current player at the end is checked.
        if (IsMatchDecided(*match))
            return;
        CheckPlayerElimination(context, *player, action);
    }
}

bool CheckPlayerElimination(GameContext& context, Player& player, Action* action)
{
    MatchFacade* match = context.GetMatch();
    if (match == nullptr || player.IsEliminated() ||
        !IsPlayerEliminated(*match, static_cast<uint32_t>(player.GetId())))
        return false;
    // The flag is set before the event is queued, so a repeated check skips him at the
    // IsEliminated test even while his event is still pending.
    player.SetEliminated(true);
    const uint32_t current = match->GetCurrentPlayer();
    const SharedPtr<GameEvent> event(
        new EliminationEvent(current, static_cast<uint32_t>(player.GetId()), kCauseBeaten));
    // The event goes to one destination, never both. With a null action or a refused child it
    // falls through to the sequencer, and true is returned even when there is no sequencer.
    if (action != nullptr && action->AddChildToComputerTurn(event))
        return true;
    if (ActionSequencerSet* sequencers = context.GetSequencers())
        sequencers->AddEvent(current, event, false);
    return true;
}

// Keeps overwriting, so the last non-null, non-removed slot decides. Example: with ids 0 to 3 and
// only player 2 left in the turn order, it returns 2.
uint32_t FindWinner(const MatchFacade& match)
{
    uint32_t winner = 0;
    for (const SharedPtr<Player>* slot = match.PlayersBegin(); slot != match.PlayersEnd(); ++slot)
    {
        if (*slot && !(*slot)->IsRemoved())
            winner = static_cast<uint32_t>((*slot)->GetId());
    }
    return winner;
}
