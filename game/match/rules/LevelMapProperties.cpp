#include "game/match/rules/LevelMapProperties.h"

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(LevelMapProperties, SerialisableObject, "level_map_properties")

// Rebuilt from scratch, so that a second completion cannot double the lists.
// A seat count beyond the largest match makes no more than kMaxSeats records
// (loading the level tables rejects such a map by name).
void LevelMapProperties::OnLoaded(SerialisableScope*)
{
    m_tileRecords.Clear();
    for (LevelTileProperties* tile : m_tileProperties)
        m_tileRecords.PushBack(tile); // null stays null
    m_playerRecords.Clear();
    const uint32_t seats = static_cast<uint32_t>(m_numPlayers);
    for (uint32_t i = 0; i < seats && i < kMaxSeats; ++i)
        m_playerRecords.PushBack(SharedPtr<LevelPlayerRecord>(new LevelPlayerRecord()));
}

void RegisterLevelMapProperties()
{
    RegisterClassCreator<LevelMapProperties>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    using Map = LevelMapProperties;
    TypeDescriptor* type = Map::StaticType();
    type->AddProperty(MakeScalarProperty<&Map::GetName, &Map::SetName>(MakeStringId("name").GetValue()));
    type->AddProperty(
        MakeScalarProperty<&Map::GetNumColumns, &Map::SetNumColumns>(MakeStringId("num_columns").GetValue()));
    type->AddProperty(
        MakeScalarProperty<&Map::GetNumRows, &Map::SetNumRows>(MakeStringId("num_rows").GetValue()));
    type->AddProperty(
        MakeScalarProperty<&Map::GetNumPlayers, &Map::SetNumPlayers>(MakeStringId("num_players").GetValue()));
    type->AddProperty(MakeObjectArrayProperty<&Map::m_tileProperties>(
        MakeStringId("tile_properties_container").GetValue()));
}
