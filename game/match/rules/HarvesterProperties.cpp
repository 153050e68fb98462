/*
 * Defines the reflected "harvester" rule type, its slot and the table that maps each content key
 * to a field. Loading the "harvester" object fills the fields through those keys. LoadGameRules
 * stores the object in s_loaded after checking that the price is above 0, and the static getters
 * read it through Loaded().
 */
#include "game/match/rules/HarvesterProperties.h"

#include <cassert>

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(HarvesterProperties, SerialisableObject, "harvester")

const HarvesterProperties* HarvesterProperties::s_loaded = nullptr;

const HarvesterProperties& HarvesterProperties::Loaded()
{
    // Shared by every getter, so in builds with assertions a read before the rules are loaded, or
    // after a failed load, stops here.
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

void RegisterHarvesterProperties()
{
    // The creator is registered on every call and the keys once per process, the same scheme as
    // the other rule types.
    RegisterClassCreator<HarvesterProperties>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = HarvesterProperties::StaticType();
    // The content key is plain "price" while the getter is GetHarvesterPrice; TryLoadGameRules
    // rejects a value of 0 or below.
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_price>(MakeStringId("price").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&HarvesterProperties::m_timeForBuild>(MakeStringId("time_for_build").GetValue()));
    // The manual-harvest frame keys come in begin/end pairs, one pair per faction except the
    // empire, which has a first and a second pair.
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_cartelManualHarvestTileDropBeginFrame>(
        MakeStringId("cartel_manual_harvest_tile_drop_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_cartelManualHarvestTileDropEndFrame>(
        MakeStringId("cartel_manual_harvest_tile_drop_end_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_empireManualHarvestFirstTileDropBeginFrame>(
        MakeStringId("empire_manual_harvest_first_tile_drop_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_empireManualHarvestFirstTileDropEndFrame>(
        MakeStringId("empire_manual_harvest_first_tile_drop_end_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_empireManualHarvestSecondTileDropBeginFrame>(
        MakeStringId("empire_manual_harvest_second_tile_drop_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_empireManualHarvestSecondTileDropEndFrame>(
        MakeStringId("empire_manual_harvest_second_tile_drop_end_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_kangarooManualHarvestTileDropBeginFrame>(
        MakeStringId("kangaroo_manual_harvest_tile_drop_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_kangarooManualHarvestTileDropEndFrame>(
        MakeStringId("kangaroo_manual_harvest_tile_drop_end_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_piratesManualHarvestTileDropBeginFrame>(
        MakeStringId("pirates_manual_harvest_tile_drop_begin_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_piratesManualHarvestTileDropEndFrame>(
        MakeStringId("pirates_manual_harvest_tile_drop_end_frame").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_manualHarvestFps>(
        MakeStringId("manual_harvest_fps").GetValue()));
    type->AddProperty(MakeFieldProperty<&HarvesterProperties::m_manualHarvestDropNeighboursWaitTime>(
        MakeStringId("manual_harvest_drop_neighbours_wait_time").GetValue()));
    // The yield is a list rather than one number, so it goes through MakeArrayProperty;
    // GetManualHarvestYield hands the Vector out by reference.
    type->AddProperty(MakeArrayProperty<&HarvesterProperties::m_manualHarvestYield>(
        MakeStringId("manual_harvest_yield").GetValue()));
}
