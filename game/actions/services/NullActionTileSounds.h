#pragma once

#include "game/actions/services/ActionTileSounds.h"

// A tile's sounds from the silent audio (NullActionAudio's): plays nothing
// and answers as if nothing played.
class NullActionTileSounds final : public ActionTileSounds
{
public:
    void Init(int32_t, bool) override {}
    bool IsPlaying(uint32_t) override { return false; }
    void Play(uint32_t, const Vector3&) override {}
    void SetPosition(uint32_t, const Vector3&) override {}
    void PlayTileSound(uint32_t) override {}
    void StartRumble() override {}
    void StopRumbleAfterDelay() override {}
    void UpdateRumble() override {}
};
