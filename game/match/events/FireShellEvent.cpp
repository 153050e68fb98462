/*
 * Defines the fire-shell command's reflected type, its two constructors and the registration of
 * its three keys.
 */
#include "game/match/events/FireShellEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

// The parent is GameEvent, so the base key "event_type" precedes this type's keys in the archive.
DRIX_DEFINE_REFLECTED_TYPE(FireShellEvent, GameEvent, nullptr)

FireShellEvent::FireShellEvent(int32_t playerId, int32_t sourceTileId, int32_t targetTileId)
    : GameEvent(kType), m_playerId(playerId), m_sourceTileId(sourceTileId), m_targetTileId(targetTileId)
{
}

FireShellEvent::FireShellEvent(ByteReader& reader) : GameEvent(kType)
{
    // Fills the three ids from the archive; GetReadResult reports a failed or mismatched read.
    ReadArchive(reader);
}

void FireShellEvent::RegisterProperties()
{
    // The order of these three calls is the archive order peers exchange; reordering them changes
    // the message format.
    StaticType()->AddProperty(MakeScalarProperty<&FireShellEvent::GetPlayerId, &FireShellEvent::SetPlayerId>(
        MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&FireShellEvent::GetSourceTileId, &FireShellEvent::SetSourceTileId>(
            MakeStringId("source_tile_id").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&FireShellEvent::GetTargetTileId, &FireShellEvent::SetTargetTileId>(
            MakeStringId("target_tile_id").GetValue()));
}
