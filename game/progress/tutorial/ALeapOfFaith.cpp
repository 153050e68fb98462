/*
 * Tutorial script in which the human must take the opponents' isolated tiles using a limited
 * supply of carriers. At level start it sorts the owned tiles into human mainland, opponent
 * islands and opponent mainland, and sums the soldiers on the mainland tiles. Carrier move orders
 * then adjust the human mainland count. After each carrier move the script compares the carriers
 * left with the carriers still needed, and fails the level when there are too few. The script also
 * plans and plays the opponents' turns.
 */
#include "game/progress/tutorial/ALeapOfFaith.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/TutorialBoard.h"

namespace
{
constexpr uint32_t kMaskMove = 128;
constexpr int64_t kCarriersGiven = 3;
} // namespace

ALeapOfFaith::ALeapOfFaith(GameContext& context, OwnerPtr<TutorialHud> hud)
    : TutorialScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud))
{
}

bool ALeapOfFaith::IsIsland(uint32_t tile) const
{
    for (uint32_t island : m_islands)
        if (island == tile)
            return true;
    return false;
}

void ALeapOfFaith::HandleLevelStarted()
{
    ShowInfoPopup(PopupTime(), "ALeapOfFaith");
    const MapGrid& grid = Grid();
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        // Human tiles always count as mainland, even when isolated. Soldiers on opponent islands
        // are not added to either count.
        if (!IsPresent(tile) || !tile.IsOwned())
            continue;
        if (IsOwnedBy(tile, GetHuman()))
            m_humanMainland += static_cast<int32_t>(tile.GetTotalSoldiers());
        else if (IsTileIsolated(grid, tile))
            m_islands.PushBack(i);
        else
            m_opponentMainland += static_cast<int32_t>(tile.GetTotalSoldiers());
    }
    if (Player* human = Match().GetPlayer(GetHuman()))
        human->SetTaxis(kCarriersGiven);
    SetBuildMenuMask(kMaskMove);
}

void ALeapOfFaith::HandleContinue()
{
    // Acts only in the info state, so repeated continues are ignored.
    if (GetTaskState() != kStateInfo)
        return;
    ShowTask("Label_TaskActionMoveWalkersWithCarrierTitle",
             "Label_TaskActionMoveWalkersWithCarrierHowToTitle",
             "Label_TaskActionMoveWalkersWithCarrierHowToSteps");
    SetTaskState(kStateRunning);
}

void ALeapOfFaith::ShowTaskInfo()
{
    RepeatInfoPopup("ALeapOfFaith");
}

bool ALeapOfFaith::CheckMoveOrder(uint32_t source, uint32_t target, bool byCarrier)
{
    // The count is changed when the order is given, by the player's current move count. Example: 5
    // walkers carried from the mainland to an island take m_humanMainland from 12 to 7. Moves
    // between two islands, or between two mainland tiles, change nothing.
    if (byCarrier && !m_islands.IsEmpty())
    {
        const Player* human = Match().GetPlayer(GetHuman());
        const int32_t walkers = human != nullptr ? static_cast<int32_t>(human->GetMoveCount()) : 0;
        if (IsIsland(source) && !IsIsland(target))
            m_humanMainland += walkers;
        else if (!IsIsland(source) && IsIsland(target))
            m_humanMainland -= walkers;
    }
    return IsRunning();
}

bool ALeapOfFaith::HandleUnitsMoved(uint32_t, uint32_t, bool byCarrier)
{
    if (!IsRunning())
        return false;
    // A finish is scheduled whenever the standings report opponentLeft as false.
    if (!GetStandings().opponentLeft)
        ScheduleFinish();
    if (!IsRunning() || !byCarrier)
        return IsRunning();
    // One carrier is needed for each island still held by someone other than the human. One more
    // is needed when the human's mainland walkers are fewer than the opponents'. Example: two such
    // islands and 4 walkers against 6 need 3 carriers, so 2 carriers left fails the level.
    uint32_t needed = 0;
    for (uint32_t island : m_islands)
    {
        const Tile* tile = Grid().TileByIndex(island);
        if (tile != nullptr && tile->IsOwned() && !IsOwnedBy(*tile, GetHuman()))
            ++needed;
    }
    // Compared as the counts of walkers they are: a mainland count pushed
    // below zero by carrier moves counts as none.
    const uint32_t human = m_humanMainland > 0 ? static_cast<uint32_t>(m_humanMainland) : 0;
    const uint32_t opponents = m_opponentMainland > 0 ? static_cast<uint32_t>(m_opponentMainland) : 0;
    if (human < opponents)
        ++needed;
    const Player* player = Match().GetPlayer(GetHuman());
    const int32_t taxis = player != nullptr ? player->GetTaxis() : 0;
    if (taxis < static_cast<int32_t>(needed))
    {
        FailLevel(TaskTime(), "Label_FailPopupMoreEnemyIslandsThanCarriersLeftText");
        SetTaskState(kStateFailed);
        return false;
    }
    return true;
}

void ALeapOfFaith::HandleMatchOver(uint32_t)
{
    if (IsRunning())
        ScheduleFinish();
}

void ALeapOfFaith::HandleFailPopupClosed()
{
    // Failing always restarts the level.
    GetTutorialGameContext().RestartLevel();
}

void ALeapOfFaith::HandleEndTurnPressed()
{
    EndPlayerTurn();
}

void ALeapOfFaith::HandleTurnStarted(uint32_t player)
{
    // Human turns are left to the person.
    if (!IsOpponent(player))
        return;
    Vector<AiAction> turn = PlanOpponentTurn(player, kPlanAttack | kPlanExpand | kPlanRegroup);
    PlayOpponentTurn(player, turn);
}
