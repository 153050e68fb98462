#pragma once

#include <cstdint>

#include "Core/PausableTimer.h"
#include "Core/StringId.h"
#include "Math/Vector3.h"

class ActionAudio;

// ChainSounds: the sounds one harvest or one shot shares with every tile drop
// and collapse it causes: three harvest sounds of the acting faction, three
// tile sounds and the rumble under the chain. Sharing one set keeps a sound
// that still plays from being started again by the next tile of the same
// chain. Owned by the action that starts the chain; the actions below it find
// it through their chain origin.
class ChainSounds
{
public:
    // Harvest slots: the automatic harvest, one layer of a manual harvest, its
    // last layer. Tile slots: a tile down to one layer, a tile collapsing, a
    // tile falling sideways into a gap.
    static constexpr uint32_t kSlotCount = 3;
    static constexpr uint32_t kHarvest = 0;
    static constexpr uint32_t kPowerLayer = 1;
    static constexpr uint32_t kPowerLast = 2;
    static constexpr uint32_t kTileCritical = 0;
    static constexpr uint32_t kTileCollapse = 1;
    static constexpr uint32_t kTileSideCollapse = 2;

    explicit ChainSounds(ActionAudio& audio);
    // A rumble still on fades out.
    ~ChainSounds();

    ChainSounds(const ChainSounds&) = delete;
    ChainSounds& operator=(const ChainSounds&) = delete;

    // The harvest sounds of the faction (0 kangaroo, 1 empire, 2 pirates,
    // 3 cartel; another index has none). With headRelativeHarvest, harvest
    // sound 0 plays at the listener and does not move.
    void Init(int32_t faction, bool headRelativeHarvest);

    bool IsPlaying(uint32_t index);
    // Plays harvest sound index at position: 0 and 2 only when not already
    // playing, 1 always (each dropped layer adds a play).
    void Play(uint32_t index, const Vector3& position);
    // Moves the latest play of harvest sound index.
    void SetPosition(uint32_t index, const Vector3& position);
    // Plays tile sound index at the listener unless it is playing.
    void PlayTileSound(uint32_t index);

    // The looping rumble: started (faded in) unless it plays; asked to stop,
    // it fades out once the tiles' "rumble_delay_duration_before_fadeout" has
    // passed in UpdateRumble.
    void StartRumble();
    void StopRumbleAfterDelay();
    void UpdateRumble();

private:
    ActionAudio& m_audio;
    StringId m_harvestRecords[kSlotCount];
    uint32_t m_harvestPlays[kSlotCount] = {};
    uint32_t m_tilePlays[kSlotCount] = {};
    bool m_headRelativeHarvest = false;
    uint32_t m_rumble = 0;
    bool m_rumbleStopping = false;
    PausableTimer m_rumbleTimer;
};
