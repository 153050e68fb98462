#pragma once

#include <string>
#include <vector>

#include "game/actions/services/ActionTileSounds.h"

// A chain's tile sounds that write what they are asked into a shared log, as
// "<set> init <faction> <head relative>", "<set> play <index>", "<set> move
// <index>", "<set> tile <index>", "<set> rumble", "<set> rumble stop" and
// "<set> gone" (the frame's UpdateRumble is not logged). Nothing plays.
class RecordingTileSounds final : public ActionTileSounds
{
public:
    RecordingTileSounds(std::vector<std::string>& log, int set) : m_log(log), m_set(std::to_string(set) + " ")
    {
    }
    ~RecordingTileSounds() override { Log("gone"); }

    void Init(int32_t faction, bool headRelative) override
    {
        Log("init " + std::to_string(faction) + (headRelative ? " head" : " world"));
    }
    bool IsPlaying(uint32_t) override { return false; }
    void Play(uint32_t index, const Vector3&) override { Log("play " + std::to_string(index)); }
    void SetPosition(uint32_t index, const Vector3&) override { Log("move " + std::to_string(index)); }
    void PlayTileSound(uint32_t index) override { Log("tile " + std::to_string(index)); }
    void StartRumble() override { Log("rumble"); }
    void StopRumbleAfterDelay() override { Log("rumble stop"); }
    void UpdateRumble() override {}

private:
    void Log(const std::string& text) { m_log.push_back(m_set + text); }

    std::vector<std::string>& m_log;
    std::string m_set;
};
