/*
 * Defines the manual-harvest command, built from a tile id or rebuilt from a message's archive,
 * and registers its one key.
 */
#include "game/match/events/ManualHarvestEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(ManualHarvestEvent, GameEvent, nullptr)

ManualHarvestEvent::ManualHarvestEvent(int32_t tileId) : GameEvent(kType), m_tileId(tileId) {}

ManualHarvestEvent::ManualHarvestEvent(ByteReader& reader) : GameEvent(kType)
{
    // Reads here, in this class's body, so the keys it accepts are this class's.
    ReadArchive(reader);
}

void ManualHarvestEvent::RegisterProperties()
{
    // tile_id is the only own key and is stored through the private setter.
    StaticType()->AddProperty(
        MakeScalarProperty<&ManualHarvestEvent::GetTileId, &ManualHarvestEvent::SetTileId>(
            MakeStringId("tile_id").GetValue()));
}
