/*
 * Turns match events into achievement unlocks. AchievementTrackerSet picks trackers according to
 * the match's game mode, skipping achievements the progress already holds, and forwards every
 * event to each tracker in the order they were added. Each tracker overrides the events it needs,
 * keeps its own per-match flags, and calls Unlock, which records the unlock in SteamPlayerProgress
 * and closes the tracker for the rest of the match. Win-based trackers clear an eligibility flag
 * on a disqualifying event and check it in OnMatchWon; the others unlock as soon as one event or
 * turn start meets their condition. Board state is read through the match pointer at the time of
 * each event.
 */
#include "game/progress/AchievementTrackers.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/turns/BattleResult.h"
#include "game/match/turns/Eliminations.h"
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
    // A tracker closes either after its own Unlock in this match or when the progress already
    // shows the achievement.
    return !m_unlockedInMatch && !m_progress.IsAchievementUnlocked(m_id);
}

void AchievementTracker::Unlock()
{
    // The local flag is set first, so IsOpen turns false for every later event in this match.
    m_unlockedInMatch = true;
    m_progress.UnlockAchievement(m_id);
}

int32_t AchievementTracker::OwnerOf(uint32_t tile) const
{
    // Returns -1 for a missing match or grid, an index past the tile count, or an unowned tile;
    // callers use -1 as "no owner".
    const MapGrid* grid = m_match.match != nullptr ? m_match.match->GetMapGrid() : nullptr;
    const Tile* t = grid != nullptr && tile < grid->GetTileCount() ? grid->TileByIndex(tile) : nullptr;
    return t != nullptr && t->IsOwned() ? t->GetOwner() : -1;
}

namespace
{

// The outcome of an attack from source on target: the attacker's movers
// against the target's soldiers.
uint32_t AttackOutcome(const MatchFacade& match, uint32_t source, uint32_t target)
{
    // Nothing here is null-checked: the match must have a grid, and both indices must be valid
    // tiles. An unowned source attacks with 0 movers.
    const MapGrid* grid = match.GetMapGrid();
    const Tile* from = grid->TileByIndex(source);
    const Tile* to = grid->TileByIndex(target);
    const Player* attacker =
        from->IsOwned() ? match.GetPlayer(static_cast<uint32_t>(from->GetOwner())) : nullptr;
    return ResolveBattle(attacker != nullptr ? attacker->GetMoveCount() : 0, to->GetTotalSoldiers()).outcome;
}

bool Taken(uint32_t outcome)
{
    // Both outcomes count as the target tile falling to the attack.
    return outcome == kAttackersWin || outcome == kBothWipedOut;
}

// 0: the local player wins having manually harvested one of its harvester
// tiles, without losing one in any other way, taking one back from an attack,
// or ending a turn without a harvester.
class ManualOverride final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType, uint32_t) override
    {
        if (!IsOpen() || !LocalHarvester(tile))
            return;
        // Only origin type 37 on the harvester tile itself counts as done; any other loss of a
        // local harvester disqualifies the run for good.
        if (originType == 37 && originTile == tile)
            m_harvestDone = true;
        else
            m_eligible = false;
    }
    void OnUnitsMoveOrdered(uint32_t source, uint32_t target, bool) override
    {
        // Only another player's attack on a local harvester matters, and it disqualifies only when
        // the predicted outcome takes the tile.
        if (!IsOpen() || OwnerOf(source) == Local() || !LocalHarvester(target))
            return;
        if (Taken(AttackOutcome(*m_match.match, source, target)))
            m_eligible = false;
    }
    void OnTurnStarted(uint32_t player) override
    {
        if (!IsOpen())
            return;
        if (player == m_match.localPlayer)
        {
            // Each local turn start re-scans the whole board, so m_noHarvester is true only when
            // the local player begins its turn with no harvester.
            m_noHarvester = true;
            const MapGrid* grid = m_match.match->GetMapGrid();
            for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
                if (LocalHarvester(i))
                    m_noHarvester = false;
        }
        else if (m_noHarvester)
            m_eligible = false;
    }
    void OnHarvesterBuilt(uint32_t tile) override
    {
        // Building a harvester during the local turn lifts the flag before the turn passes on.
        if (IsOpen() && m_noHarvester && LocalHarvester(tile))
            m_noHarvester = false;
    }
    void OnMatchWon(uint32_t winner) override
    {
        if (IsLocalWin(winner) && m_harvestDone && m_eligible)
            Unlock();
    }

