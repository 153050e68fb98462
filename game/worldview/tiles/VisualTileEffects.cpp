// The particle effects that belong to a tile: take-over, impact, drops,
// building, cannon fire and taxi stops. Each node removes itself when its
// effect has died out.

#include "Core/Format.h"
#include "Scene/TransformNode.h"
#include "game/animation/FindNodeByName.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/tiles/VisualTile.h"
#include "game/worldview/tiles/VisualTileWorld.h"

namespace
{
// A faction index below kFactionCount gives that faction's catalogue display name. Any index at or
// above it gives "Neutral", so the effect still resolves to a "_Neutral" variant of its pattern.
const char* DisplayName(uint32_t faction)
{
    return faction < WorldContentCatalogue::kFactionCount ? WorldContentCatalogue::FactionDisplayName(faction)
                                                          : "Neutral";
}
} // namespace

// Fills {0} of the pattern with the faction's display name and uses the result as both halves of
// the particle key. For example, "TileTakeover_{0}" with an out-of-range faction becomes
// "TileTakeover_Neutral". The node is made under parent, with the given node name, in the world's
// particle systems. A null parent, as when a named locator is not found, plays nothing.
void VisualTile::PlayEffect(SceneNode* parent, const char* pattern, uint32_t faction, const char* name)
{
    if (parent == nullptr)
        return;
    Format format(pattern);
    format << DisplayName(faction);
    const StringId effect(format.CStr());
    parent->CreateChild(m_group, {effect, effect}, StringId(name), m_world->GetParticles());
}

void VisualTile::PlayTakeoverEffect(uint32_t faction)
{
    PlayEffect(m_location, "TileTakeover_{0}", faction, "take_over_effect");
}

void VisualTile::PlayCannonHitEffect(uint32_t faction)
{
    PlayEffect(m_location, "Canon_Hit_{0}", faction, "cannon_impact_effect");
}

void VisualTile::PlayTileDropEffect(uint32_t faction)
{
    PlayEffect(m_location, "Tile_Drop_{0}", faction, "tile_drop_effect");
}

// This shares the node name tile_drop_effect with PlayTileDropEffect; only the particle pattern
// differs.
void VisualTile::PlayPowerHarvestDropEffect(uint32_t faction)
{
    PlayEffect(m_location, "Tile_Drop_Powerharvest_{0}", faction, "tile_drop_effect");
}

void VisualTile::PlayBrokenDropEffect(uint32_t faction)
{
    PlayEffect(m_location, "Tile_Drop_Broken_{0}", faction, "tile_drop_broken_effect");
}

void VisualTile::PlayCannonFireEffect(uint32_t faction)
{
    // Plays two effects: the fire on the cannonbarrack locator, then the muzzle flash at
    // shell_SPAWN_end found inside the building node. With no building node only the fire plays,
    // and a missing locator skips just its own effect.
    PlayEffect(Find(StringId("cannonbarrack_TRANSFORM")), "Canon_Fire_{0}", faction, "cannon_fire_effect");
    TransformNode* building = GetBuildingNode();
    PlayEffect(building != nullptr ? FindNodeByName(building, StringId("shell_SPAWN_end")) : nullptr,
               "Canon_FireDirection_{0}", faction, "cannon_fire_muzzleflash");
}

void VisualTile::PlayBuildBarrackEffect(uint32_t faction)
{
    PlayEffect(Find(StringId("cannonbarrack_TRANSFORM")), "Build_Cannonbarrack_{0}", faction,
               "build_barrack_effect");
}

void VisualTile::PlayBuildCannonEffect(uint32_t faction)
{
    // Barrack and cannon builds play the same Build_Cannonbarrack_ pattern on the same locator and
    // differ only in the node's name.
    PlayEffect(Find(StringId("cannonbarrack_TRANSFORM")), "Build_Cannonbarrack_{0}", faction,
               "build_cannon_effect");
}

void VisualTile::PlayBuildHarvesterEffect(uint32_t faction)
{
    PlayEffect(Find(StringId("harvester_TRANSFORM")), "Build_Harvester_{0}", faction,
               "build_harvester_effect");
}

void VisualTile::PlayBuildWalkerEffect(uint32_t faction)
{
    PlayEffect(Find(StringId("walker_TRANSFORM")), "Build_Walker_{0}", faction, "build_walker_effect");
}

// Pickup and drop-off both play on the walker locator, so they need a walker_TRANSFORM node in the
// current model.
void VisualTile::PlayTaxiPickupEffect(uint32_t faction)
{
    PlayEffect(Find(StringId("walker_TRANSFORM")), "Taxi_Pickup_{0}", faction, "taxi_pickup_effect");
}

void VisualTile::PlayTaxiDropoffEffect(uint32_t faction)
{
    PlayEffect(Find(StringId("walker_TRANSFORM")), "Taxi_Dropoff_{0}", faction, "taxi_dropoff_effect");
}
