#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Math/Vector3.h"
#include "game/match/turns/MatchAudio.h"

// The sound RecordingMatchAudio makes: remembers its name and whether it was
// made for the match's own group.
class RecordedMatchSound final : public MatchSound
{
public:
    RecordedMatchSound(StringId name, bool matchGroup) : m_name(name), m_matchGroup(matchGroup) {}
    StringId GetName() const { return m_name; }
    bool IsInMatchGroup() const { return m_matchGroup; }

private:
    StringId m_name;
    bool m_matchGroup;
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
    // Those of created made for the match's own group.
    std::vector<uint64_t> matchGroupCreated;
    std::vector<Play> played;
    std::vector<std::pair<uint32_t, bool>> mutes;
    std::vector<std::pair<uint32_t, bool>> pauses;
    std::vector<float> listenerHeights;
    int stopAlls = 0;
    std::vector<Vector3> positions3D;
    std::vector<Vector3> moves3D;
    bool playing3D = false;

    SharedPtr<MatchSound> CreateSound1D(StringId name) override
    {
        created.push_back(name.GetValue());
        return SharedPtr<MatchSound>(new RecordedMatchSound(name, false));
    }

    SharedPtr<MatchSound> CreateMatchGroupSound1D(StringId name) override
    {
        created.push_back(name.GetValue());
        matchGroupCreated.push_back(name.GetValue());
        return SharedPtr<MatchSound>(new RecordedMatchSound(name, true));
    }

    uint32_t PlaySound1D(const SharedPtr<MatchSound>& sound, bool loop, float volume, float fadeIn) override
    {
        if (!sound)
            return 0;
        // Every sound this fake is given is one it made.
        const auto* recorded = static_cast<const RecordedMatchSound*>(sound.Get());
        played.push_back({recorded->GetName().GetValue(), loop, volume, fadeIn});
        return static_cast<uint32_t>(played.size());
    }

    SharedPtr<MatchSound> CreateSound3D(StringId name) override
    {
        created.push_back(name.GetValue());
        return SharedPtr<MatchSound>(new RecordedMatchSound(name, false));
    }

    // 3D plays go to played too; their positions to positions3D. A sound
    // played in 3D counts as playing until the test says otherwise.
    uint32_t PlaySound3D(const SharedPtr<MatchSound>& sound, const Vector3& position, bool, bool loop,
                         float volume, float fadeIn) override
    {
        positions3D.push_back(position);
        playing3D = true;
        return PlaySound1D(sound, loop, volume, fadeIn);
    }
    void SetSound3DPosition(const SharedPtr<MatchSound>&, const Vector3& position) override
    {
        moves3D.push_back(position);
    }
    bool IsSoundPlaying(const SharedPtr<MatchSound>& sound) const override { return sound && playing3D; }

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