private:
    int32_t Local() const { return static_cast<int32_t>(m_match.localPlayer); }
    bool LocalHarvester(uint32_t tile) const
    {
        // The OwnerOf check comes first; it returns -1 when the match or grid is missing, which
        // keeps TileByIndex from being reached in that case.
        return OwnerOf(tile) == Local() && m_match.match->GetMapGrid()->TileByIndex(tile)->HasHarvester();
    }

    bool m_harvestDone = false;
    bool m_eligible = true;
    bool m_noHarvester = false;
};

// 2: the local player wins without the turn income ever changing through a
// collapse, on a board that did not start below the two highest income
// thresholds.
class FinanciallyIndependent final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnTurnPrepared(uint32_t player) override
    {
        // This runs on every local turn, so both the starting income and m_startedLow are re-taken
        // each turn.
        if (!IsOpen() || player != m_match.localPlayer || SessionProperties::GetLoaded() == nullptr)
            return;
        const uint32_t present = m_match.match->GetMapGrid()->CountPresentTiles();
        m_startIncome = TurnIncome(present);
        const Vector<int32_t>& pairs = SessionProperties::GetTurnIncomePairs();
        uint32_t above = 0;
        // The pairs are flat (minimum, value) entries. Counting from the last pair down, each
        // minimum above the present count adds one. With minimums 10, 20, 30 and 15 present tiles:
        // 30 and 20 count, 10 stops the loop, above is 2, and the board started low.
        for (uint32_t pair = static_cast<uint32_t>(pairs.Size() / 2); pair > 0; --pair)
        {
            const int32_t minimum = pairs[(pair - 1) * 2];
            if (minimum < 0 || static_cast<uint32_t>(minimum) <= present)
                break;
            ++above;
        }
        m_startedLow = above >= 2;
    }
    void OnTileDestroyed(uint32_t, uint32_t, int32_t, uint32_t) override
    {
        if (!IsOpen() || SessionProperties::GetLoaded() == nullptr)
            return;
        const uint32_t present = m_match.match->GetMapGrid()->CountPresentTiles();
        // The income is taken for one tile fewer than present, clamped at 0. Any mismatch with the
        // turn's starting income disqualifies, and on a low start every collapse does.
        if (m_startedLow || TurnIncome(present > 0 ? present - 1 : 0) != m_startIncome)
            m_eligible = false;
    }
    void OnMatchWon(uint32_t winner) override
    {
        if (IsLocalWin(winner) && m_eligible)
            Unlock();
    }

private:
    int32_t m_startIncome = 0;
    bool m_startedLow = false;
    bool m_eligible = true;
};

// 6: the local player fires a loaded cannon taken from an opponent at that
// opponent. Each tile keeps who its cannon was taken from and its state:
// 0 none, 1 the local player's, 2 an opponent's without shells, 3 with
// shells, 4 taken without shells, 5 taken with shells.
class WithCannonYouCan final : public AchievementTracker
{
public:
    WithCannonYouCan(int32_t id, const AchievementMatch& match, SteamPlayerProgress& progress)
        : AchievementTracker(id, match, progress)
    {
        const MapGrid* grid = match.match != nullptr ? match.match->GetMapGrid() : nullptr;
        // The records are sized once from the board at construction; with no match or grid the
        // size is 0, and the bound checks below turn every event into a no-op.
        m_records.Resize(grid != nullptr ? grid->GetTileCount() : 0);
    }

