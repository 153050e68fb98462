#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/match/turns/MatchAudio.h"

// Test stand-in for the audio system's 2D sound: remembers the name it was
// made from. Only for test programs that do not link the audio system.
class Sound1D
{
public:
    explicit Sound1D(StringId name) : m_name(name) {}
    StringId GetName() const { return m_name; }

private:
    StringId m_name;
};

// A MatchAudio that makes a named sound for every record asked for and
// records what was made, played and muted.
class RecordingMatchAudio : public MatchAudio
{
public:
    struct Play
    {
        uint64_t name;
        bool loop;
        float volume;
        float fadeIn;
    };

    std::vector<uint64_t> created;
    std::vector<Play> played;
    std::vector<std::pair<uint32_t, bool>> mutes;
    std::vector<std::pair<uint32_t, bool>> pauses;
    std::vector<float> listenerHeights;
    int stopAlls = 0;

    SharedPtr<Sound1D> CreateSound1D(StringId name) override
    {
        created.push_back(name.GetValue());
        return SharedPtr<Sound1D>(new Sound1D(name));
    }

    uint32_t PlaySound1D(const SharedPtr<Sound1D>& sound, bool loop, float volume, float fadeIn) override
    {
        if (!sound)
            return 0;
        played.push_back({sound->GetName().GetValue(), loop, volume, fadeIn});
        return static_cast<uint32_t>(played.size());
    }

    void SetGroupMute(uint32_t group, bool muted) override { mutes.emplace_back(group, muted); }
    void SetGroupPaused(uint32_t group, bool paused) override { pauses.emplace_back(group, paused); }
    void SetListenerHeight(float height) override { listenerHeights.push_back(height); }
    void StopAllSounds() override { ++stopAlls; }

    // The names of the sounds played, in order.
    std::vector<uint64_t> PlayedNames() const
    {
        std::vector<uint64_t> names;
        for (const Play& play : played)
            names.push_back(play.name);
        return names;
    }
};
