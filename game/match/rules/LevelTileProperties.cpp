/*
 * Registers the "tile_properties" reflected type and binds each content key to one getter/setter
 * pair of LevelTileProperties, so that loading a record writes its fields through the setters. The
 * class creator is registered on every call, while the key list is added only once per process.
 * Each key is the StringId value of its text.
 */
#include "game/match/rules/LevelTileProperties.h"

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

// Defines the reflected type under the name "tile_properties", with SerialisableObject as its
// base.
DRIX_DEFINE_REFLECTED_TYPE(LevelTileProperties, SerialisableObject, "tile_properties")

void RegisterLevelTileProperties()
{
    // This runs on every call, before the guard; only the key list below is guarded.
    RegisterClassCreator<LevelTileProperties>();
    // Without this flag, a second call would append every key again to the same static type
    // descriptor.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    using Record = LevelTileProperties;
    // All keys go to the class's single static descriptor, in the order added here.
    TypeDescriptor* type = Record::StaticType();
    type->AddProperty(
        MakeScalarProperty<&Record::GetName, &Record::SetName>(MakeStringId("name").GetValue()));
    type->AddProperty(
        MakeScalarProperty<&Record::GetColumn, &Record::SetColumn>(MakeStringId("column").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetRow, &Record::SetRow>(MakeStringId("row").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetNumLayers, &Record::SetNumLayers>(
        MakeStringId("num_layers").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetNumTotalSoldiers, &Record::SetNumTotalSoldiers>(
        MakeStringId("num_total_soldiers").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetNumActiveSoldiers, &Record::SetNumActiveSoldiers>(
        MakeStringId("num_active_soldiers").GetValue()));
    // The has/is keys are int32_t scalars like the counts, matching the int32_t accessors, so a
    // loaded value is kept as given rather than turned into a bool.
    type->AddProperty(MakeScalarProperty<&Record::GetHasHarvester, &Record::SetHasHarvester>(
        MakeStringId("has_harvester").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetIsHarvesterActive, &Record::SetIsHarvesterActive>(
        MakeStringId("is_harvester_active").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetHasBarrack, &Record::SetHasBarrack>(
        MakeStringId("has_barrack").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetIsBarrackActive, &Record::SetIsBarrackActive>(
        MakeStringId("is_barrack_active").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetHasCannon, &Record::SetHasCannon>(
        MakeStringId("has_cannon").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetIsCannonActive, &Record::SetIsCannonActive>(
        MakeStringId("is_cannon_active").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetNumTotalShells, &Record::SetNumTotalShells>(
        MakeStringId("num_total_shells").GetValue()));
    type->AddProperty(MakeScalarProperty<&Record::GetNumActiveShells, &Record::SetNumActiveShells>(
        MakeStringId("num_active_shells").GetValue()));
    // The last key. Changing a key's text changes its StringId value, so content written under the
    // old text no longer binds.
    type->AddProperty(
        MakeScalarProperty<&Record::GetFaction, &Record::SetFaction>(MakeStringId("faction").GetValue()));
}