    void OnTurnPrepared(uint32_t) override
    {
        // This runs only once, on the first prepared turn of any player, recording the cannons
        // already standing at the start.
        if (!IsOpen() || m_prepared)
            return;
        m_prepared = true;
        for (uint32_t i = 0; i < m_records.Size(); ++i)
        {
            const Tile* tile = TileAt(i);
            if (!tile->IsOwned() || !tile->HasCannon())
                continue;
            m_records[i].state = OwnerOf(i) == Local() ? 1 : (tile->GetTotalShells() > 0 ? 3 : 2);
        }
    }
    void OnCannonBuilt(uint32_t tile) override
    {
        // A new cannon is state 1 when it is local; otherwise it is an opponent's without shells
        // (2).
        if (IsOpen() && tile < m_records.Size())
            m_records[tile].state = OwnerOf(tile) == Local() ? 1 : 2;
    }
    void OnShellsBuilt(uint32_t tile) override
    {
        // Shells make an opponent's cannon loaded (3); local cannons keep state 1.
        if (IsOpen() && tile < m_records.Size() && OwnerOf(tile) != Local() && m_records[tile].state != 1)
            m_records[tile].state = 3;
    }
    void OnTileDestroyed(uint32_t tile, uint32_t, int32_t, uint32_t) override
    {
        // A destroyed tile forgets its cannon history.
        if (IsOpen() && tile < m_records.Size())
            m_records[tile].state = 0;
    }
    void OnUnitsMoveOrdered(uint32_t source, uint32_t target, bool) override
    {
        if (!IsOpen() || source >= m_records.Size() || target >= m_records.Size())
            return;
        Record& record = m_records[target];
        const int32_t targetOwner = OwnerOf(target);
        // Capture: a local attack predicted to take an opponent's cannon tile marks it taken (4 or
        // 5, by shells) and records the victim in player.
        if (OwnerOf(source) == Local() && targetOwner >= 0 && targetOwner != Local() &&
            TileAt(target)->HasCannon() && record.state != 1 &&
            Taken(AttackOutcome(*m_match.match, source, target)))
        {
            record.state = TileAt(target)->GetTotalShells() > 0 ? 5 : 4;
            record.player = targetOwner;
        }
        else if (targetOwner == Local() && OwnerOf(source) != Local() &&
                 (record.state == 4 || record.state == 5) &&
                 Taken(AttackOutcome(*m_match.match, source, target)))
        {
            record.state = record.state == 5 ? 3 : 2;
            record.player = Local();
        }
    }
    void OnShellFired(uint32_t source, uint32_t target) override
    {
        if (!IsOpen() || source >= m_records.Size())
            return;
        Record& record = m_records[source];
        const int32_t targetOwner = OwnerOf(target);
        // The unlock needs a loaded captured cannon (state 5) fired by the local player at a tile
        // still owned by the player it was taken from.
        if (OwnerOf(source) == Local() && targetOwner >= 0 && targetOwner != Local() && record.state == 5 &&
            targetOwner == record.player)
        {
            Unlock();
            return;
        }
        // When the tile reports exactly one shell, a loaded state falls to its unloaded partner: 3
        // becomes 2, and 5 becomes 4.
        if (TileAt(source)->GetTotalShells() == 1)
        {
            if (record.state == 3)
                record.state = 2;
            else if (record.state == 5)
                record.state = 4;
        }
    }

private:
    struct Record
    {
        int32_t player = 0;
        int32_t state = 0;
    };

    int32_t Local() const { return static_cast<int32_t>(m_match.localPlayer); }
    const Tile* TileAt(uint32_t index) const { return m_match.match->GetMapGrid()->TileByIndex(index); }

    Vector<Record> m_records;
    bool m_prepared = false;
};

// 7: the local player builds a harvester, in the same turn, on an island tile
// it has attacked.
class IslandOfDoom final : public AchievementTracker
{
public:
    using AchievementTracker::AchievementTracker;

    void OnUnitsMoveOrdered(uint32_t source, uint32_t target, bool) override
    {
        // Only local attacks on tiles that are not local are considered.
        if (!IsOpen() || OwnerOf(source) != Local() || OwnerOf(target) == Local())
            return;
        // Unowned targets skip the battle prediction; owned ones must be predicted taken.
        if (OwnerOf(target) >= 0 && !Taken(AttackOutcome(*m_match.match, source, target)))
            return;
        // A tile can be added more than once; duplicates make no difference to the match check in
        // OnHarvesterBuilt.
        if (IsIsland(target))
            m_candidates.PushBack(target);
    }
    // The candidates are cleared at every turn start, of any player, so attack and harvester must
    // fall in the same turn.
    void OnTurnStarted(uint32_t) override { m_candidates.Clear(); }
    void OnHarvesterBuilt(uint32_t tile) override
    {
        if (!IsOpen())
            return;
        for (uint32_t candidate : m_candidates)
            if (candidate == tile)
            {
                Unlock();
                return;
            }
    }

private:
    int32_t Local() const { return static_cast<int32_t>(m_match.localPlayer); }

