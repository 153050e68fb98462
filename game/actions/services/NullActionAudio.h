#pragma once

#include "game/actions/services/ActionAudio.h"
#include "game/actions/services/NullActionTileSounds.h"

// The actions' audio while the match has none (ActionServices' default):
// does nothing and answers as if nothing played.
class NullActionAudio final : public ActionAudio
{
public:
    uint32_t Play1D(StringId, float) override { return 0; }
    uint32_t PlayLoop1D(StringId, float) override { return 0; }
    uint32_t Play3D(StringId, const Vector3&) override { return 0; }
    uint32_t Play3DAtListener(StringId, float) override { return 0; }
    void SetPosition(uint32_t, const Vector3&) override {}
    void FadeOut(uint32_t, float) override {}
    void Stop(uint32_t) override {}
    bool IsPlaying(uint32_t) override { return false; }
    OwnerPtr<ActionTileSounds> CreateTileSounds() override
    {
        return OwnerPtr<ActionTileSounds>(new NullActionTileSounds());
    }
};
