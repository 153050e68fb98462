/*
 * Scripts the lesson in which the opponent builds a harvester, a cannon and shells on tile 104 and
 * then fires them at the person. HandleTurnStarted steps m_opponentTurn through scripted turns 0
 * to 5, leaves turns 1 and 3 to the planner, and plans every turn from 6 on. Turn 5 asks
 * ChooseShellTarget where to shoot. Harvests and shell landings only continue play while the task
 * runs and CheckStandings passes. The match result is left to CheckWinner.
 */
#include "game/progress/tutorial/BuildAmmo.h"

#include "Core/Random.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/RuleQueries.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/SoldierTable.h"
#include "game/progress/tutorial/TutorialBoard.h"

namespace
{
// The opponent's cannon tile and the tiles that gather on it.
constexpr uint32_t kCannonTile = 104;
constexpr uint32_t kHarvesterTile = 102;
} // namespace

// The LessonTask names the info page "BuildAmmo" and gives the build-menu mask that LessonScript
// applies when the level starts.
BuildAmmo::BuildAmmo(GameContext& context, OwnerPtr<TutorialHud> hud)
    : LessonScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                   LessonTask{"BuildAmmo", 959, "Label_TaskBuildAmmoText", "Label_TaskBuildAmmoHowToTitle",
                              "Label_TaskBuildAmmoHowToSteps"})
{
}

bool BuildAmmo::HandleManualHarvest(uint32_t)
{
    return IsRunning() && CheckStandings();
}

bool BuildAmmo::HandleShellLanded(uint32_t source, uint32_t)
{
    // The owner found here is not read, because HandleManualHarvest ignores its argument.
    return HandleManualHarvest(OwnerOf(source));
}

void BuildAmmo::HandleMatchOver(uint32_t winner)
{
    CheckWinner(winner);
}

// Looks at the present tiles in the cannon ring of tile 104. The first of the person's tiles with
// one layer wins outright. Failing that, the person's tile with the most walkers wins; ties keep
// the earlier tile, and zero walkers never win. Failing both, a random tile is drawn from the
// person's tiles and the unowned ones. With no candidates the result is 0. Example: person tiles
// with 2 layers holding 3 and 5 walkers give the second tile.
uint32_t BuildAmmo::ChooseShellTarget() const
{
    const MapGrid& grid = Grid();
    const OwnerPtr<TileRangeSet> range =
        ReachableTiles(Match(), grid.TileByIndex(kCannonTile), kRangeCannonRing);
    Vector<uint32_t> candidates;
    bool oneLayer = false;
    bool strongest = false;
    uint32_t target = 0;
    uint32_t mostWalkers = 0;
    if (range)
        range->ForEach(
            [&](uint32_t index, uint32_t)
            {
                const Tile* tile = grid.TileByIndex(index);
                // Once a one-layer tile is found, the remaining tiles are skipped, so ForEach
                // order decides between several of them.
                if (oneLayer || tile == nullptr || !IsPresent(*tile))
                    return;
                if (IsOwnedBy(*tile, GetHuman()))
                {
                    candidates.PushBack(index);
                    if (tile->GetLayers() == 1)
                    {
                        target = index;
                        oneLayer = true;
                    }
                    else if (tile->GetTotalSoldiers() > mostWalkers)
                    {
                        mostWalkers = tile->GetTotalSoldiers();
                        target = index;
                        strongest = true;
                    }
                }
                else if (!tile->IsOwned())
                    candidates.PushBack(index);
            });
    // This also covers the case where the person's tiles all have several layers and no walkers:
    // strongest stays false, so the random pick below is used.
    if (oneLayer || strongest || candidates.IsEmpty())
        return target;
    return candidates[static_cast<size_t>(RandomInt(0, static_cast<int>(candidates.Size()) - 1))];
}

void BuildAmmo::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    Vector<AiAction> turn;
    // Each case builds a fresh table from the current grid, so the counts in it start from this
    // turn's board.
    SoldierTable table(Grid());
    OpponentPlanner planner(Match(), table);
    // Turns 1 and 3 (and 6 onward) come from the planner; 3 falls through to default.
    switch (m_opponentTurn)
    {
    case 0:
    {
        planner.TryAdd(turn, AiActionType::BuildHarvester, 0, kHarvesterTile);
        // One table for the three moves: the walkers gather on the cannon
        // tile only as far as it has room.
        for (uint32_t from : {101u, 102u, 103u})
            planner.TryMoveAll(turn, from, kCannonTile);
        break;
    }
    case 2:
        planner.TryAdd(turn, AiActionType::BuildCannon, 0, kCannonTile);
        break;
    case 4:
        planner.TryAdd(turn, AiActionType::BuildShells, 1, kCannonTile);
        break;
    case 5:
        planner.TryAdd(turn, AiActionType::UseShells, 1, kCannonTile, ChooseShellTarget());
        break;
    case 1:
        turn = planner.PlanTurn(player, kPlanRegroup | kPlanRegroupCarefully);
        break;
    default:
        turn = planner.PlanTurn(player, kPlanRegroup);
        break;
    }
    // The counter stops at 6, so every later turn takes the default plan and the counter never
    // grows without bound.
    if (m_opponentTurn < 6)
        ++m_opponentTurn;
    PlayOpponentTurn(player, turn);
}