    static bool Present(const Tile* tile) { return tile != nullptr && tile->GetState() == kTileStatePresent; }

    // T is an island when each present neighbour N (direction d) stands out
    // alone: N's neighbours in directions d - 1, d and d + 1 are off the map
    // or gone, and N has fewer than 3 layers; and of those neighbours at
    // least 2 exist, none has a harvester or is the local player's, one is
    // an opponent's with soldiers, a barrack or a cannon, and no owned one is
    // higher than T.
    bool IsIsland(uint32_t index) const
    {
        const MapGrid* grid = m_match.match->GetMapGrid();
        const Tile* island = grid->TileByIndex(index);
        uint32_t collected = 0;
        bool occupiedOpponent = false;
        for (uint32_t d = 0; d < 6; ++d)
        {
            const Tile* neighbour = grid->GetNeighbour(island, d);
            if (!Present(neighbour))
                continue;
            // (d + 5) % 6 is d - 1 without going below zero: for d 0 this checks directions 5, 0
            // and 1.
            for (uint32_t e : {(d + 5) % 6, d, (d + 1) % 6})
                if (Present(grid->GetNeighbour(neighbour, e)))
                    return false;
            if (neighbour->GetLayers() >= 3 || neighbour->HasHarvester())
                return false;
            if (neighbour->IsOwned())
            {
                if (neighbour->GetOwner() == Local() || neighbour->GetLayers() > island->GetLayers())
                    return false;
                occupiedOpponent = occupiedOpponent || neighbour->GetTotalSoldiers() > 0 ||
                                   neighbour->HasBarrack() || neighbour->HasCannon();
            }
            ++collected;
        }
        // For example, two present neighbours where only one holds an opponent's soldiers give
        // collected 2 and the flag set, so the tile is an island.
        return collected >= 2 && occupiedOpponent;
    }

    Vector<uint32_t> m_candidates;
};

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
        // Eliminations by the local player never disqualify.
        if (!IsOpen() || eliminator == m_match.localPlayer)
            return;
        // Another player's elimination is allowed only for the current target; before any target
        // is chosen, every such elimination disqualifies.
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
        // Only local attacks on an owned opponent tile are counted; unowned targets are ignored.
        if (!IsOpen() || OwnerOf(source) != static_cast<int32_t>(m_match.localPlayer))
            return;
        const int32_t other = OwnerOf(target);
        if (other < 0 || other == static_cast<int32_t>(m_match.localPlayer))
            return;
        if (!m_hasTarget)
        {
            // The first opponent attacked becomes the target.
            m_hasTarget = true;
            m_target = other;
            return;
        }
        if (other == m_target)
            return;
        // A different opponent may be attacked only once the current target is gone (removed or
        // missing); that opponent then becomes the new target.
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
        // The eliminated player must still hold credits and taxis above 0 at the moment the
        // elimination completes.
        if (player == nullptr || player->GetCredits() <= 0 || player->GetTaxis() <= 0)
            return;
        const MapGrid* grid = m_match.match->GetMapGrid();
        // One owned tile is enough; the grid check also covers a match without a grid.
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
        // The loop stops at 9, so count reaches 9 exactly when at least nine titles are unlocked;
        // for example, 12 unlocked titles still give 9.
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
        // Only carrier moves from a local tile count.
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
        // Events outside the local turn, the chain's first tile, and origin type 1 are skipped.
        if (!IsOpen() || currentPlayer != m_match.localPlayer || tile == originTile || originType == 1)
            return;
        const int32_t owner = OwnerOf(tile);
        if (owner < 0 || owner == static_cast<int32_t>(m_match.localPlayer))
            return;
        const Tile* t = m_match.match->GetMapGrid()->TileByIndex(tile);
        // The tile's contents are read as they are when the event arrives.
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
        // Every campaign map must hold the maximum points; for example, 5 maps with a maximum of 3
        // need a sum of exactly 15.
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
        // The expiry is recorded whether or not the tracker is still open.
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
        // Positions that are not present start as covered, so only present tiles need a cannon's
        // reach.
        for (uint32_t i = 0; i < count; ++i)
            covered[i] = grid->TileByIndex(i)->GetState() != kTileStatePresent;
        for (uint32_t i = 0; i < count; ++i)
        {
            const Tile* tile = grid->TileByIndex(i);
            // Only present local cannons with at least one active shell contribute.
            if (tile->GetState() != kTileStatePresent || OwnerOf(i) != static_cast<int32_t>(player) ||
                !tile->HasCannon() || tile->GetActiveShells() == 0)
                continue;
            OwnerPtr<TileRangeSet> reach = ReachableTiles(*m_match.match, tile, kRangeCannonRing);
            reach->ForEach(
                [&](uint32_t target, uint32_t)
                {
                    // Targets past the tile count are ignored, which keeps the writes inside
                    // covered.
                    if (target < count)
                        covered[target] = true;
                });
        }
        // A single uncovered tile means no unlock this turn; the check repeats at the next local
        // turn start.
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
        // visualTheme 1 is the only theme counted here.
        if (IsLocalWin(winner) && m_match.visualTheme == 1)
            Unlock();
    }
};

} // namespace

