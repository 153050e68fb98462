#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"
#include "game/audio/RumbleSound.h"
#include "game/audio/Sound3D.h"

// TileSounds: the sounds one harvest or one shot shares with every tile drop
// and collapse it causes: three harvest sounds of the acting faction, three
// tile sounds and the rumble. Sharing one set keeps a sound that still plays
// from being started again by the next tile of the same chain. Owned by the
// action that starts the chain.
class TileSounds : public RumbleSound
{
public:
    // Harvest slots: the automatic harvest, one layer of a manual harvest, its
    // last layer. Tile slots: a tile down to one layer, a tile collapsing, a
    // tile falling sideways into a gap.
    static constexpr uint32_t kSlotCount = 3;

    TileSounds();
    ~TileSounds() override;

    // Makes the six sounds for the faction (0 kangaroo, 1 empire, 2 pirates,
    // 3 cartel). With `headRelativeHarvest`, harvest sound 0 plays at the
    // listener and does not move.
    void Init(int32_t faction, bool headRelativeHarvest);

    bool IsPlaying(uint32_t index) const;
    bool IsTileSoundPlaying(uint32_t index) const;
    // Plays harvest sound `index`: 0 and 2 only when not already playing, 1
    // always (each dropped layer adds a play).
    void Play(uint32_t index, const Vector3& position);
    // Moves the latest play of harvest sound `index`.
    void SetPosition(uint32_t index, const Vector3& position);
    // Plays tile sound `index` at the listener unless it is playing.
    void PlayTileSound(uint32_t index);

    void StartRumble() { Start(); }
    void StopRumbleAfterDelay() { StopAfterDelay(); }
    void UpdateRumble() { RumbleSound::Update(); }

private:
    static bool SlotPlaying(const Vector<SharedPtr<Sound3D>>& slots, uint32_t index);

    Vector<SharedPtr<Sound3D>> m_harvestSounds;
    Vector<uint32_t> m_harvestPlayIds;
    Vector<SharedPtr<Sound3D>> m_tileSounds;
    Vector<uint32_t> m_tilePlayIds;
    bool m_headRelativeHarvest = false;
};
