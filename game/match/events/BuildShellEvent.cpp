/*
 * Builds the shell command from values or from an archive whose keys RegisterProperties adds once.
 */
#include "game/match/events/BuildShellEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(BuildShellEvent, GameEvent, nullptr)

BuildShellEvent::BuildShellEvent(int32_t tileId, int32_t number)
    : GameEvent(kType), m_tileId(tileId), m_number(number)
{
}

BuildShellEvent::BuildShellEvent(ByteReader& reader) : GameEvent(kType)
{
    ReadArchive(reader);
}

void BuildShellEvent::RegisterProperties()
{
    // Keys are added in archive order, tile first and then number, each bound to its getter and
    // setter.
    StaticType()->AddProperty(MakeScalarProperty<&BuildShellEvent::GetTileId, &BuildShellEvent::SetTileId>(
        MakeStringId("tile_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&BuildShellEvent::GetNumber, &BuildShellEvent::SetNumber>(
        MakeStringId("number").GetValue()));
}
