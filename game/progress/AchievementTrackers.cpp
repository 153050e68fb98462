#include "game/progress/AchievementTrackers.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/RuleQueries.h"
#include "game/match/turns/TileRangeSet.h"
#include "game/progress/MapUnlocks.h"
#include "game/progress/SteamPlayerProgress.h"

AchievementTracker::AchievementTracker(int32_t id, const AchievementMatch& match,
                                       SteamPlayerProgress& progress)
    : m_match(match), m_progress(progress), m_id(id)
{
}

bool AchievementTracker::IsOpen() const
{
    return !m_unlockedInMatch && !m_progress.IsAchievementUnlocked(m_id);
}

void AchievementTracker::Unlock()
{
    m_unlockedInMatch = true;
    m_progress.UnlockAchievement(m_id);
}

int32_t AchievementTracker::OwnerOf(uint32_t tile) const
{
    const MapGrid* grid = m_match.match != nullptr ? m_match.match->GetMapGrid() : nullptr;
    const Tile* t = grid != nullptr && tile < grid->GetTileCount() ? grid->TileByIndex(tile) : nullptr;
    return t != nullptr && t->IsOwned() ? t->GetOwner() : -1;
}

namespace
{

// 1: the local player wins having fought one opponent at a time: a move or
// shot at a second opponent while the first is still in the game ends it, and
// so does an elimination by someone else of anyone but the current target.
class OneAtATime final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnUnitsMoveOrdered(uint32_t source, uint32_t target, bool) override { Attack(source, target); }
    void OnShellFired(uint32_t source, uint32_t target) override { Attack(source, target); }
    void OnPlayerEliminated(uint32_t eliminator, uint32_t eliminated) override
    {
        if (!IsOpen() || eliminator == m_match.localPlayer)
            return;
        if (!(m_hasTarget && static_cast<int32_t>(eliminated) == m_target))
            m_eligible = false;
    }
    void OnMatchWon(uint32_t winner) override
    {
        if (IsLocalWin(winner) && m_eligible)
            Unlock();
    }

private:
    void Attack(uint32_t source, uint32_t target)
    {
        if (!IsOpen() || OwnerOf(source) != static_cast<int32_t>(m_match.localPlayer))
            return;
        const int32_t other = OwnerOf(target);
        if (other < 0 || other == static_cast<int32_t>(m_match.localPlayer))
            return;
        if (!m_hasTarget)
        {
            m_hasTarget = true;
            m_target = other;
            return;
        }
        if (other == m_target)
            return;
        const Player* current = m_match.match->GetPlayer(static_cast<uint32_t>(m_target));
        if (current == nullptr || current->IsRemoved())
            m_target = other;
        else
            m_eligible = false;
    }

    bool m_hasTarget = false;
    int32_t m_target = -1;
    bool m_eligible = true;
};

// 3: the local player completes the elimination of a player who still had
// credits, taxis and tiles.
class UseItWisely final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnEliminationCompleted(uint32_t eliminator, uint32_t eliminated) override
    {
        if (!IsOpen() || eliminator != m_match.localPlayer || m_match.match == nullptr)
            return;
        const Player* player = m_match.match->GetPlayer(eliminated);
        if (player == nullptr || player->GetCredits() <= 0 || player->GetTaxis() <= 0)
            return;
        const MapGrid* grid = m_match.match->GetMapGrid();
        for (uint32_t i = 0; grid != nullptr && i < grid->GetTileCount(); ++i)
            if (OwnerOf(i) == static_cast<int32_t>(eliminated))
            {
                Unlock();
                return;
            }
    }
};

// 4: the local player wins with at least nine titles.
class MovingThroughTheRanks final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnMatchWon(uint32_t winner) override
    {
        if (!IsLocalWin(winner))
            return;
        int32_t count = 0;
        for (int32_t title = 0; title < kTitleCount && count < 9; ++title)
            count += m_progress.IsTitleUnlocked(title) ? 1 : 0;
        if (count == 9)
            Unlock();
    }
};

