/*
 * Picks the tile visual a player's view aims at: among the regions the grid lists as the player's
 * own, the one with the most tiles (ties going to the larger x-z box), then the visual nearest
 * that box's centre.
 */
#include "game/match/play/PlayerViewTile.h"

#include "game/match/board/MapGrid.h"
#include "game/match/play/TileVisual.h"
#include "game/match/play/WorldViewScene.h"

namespace
{
// The box's extent in the horizontal x-z plane of the world.
float GroundArea(const Aabb& box)
{
    const float depth = box.Max().z - box.Min().z;
    const float width = box.Max().x - box.Min().x;
    return depth * width;
}
} // namespace

SharedPtr<TileVisual> FindPlayerViewTile(const MapGrid& grid, uint32_t playerIndex,
                                         const WorldViewScene& scene)
{
    const OwnerPtr<TileRegionList> regions = grid.OwnedRegions(static_cast<int32_t>(playerIndex));
    const TileRegion* best = nullptr;
    size_t bestCount = 0;
    for (const TileRegion& region : *regions)
    {
        // bestCount starts at 0, so an empty region is never chosen; if no region has a tile, best
        // stays null and the result is an empty pointer.
        if (region.Size() > bestCount)
        {
            best = &region;
            bestCount = region.Size();
        }
        else if (region.Size() == bestCount && best != nullptr &&
                 GroundArea(scene.GetRegionBounds(*best)) < GroundArea(scene.GetRegionBounds(region)))
        {
            // Only a strictly larger area replaces the current best, so of equal areas the earlier
            // region is kept.
            best = &region;
        }
    }
    if (best == nullptr)
        return SharedPtr<TileVisual>();

    const Aabb box = scene.GetRegionBounds(*best);
    const float centreX = (box.Min().x + box.Max().x) * 0.5f;
    const float centreZ = (box.Min().z + box.Max().z) * 0.5f;
    return scene.NearestVisualTileInRegion(*best, centreX, centreZ);
}
