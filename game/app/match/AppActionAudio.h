#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/actions/services/ActionAudio.h"

class MatchAudio;
class MatchSound;

// The actions' sounds played through the match's audio: every play makes its
// own sound of the record, so that a handle moves, fades and asks about that
// play alone. Without an audio (or without the record) nothing plays.
class AppActionAudio final : public ActionAudio
{
public:
    void SetAudio(MatchAudio* audio);

    uint32_t Play1D(StringId record, float volume) override;
    uint32_t PlayLoop1D(StringId record, float fadeInSeconds) override;
    uint32_t Play3D(StringId record, const Vector3& position) override;
    uint32_t Play3DAtListener(StringId record, float volume) override;
    void SetPosition(uint32_t handle, const Vector3& position) override;
    void FadeOut(uint32_t handle, float seconds) override;
    // A fade of no length: the play ends at the audio's next step.
    void Stop(uint32_t handle) override;
    bool IsPlaying(uint32_t handle) override;
    // Played by the audio subsystem's tile sounds.
    OwnerPtr<ActionTileSounds> CreateTileSounds() override;

private:
    struct Play
    {
        uint32_t handle = 0;
        SharedPtr<MatchSound> sound;
        uint32_t playId = 0;
    };

    // Keeps the play (the audio's play id, 0: none) under a new handle.
    uint32_t Add(const SharedPtr<MatchSound>& sound, uint32_t playId);
    const Play* Find(uint32_t handle) const;

    MatchAudio* m_audio = nullptr;
    Vector<Play> m_plays;
    uint32_t m_nextHandle = 1;
};