// 5: the local player wins without ever ordering a carrier move.
class FearOfFlying final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnUnitsMoveOrdered(uint32_t source, uint32_t, bool byCarrier) override
    {
        if (IsOpen() && byCarrier && OwnerOf(source) == static_cast<int32_t>(m_match.localPlayer))
            m_carrierUsed = true;
    }
    void OnMatchWon(uint32_t winner) override
    {
        if (IsLocalWin(winner) && !m_carrierUsed)
            Unlock();
    }

private:
    bool m_carrierUsed = false;
};

// 8: in the local player's turn, an opponent's occupied tile other than the
// chain's first collapses in a chain a shell or a manual harvest started.
class LostInTheWave final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                         uint32_t currentPlayer) override
    {
        if (!IsOpen() || currentPlayer != m_match.localPlayer || tile == originTile || originType == 1)
            return;
        const int32_t owner = OwnerOf(tile);
        if (owner < 0 || owner == static_cast<int32_t>(m_match.localPlayer))
            return;
        const Tile* t = m_match.match->GetMapGrid()->TileByIndex(tile);
        if (t->GetTotalSoldiers() > 0 || t->HasHarvester() || t->HasBarrack() || t->HasCannon())
            Unlock();
    }
};

// 9: the local player wins with the most points on every campaign map.
class GlobalWarfare final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnMatchWon(uint32_t winner) override
    {
        if (IsLocalWin(winner) && static_cast<uint32_t>(SumLevelPoints(m_progress)) ==
                                      m_match.campaignMapCount * GetMaxLevelPoints())
            Unlock();
    }
};

// 10: the local player wins without ever letting its turn time run out.
class DaylightSaving final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnTurnTimeExpired(uint32_t player) override
    {
        if (player == m_match.localPlayer)
            m_expired = true;
    }
    void OnMatchWon(uint32_t winner) override
    {
        if (IsLocalWin(winner) && !m_expired)
            Unlock();
    }

private:
    bool m_expired = false;
};

// 11: at the start of the local player's turn, its loaded cannons cover the
// whole map (positions that are not present count as covered).
class GotItCovered final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnTurnStarted(uint32_t player) override
    {
        if (!IsOpen() || player != m_match.localPlayer || m_match.match == nullptr)
            return;
        const MapGrid* grid = m_match.match->GetMapGrid();
        if (grid == nullptr)
            return;
        const uint32_t count = grid->GetTileCount();
        Vector<bool> covered;
        covered.Resize(count);
        for (uint32_t i = 0; i < count; ++i)
            covered[i] = grid->TileByIndex(i)->GetState() != kTileStatePresent;
        for (uint32_t i = 0; i < count; ++i)
        {
            const Tile* tile = grid->TileByIndex(i);
            if (tile->GetState() != kTileStatePresent || OwnerOf(i) != static_cast<int32_t>(player) ||
                !tile->HasCannon() || tile->GetActiveShells() == 0)
                continue;
            OwnerPtr<TileRangeSet> reach = ReachableTiles(*m_match.match, tile, kRangeCannonRing);
            reach->ForEach(
                [&](uint32_t target, uint32_t)
                {
                    if (target < count)
                        covered[target] = true;
                });
        }
        for (uint32_t i = 0; i < count; ++i)
            if (!covered[i])
                return;
        Unlock();
    }
};

// 12: the local player wins on a snowy board.
class WinterSale final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnMatchWon(uint32_t winner) override
    {
        if (IsLocalWin(winner) && m_match.visualTheme == 1)
            Unlock();
    }
};

} // namespace

SharedPtr<AchievementTracker> CreateAchievementTracker(int32_t id, const AchievementMatch& match,
                                                       SteamPlayerProgress& progress)
{
    switch (id)
    {
    case 1:
        return SharedPtr<AchievementTracker>(new OneAtATime(id, match, progress));
    case 3:
        return SharedPtr<AchievementTracker>(new UseItWisely(id, match, progress));
    case 4:
        return SharedPtr<AchievementTracker>(new MovingThroughTheRanks(id, match, progress));
    case 5:
        return SharedPtr<AchievementTracker>(new FearOfFlying(id, match, progress));
    case 8:
        return SharedPtr<AchievementTracker>(new LostInTheWave(id, match, progress));
    case 9:
        return SharedPtr<AchievementTracker>(new GlobalWarfare(id, match, progress));
    case 10:
        return SharedPtr<AchievementTracker>(new DaylightSaving(id, match, progress));
    case 11:
        return SharedPtr<AchievementTracker>(new GotItCovered(id, match, progress));
    case 12:
        return SharedPtr<AchievementTracker>(new WinterSale(id, match, progress));
    default:
        // ManualOverride, FinanciallyIndependent, WithCannonYouCan and
        // IslandOfDoom have no tracker yet.
        return SharedPtr<AchievementTracker>();
    }
}

