/*
 * Defines the range-info event, built from a player, a tile and a range-info type or rebuilt from
 * a message's archive, and registers its three keys.
 */
#include "game/match/events/RangeInfoEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

// Parent GameEvent, so the inherited event_type key precedes the three keys below.
DRIX_DEFINE_REFLECTED_TYPE(RangeInfoEvent, GameEvent, nullptr)

RangeInfoEvent::RangeInfoEvent(int32_t playerId, int32_t tileId, int32_t rangeInfoType)
    : GameEvent(kType), m_playerId(playerId), m_tileId(tileId), m_rangeInfoType(rangeInfoType)
{
}

RangeInfoEvent::RangeInfoEvent(ByteReader& reader) : GameEvent(kType)
{
    // Reads here, in this class's body, so the keys it accepts are this class's.
    ReadArchive(reader);
}

void RangeInfoEvent::RegisterProperties()
{
    // Registration order is archive order: player_id, then tile_id, then range_info_type;
    // reordering these calls changes the bytes a reader expects.
    StaticType()->AddProperty(MakeScalarProperty<&RangeInfoEvent::GetPlayerId, &RangeInfoEvent::SetPlayerId>(
        MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&RangeInfoEvent::GetTileId, &RangeInfoEvent::SetTileId>(
        MakeStringId("tile_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&RangeInfoEvent::GetRangeInfoType, &RangeInfoEvent::SetRangeInfoType>(
            MakeStringId("range_info_type").GetValue()));
}
