/*
 * Scripts the lesson in which the person must build a cannon inside the cannon ring of an isolated
 * enemy tile. HandleLevelStarted finds that tile and its range once. HandleCannonBuilt finishes
 * the task when one of the person's cannons goes up inside the range. Harvests and shell landings
 * fail the level when the person is eliminated or when no present tile in the range is still
 * connected to the person. On opponent turns the enemy tile fires one shell while it has active
 * shells.
 */
#include "game/progress/tutorial/BuildCannon.h"

#include "Core/Random.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/RuleQueries.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/SoldierTable.h"
#include "game/progress/tutorial/TutorialBoard.h"

BuildCannon::BuildCannon(GameContext& context, OwnerPtr<TutorialHud> hud)
    : LessonScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                   LessonTask{"BuildCannon", 955, "Label_TaskBuildCannonText",
                              "Label_TaskBuildCannonHowToTitle", "Label_TaskBuildCannonHowToSteps"})
{
}

void BuildCannon::HandleLevelStarted()
{
    const MapGrid& grid = Grid();
    // The scan stops at the first present, isolated tile owned by someone other than the person.
    // If none is found, both members stay empty, and the first harvest check then fails the level.
    for (uint32_t i = 0; i < grid.GetTileCount() && m_enemyTile == nullptr; ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        if (IsPresent(tile) && tile.IsOwned() && !IsOwnedBy(tile, GetHuman()) && IsTileIsolated(grid, tile))
            m_enemyTile = &tile;
    }
    if (m_enemyTile != nullptr)
        m_enemyRange = ReachableTiles(Match(), m_enemyTile, kRangeCannonRing);
    // The base call comes after the search and shows the info page and the mask.
    LessonScript::HandleLevelStarted();
}

bool BuildCannon::HandleCannonBuilt(uint32_t tile)
{
    if (!IsRunning())
        return false;
    // Cannons that are not on the person's tiles do not count, but play goes on.
    if (!IsHumanTile(Grid().TileByIndex(tile)))
        return true;
    if (m_enemyRange && m_enemyRange->Contains(tile))
    {
        ScheduleFinish();
        // Answers false after scheduling the finish, just as it does when the task is no longer
        // running.
        return false;
    }
    return true;
}

bool BuildCannon::HandleManualHarvest(uint32_t)
{
    if (!IsRunning())
        return false;
    // Elimination is checked before reachability, so a lost match shows the lost-match label and
    // not the range label.
    if (GetStandings().humanEliminated)
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        SetTaskState(kStateFailed);
        return false;
    }
    bool reachable = false;
    if (m_enemyRange)
    {
        const MapGrid& grid = Grid();
        // One present tile in the range that is still connected to the person is enough to keep
        // the task open.
        m_enemyRange->ForEach(
            [&](uint32_t index, uint32_t)
            {
                const Tile* tile = grid.TileByIndex(index);
                if (!reachable && tile != nullptr && IsPresent(*tile) &&
                    IsConnectedToPlayer(grid, GetHuman(), *tile))
                    reachable = true;
            });
    }
    if (reachable)
        return true;
    FailLevel(TaskTime(), "Label_FailPopupCannotBuildCannonInRangeOfEnemyTileText");
    SetTaskState(kStateFailed);
    return false;
}

bool BuildCannon::HandleShellLanded(uint32_t source, uint32_t)
{
    return HandleManualHarvest(OwnerOf(source));
}

void BuildCannon::HandleMatchOver(uint32_t winner)
{
    if (IsRunning() && winner != GetHuman())
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        SetTaskState(kStateFailed);
    }
}

void BuildCannon::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    Vector<AiAction> turn;
    // With no enemy tile, no range, or no active shells, an empty turn is still played so the
    // opponent's turn passes.
    if (m_enemyTile != nullptr && m_enemyRange && m_enemyTile->GetActiveShells() > 0)
    {
        // The person's first tile in range, else a random free one.
        const MapGrid& grid = Grid();
        bool found = false;
        uint32_t target = 0;
        Vector<uint32_t> unowned;
        m_enemyRange->ForEach(
            [&](uint32_t index, uint32_t)
            {
                const Tile* tile = grid.TileByIndex(index);
                if (found || tile == nullptr || !IsPresent(*tile))
                    return;
                // An opponent-owned tile sets target without stopping the scan, so it is
                // overwritten later by a person's tile or by the fallback below.
                if (tile->IsOwned())
                {
                    target = index;
                    found = IsOwnedBy(*tile, GetHuman());
                }
                else
                    unowned.PushBack(index);
            });
        // With neither a person's tile nor an unowned tile in range, the target falls back to 0.
        if (!found)
            target = unowned.IsEmpty()
                         ? 0
                         : unowned[static_cast<size_t>(RandomInt(0, static_cast<int>(unowned.Size()) - 1))];
        SoldierTable table(grid);
        OpponentPlanner planner(Match(), table);
        planner.TryAdd(turn, AiActionType::UseShells, 1, m_enemyTile->GetIndex(), target);
    }
    PlayOpponentTurn(player, turn);
}