void AchievementTrackerSet::Add(int32_t id, const AchievementMatch& match, SteamPlayerProgress& progress)
{
    if (progress.IsAchievementUnlocked(id))
        return;
    const SharedPtr<AchievementTracker> tracker = CreateAchievementTracker(id, match, progress);
    if (tracker)
        m_trackers.PushBack(tracker);
}

AchievementTrackerSet::AchievementTrackerSet(const AchievementMatch& match, SteamPlayerProgress& progress)
{
    switch (match.gameMode)
    {
    case kGameModeTutorial:
        Add(4, match, progress);
        break;
    case kGameModeCampaign:
    {
        static const int32_t kBandAchievement[4] = {8, 5, 7, 6};
        Add(kBandAchievement[CampaignLevelBand(match.levelIndex)], match, progress);
        for (int32_t id : {9, 12, 4})
            Add(id, match, progress);
        break;
    }
    case kGameModeLocal:
        if (!match.aiCheck || match.othersAreStrongComputers)
        {
            for (int32_t id : {10, 3, 2, 11})
                Add(id, match, progress);
            if (match.playerCount == 4)
            {
                Add(1, match, progress);
                Add(0, match, progress);
            }
        }
        Add(12, match, progress);
        Add(4, match, progress);
        break;
    default:
        Add(12, match, progress);
        Add(4, match, progress);
        break;
    }
}

Vector<int32_t> AchievementTrackerSet::GetTrackedIds() const
{
    Vector<int32_t> ids;
    for (const SharedPtr<AchievementTracker>& tracker : m_trackers)
        ids.PushBack(tracker->GetId());
    return ids;
}

#define FORWARD(Call)                                                                                        \
    for (const SharedPtr<AchievementTracker>& tracker : m_trackers)                                          \
    tracker->Call

void AchievementTrackerSet::OnMatchWon(uint32_t winner)
{
    FORWARD(OnMatchWon(winner));
}
void AchievementTrackerSet::OnUnitsMoveOrdered(uint32_t source, uint32_t target, bool byCarrier)
{
    FORWARD(OnUnitsMoveOrdered(source, target, byCarrier));
}
void AchievementTrackerSet::OnShellFired(uint32_t source, uint32_t target)
{
    FORWARD(OnShellFired(source, target));
}
void AchievementTrackerSet::OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType,
                                            uint32_t currentPlayer)
{
    FORWARD(OnTileDestroyed(tile, originTile, originType, currentPlayer));
}
void AchievementTrackerSet::OnEliminationCompleted(uint32_t eliminator, uint32_t eliminated)
{
    FORWARD(OnEliminationCompleted(eliminator, eliminated));
}
void AchievementTrackerSet::OnTurnPrepared(uint32_t player)
{
    FORWARD(OnTurnPrepared(player));
}
void AchievementTrackerSet::OnTurnTimeExpired(uint32_t player)
{
    FORWARD(OnTurnTimeExpired(player));
}
void AchievementTrackerSet::OnTurnStarted(uint32_t player)
{
    FORWARD(OnTurnStarted(player));
}
void AchievementTrackerSet::OnHarvesterBuilt(uint32_t tile)
{
    FORWARD(OnHarvesterBuilt(tile));
}
void AchievementTrackerSet::OnPlayerEliminated(uint32_t eliminator, uint32_t eliminated)
{
    FORWARD(OnPlayerEliminated(eliminator, eliminated));
}
void AchievementTrackerSet::OnShellsBuilt(uint32_t tile)
{
    FORWARD(OnShellsBuilt(tile));
}
void AchievementTrackerSet::OnCannonBuilt(uint32_t tile)
{
    FORWARD(OnCannonBuilt(tile));
}

#undef FORWARD
