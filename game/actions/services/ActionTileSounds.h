#pragma once

#include <cstdint>

#include "Math/Vector3.h"

// ActionTileSounds: the sounds one harvest or one shot shares with every tile
// drop and collapse it causes: three harvest sounds of the acting faction,
// three tile sounds and the rumble under the chain. Sharing one set keeps a
// sound that still plays from being started again by the next tile of the
// same chain. Owned by the action that starts the chain; the actions below it
// find it through their chain origin. Made by ActionAudio::CreateTileSounds.
class ActionTileSounds
{
public:
    // Harvest slots: the automatic harvest, one layer of a manual harvest, its
    // last layer. Tile slots: a tile down to one layer, a tile collapsing, a
    // tile falling sideways into a gap.
    static constexpr uint32_t kHarvest = 0;
    static constexpr uint32_t kPowerLayer = 1;
    static constexpr uint32_t kPowerLast = 2;
    static constexpr uint32_t kTileCritical = 0;
    static constexpr uint32_t kTileCollapse = 1;
    static constexpr uint32_t kTileSideCollapse = 2;

    // A rumble still on fades out.
    virtual ~ActionTileSounds() = default;

    // The harvest sounds of the faction (0 kangaroo, 1 empire, 2 pirates,
    // 3 cartel). With headRelativeHarvest, harvest sound 0 plays at the
    // listener and does not move.
    virtual void Init(int32_t faction, bool headRelativeHarvest) = 0;

    virtual bool IsPlaying(uint32_t index) = 0;
    // Plays harvest sound index at position: 0 and 2 only when not already
    // playing, 1 always (each dropped layer adds a play).
    virtual void Play(uint32_t index, const Vector3& position) = 0;
    // Moves the latest play of harvest sound index.
    virtual void SetPosition(uint32_t index, const Vector3& position) = 0;
    // Plays tile sound index at the listener unless it is playing.
    virtual void PlayTileSound(uint32_t index) = 0;

    // The looping rumble: started (faded in) unless it plays; asked to stop,
    // it fades out once the tiles' "rumble_delay_duration_before_fadeout" has
    // passed in UpdateRumble, which the chain's actions call every frame.
    virtual void StartRumble() = 0;
    virtual void StopRumbleAfterDelay() = 0;
    virtual void UpdateRumble() = 0;
};
