#pragma once

#include <vector>

#include "game/actions/ActionAudio.h"

// The 2D sounds the actions play, by record.
class RecordingActionAudio : public ActionAudio
{
public:
    std::vector<StringId> played;

    uint32_t Play1D(StringId record) override
    {
        played.push_back(record);
        return 0;
    }
    uint32_t Play3D(StringId, const Vector3&) override { return 0; }
    void SetPosition(uint32_t, const Vector3&) override {}
    void FadeOut(uint32_t, float) override {}
    void Stop(uint32_t) override {}
    bool IsPlaying(uint32_t) override { return false; }
};
