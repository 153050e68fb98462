/*
 * Defines the reflected "tile" rule object and registers seventeen content keys, each written
 * straight into its member with no clamping or checks. RegisterTileProperties must run before
 * content is read; the static getters in the header read through Loaded, which asserts that
 * SetLoaded has stored an object. Unlike the soldier and taxi objects, this one has no setter, so
 * every value is kept exactly as the content gives it.
 */
#include "game/match/rules/TileProperties.h"

#include <cassert>

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(TileProperties, SerialisableObject, "tile")

const TileProperties* TileProperties::s_loaded = nullptr;

const TileProperties& TileProperties::Loaded()
{
    // Reached by every static getter; a getter called before the rules are loaded stops here in
    // builds that keep asserts.
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

void RegisterTileProperties()
{
    RegisterClassCreator<TileProperties>();
    // The static flag lets the creator be registered on each call while the keys are added once
    // only.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    // Each key text is turned into a string id; the text must match the content's key exactly, or
    // that member keeps its default.
    TypeDescriptor* type = TileProperties::StaticType();
    type->AddProperty(
        MakeFieldProperty<&TileProperties::m_maximumSoldiers>(MakeStringId("maximum_soldiers").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_chainReactionDelay>(
        MakeStringId("chain_reaction_delay").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&TileProperties::m_creditsPerLayer>(MakeStringId("credits_per_layer").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&TileProperties::m_maximumLayers>(MakeStringId("maximum_layers").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_timeBeforeDropOnAutoHarvest>(
        MakeStringId("time_before_drop_on_auto_harvest").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_timeBeforeShakeOnAutoHarvest>(
        MakeStringId("time_before_shake_on_auto_harvest").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_shakeDurationOnAutoHarvest>(
        MakeStringId("shake_duration_on_auto_harvest").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&TileProperties::m_dropDuration>(MakeStringId("drop_duration").GetValue()));
    // These three offsets are Vector3 members, so their keys read three components each.
    type->AddProperty(MakeFieldProperty<&TileProperties::m_soldierInfoOffset>(
        MakeStringId("soldier_info_offset").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_cannonInfoOffset>(
        MakeStringId("cannon_info_offset").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&TileProperties::m_moveInfoOffset>(MakeStringId("move_info_offset").GetValue()));
    // This delay is a Vector2, not a single float, so its key carries two values.
    type->AddProperty(MakeFieldProperty<&TileProperties::m_chainReactionCollapseDelay>(
        MakeStringId("chain_reaction_collapse_delay").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_sequencedCamerashakeFadeoutDuration>(
        MakeStringId("sequenced_camerashake_fadeout_duration").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_rumbleDelayDurationBeforeFadeout>(
        MakeStringId("rumble_delay_duration_before_fadeout").GetValue()));
    // The minimum and maximum are stored as read; nothing here enforces that the minimum is not
    // above the maximum.
    type->AddProperty(MakeFieldProperty<&TileProperties::m_spawnLeavesIntervalMin>(
        MakeStringId("spawn_leaves_interval_min").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_spawnLeavesIntervalMax>(
        MakeStringId("spawn_leaves_interval_max").GetValue()));
    type->AddProperty(MakeFieldProperty<&TileProperties::m_minDelayBetweenSpawningLeaves>(
        MakeStringId("min_delay_between_spawning_leaves").GetValue()));
}
