#pragma once

#include <cstdint>

#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Player command 62: chooses how many shells to build. Archived keys after "event_type": "player_id",
// "num_shells_to_build", "single_shell_build", "must_play_sound".
class ShellBuildCountEvent final : public GameEvent
{
    DRIX_REFLECTED_TYPE(ShellBuildCountEvent)

public:
    static constexpr int32_t kType = kEventShellBuildCount;

    ShellBuildCountEvent(int32_t playerId, int32_t numShellsToBuild, bool singleShellBuild,
                         bool mustPlaySound);
    // Reads one archive from reader; GetReadResult tells whether it was sound.
    explicit ShellBuildCountEvent(ByteReader& reader);

    int32_t GetPlayerId() const { return m_playerId; }
    int32_t GetNumShellsToBuild() const { return m_numShellsToBuild; }
    bool SingleShellBuild() const { return m_singleShellBuild; }
    bool MustPlaySound() const { return m_mustPlaySound; }

    // Registers the class's keys in archive order; once, at start-up.
    static void RegisterProperties();

private:
    void SetPlayerId(int32_t value) { m_playerId = value; }
    void SetNumShellsToBuild(int32_t value) { m_numShellsToBuild = value; }
    void SetSingleShellBuild(bool value) { m_singleShellBuild = value; }
    void SetMustPlaySound(bool value) { m_mustPlaySound = value; }

    int32_t m_playerId = 0;
    int32_t m_numShellsToBuild = 0;
    bool m_singleShellBuild = false;
    bool m_mustPlaySound = false;
};
