/*
 * Defines the shell-build-count command: the player, the number of shells to build, a single-build
 * flag and a sound flag. Each value is archived as a reflected scalar property under its own key.
 * A received archive is read back through these properties in the order RegisterProperties adds
 * them, so both ends must register the same order.
 */
#include "game/match/events/ShellBuildCountEvent.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(ShellBuildCountEvent, GameEvent, nullptr)

ShellBuildCountEvent::ShellBuildCountEvent(int32_t playerId, int32_t numShellsToBuild, bool singleShellBuild,
                                           bool mustPlaySound)
    : GameEvent(kType), m_playerId(playerId), m_numShellsToBuild(numShellsToBuild),
      m_singleShellBuild(singleShellBuild), m_mustPlaySound(mustPlaySound)
{
}

ShellBuildCountEvent::ShellBuildCountEvent(ByteReader& reader) : GameEvent(kType)
{
    // The fields start at 0 and false from their member initialisers; ReadArchive overwrites them
    // from the archive.
    ReadArchive(reader);
}

void ShellBuildCountEvent::RegisterProperties()
{
    // The four calls set the archive order: player, count, single-build flag, then sound flag.
    // Reordering them breaks existing archives.
    StaticType()->AddProperty(
        MakeScalarProperty<&ShellBuildCountEvent::GetPlayerId, &ShellBuildCountEvent::SetPlayerId>(
            MakeStringId("player_id").GetValue()));
    StaticType()->AddProperty(MakeScalarProperty<&ShellBuildCountEvent::GetNumShellsToBuild,
                                                 &ShellBuildCountEvent::SetNumShellsToBuild>(
        MakeStringId("num_shells_to_build").GetValue()));
    // The two flags are boolean properties, so they are read back as booleans alongside the
    // integer count.
    StaticType()->AddProperty(MakeScalarProperty<&ShellBuildCountEvent::SingleShellBuild,
                                                 &ShellBuildCountEvent::SetSingleShellBuild>(
        MakeStringId("single_shell_build").GetValue()));
    StaticType()->AddProperty(
        MakeScalarProperty<&ShellBuildCountEvent::MustPlaySound, &ShellBuildCountEvent::SetMustPlaySound>(
            MakeStringId("must_play_sound").GetValue()));
}
