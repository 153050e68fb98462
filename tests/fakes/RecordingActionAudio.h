#pragma once

#include <set>
#include <string>
#include <vector>

#include "fakes/RecordingTileSounds.h"
#include "game/actions/services/ActionAudio.h"

// The sounds the actions play, by record: the 2D plays in played, and every
// play of any kind in plays, in order, with its volume factor, fade-in and
// latest position. Each play gets the next handle (from 1); a 2D play ends at
// once, a loop or a 3D play plays until the test ends it or it is faded or
// stopped. A chain's tile sounds write into tileSounds.
class RecordingActionAudio : public ActionAudio
{
public:
    enum Kind
    {
        kOnce1D,
        kLoop1D,
        kWorld3D,
        kListener3D
    };
    struct Play
    {
        Kind kind;
        StringId record;
        Vector3 position;
        float volume = 1.0f;
        float fadeIn = 0.0f;
        // The seconds of the fade that ended it; below 0 while none did.
        float fadeOut = -1.0f;
    };

    std::vector<StringId> played;
    std::vector<Play> plays;
    // "fade 3", "stop 3", "move 3" by handle.
    std::vector<std::string> calls;
    std::set<uint32_t> playing;
    // What the chains' tile sounds were asked, each set numbered from 1 in
    // the order they were made (RecordingTileSounds).
    std::vector<std::string> tileSounds;
    int tileSoundSets = 0;

    uint32_t Play1D(StringId record, float volume) override
    {
        played.push_back(record);
        return Add(kOnce1D, record, Vector3(), volume);
    }
    uint32_t PlayLoop1D(StringId record, float fadeIn) override
    {
        const uint32_t handle = Add(kLoop1D, record, Vector3());
        plays.back().fadeIn = fadeIn;
        return handle;
    }
    uint32_t Play3D(StringId record, const Vector3& position) override
    {
        return Add(kWorld3D, record, position);
    }
    uint32_t Play3DAtListener(StringId record, float volume) override
    {
        return Add(kListener3D, record, Vector3(), volume);
    }
    void SetPosition(uint32_t handle, const Vector3& position) override
    {
        Call("move", handle);
        if (handle >= 1 && handle <= plays.size())
            plays[handle - 1].position = position;
    }
    void FadeOut(uint32_t handle, float seconds) override
    {
        Call("fade", handle);
        if (handle >= 1 && handle <= plays.size())
            plays[handle - 1].fadeOut = seconds;
        playing.erase(handle);
    }
    void Stop(uint32_t handle) override
    {
        Call("stop", handle);
        playing.erase(handle);
    }
    bool IsPlaying(uint32_t handle) override { return playing.count(handle) != 0; }
    OwnerPtr<ActionTileSounds> CreateTileSounds() override
    {
        return OwnerPtr<ActionTileSounds>(new RecordingTileSounds(tileSounds, ++tileSoundSets));
    }

    // The handle of the latest play of record; 0 when it never played.
    uint32_t HandleOf(StringId record) const
    {
        for (size_t i = plays.size(); i-- > 0;)
            if (plays[i].record == record)
                return static_cast<uint32_t>(i + 1);
        return 0;
    }

private:
    uint32_t Add(Kind kind, StringId record, const Vector3& position, float volume = 1.0f)
    {
        plays.push_back({kind, record, position, volume});
        const auto handle = static_cast<uint32_t>(plays.size());
        if (kind != kOnce1D)
            playing.insert(handle);
        return handle;
    }
    void Call(const char* name, uint32_t handle)
    {
        calls.push_back(std::string(name) + " " + std::to_string(handle));
    }
};