SharedPtr<AchievementTracker> CreateAchievementTracker(int32_t id, const AchievementMatch& match,
                                                       SteamPlayerProgress& progress)
{
    // Each id from 0 to 12 gets its own tracker class; any other id returns an empty pointer,
    // which Add skips.
    switch (id)
    {
    case 0:
        return SharedPtr<AchievementTracker>(new ManualOverride(id, match, progress));
    case 1:
        return SharedPtr<AchievementTracker>(new OneAtATime(id, match, progress));
    case 2:
        return SharedPtr<AchievementTracker>(new FinanciallyIndependent(id, match, progress));
    case 3:
        return SharedPtr<AchievementTracker>(new UseItWisely(id, match, progress));
    case 4:
        return SharedPtr<AchievementTracker>(new MovingThroughTheRanks(id, match, progress));
    case 5:
        return SharedPtr<AchievementTracker>(new FearOfFlying(id, match, progress));
    case 6:
        return SharedPtr<AchievementTracker>(new WithCannonYouCan(id, match, progress));
    case 7:
        return SharedPtr<AchievementTracker>(new IslandOfDoom(id, match, progress));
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
        return SharedPtr<AchievementTracker>();
    }
}

void AchievementTrackerSet::Add(int32_t id, const AchievementMatch& match, SteamPlayerProgress& progress)
{
    // Achievements the progress already holds get no tracker at all for this match.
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
        // The table maps the campaign level band to its achievement: band 0 gives 8, band 1 gives
        // 5, band 2 gives 7, band 3 gives 6. The band must therefore lie in 0-3.
        static const int32_t kBandAchievement[4] = {8, 5, 7, 6};
        Add(kBandAchievement[CampaignLevelBand(match.levelIndex)], match, progress);
        for (int32_t id : {9, 12, 4})
            Add(id, match, progress);
        break;
    }
    case kGameModeLocal:
        // The stricter achievements are tracked only when aiCheck is off or the other players are
        // strong computers.
        if (!match.aiCheck || match.othersAreStrongComputers)
        {
            for (int32_t id : {10, 3, 2, 11})
                Add(id, match, progress);
            // OneAtATime and ManualOverride need exactly four players.
            if (match.playerCount == 4)
            {
                Add(1, match, progress);
                Add(0, match, progress);
            }
        }
        // WinterSale and MovingThroughTheRanks are tracked in every local match, whatever the
        // opponents are.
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
    // The ids come back in the order the trackers were added.
    for (const SharedPtr<AchievementTracker>& tracker : m_trackers)
        ids.PushBack(tracker->GetId());
    return ids;
}

// The macro expands to a loop whose body is the one call, so every tracker sees each event in the
// order it was added; it must be used as a whole statement.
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
