/*
 * Turns a range kind into highlights on the scene's tile visuals: the soldier-move and cannon-ring
 * kinds only mark targets as out of range, while the build, self-destruct, unavailable and
 * shell-damage kinds decorate each range-set tile that has a visual, with shell damage first
 * marking what lies outside the player's cannon ring.
 */
#include "game/match/play/RangeHighlights.h"

#include "game/match/play/TileVisual.h"
#include "game/match/play/WorldViewScene.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchRanges.h"

namespace
{
// Values of the rangeKind argument; kinds 3 to 7 form the contiguous block that the range check in
// ShowRangeHighlights relies on.
enum RangeKind : int32_t
{
    kRangeSoldierMove = 1,
    kRangeCannonRing = 2,
    kRangeCannonBuild = 3,
    kRangeHarvesterBuild = 4,
    kRangeSelfDestruct = 5,
    kRangeCannonUnavailable = 6,
    kRangeShellDamage = 7,
};

// Does nothing when the player is missing or has no move source; otherwise collects the cannon
// ring's targets from that source before the scene marks the out-of-range ones.
void MarkOutsideCannonRing(MatchFacade& match, MatchRanges& ranges, WorldViewScene& scene,
                           uint32_t playerIndex)
{
    const Player* player = match.GetPlayer(playerIndex);
    const Tile* source = player != nullptr ? player->GetMoveSourceConst() : nullptr;
    if (source == nullptr)
        return;
    ranges.CollectCannonRingTargets(playerIndex, *source);
    scene.MarkTargetsOutOfRange();
}

// target is dereferenced only for the two build kinds, which ShowRangeHighlights lets through only
// with a non-null target.
void Show(TileVisual& visual, int32_t rangeKind, const Tile* target)
{
    switch (rangeKind)
    {
    case kRangeCannonBuild:
        visual.ShowCannonBuildRange(*target);
        break;
    case kRangeHarvesterBuild:
        visual.ShowHarvesterBuildRange(*target);
        break;
    case kRangeSelfDestruct:
        visual.ShowSelfDestructDamage();
        break;
    case kRangeCannonUnavailable:
        visual.ShowCannonRangeUnavailable();
        break;
    case kRangeShellDamage:
        visual.ShowShellDamage();
        break;
    default:
        break;
    }
}
} // namespace

void ShowRangeHighlights(MatchFacade& match, MatchRanges& ranges, WorldViewScene& scene, uint32_t tileIndex,
                         int32_t rangeKind, uint32_t playerIndex)
{
    if (rangeKind == kRangeSoldierMove || rangeKind == kRangeCannonRing)
    {
        ranges.CollectTargetsForRangeSet(playerIndex);
        scene.MarkTargetsOutOfRange();
        return;
    }
    // Any kind outside 3 to 7, for example 0 or 8, gets no highlight.
    if (rangeKind < kRangeCannonBuild || rangeKind > kRangeShellDamage)
        return;
    const MapGrid* grid = match.GetMapGrid();
    if (grid == nullptr)
        return;
    if (rangeKind == kRangeShellDamage)
        MarkOutsideCannonRing(match, ranges, scene, playerIndex);

    const Tile* target = grid->TileByIndex(tileIndex);
    // Self-destruct, unavailable and shell damage do not use the target, so a missing tile stops
    // only the build kinds.
    if (target == nullptr && (rangeKind == kRangeCannonBuild || rangeKind == kRangeHarvesterBuild))
        return;
    Vector<uint32_t> rangeTiles;
    ranges.GetRangeSetTiles(rangeTiles);
    // Indices with no tile or no visual are skipped.
    for (uint32_t index : rangeTiles)
    {
        const Tile* tile = grid->TileByIndex(index);
        TileVisual* visual = tile != nullptr ? scene.FindTileVisual(tile->GetPosition()) : nullptr;
        if (visual != nullptr)
            Show(*visual, rangeKind, target);
    }
}
