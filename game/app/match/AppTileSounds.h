/*
 * Adapts the audio subsystem's TileSounds to the ActionTileSounds interface the actions call.
 * Every override forwards its arguments unchanged to one owned TileSounds.
 */
#pragma once

#include "game/actions/services/ActionTileSounds.h"
#include "game/audio/TileSounds.h"

// A chain's tile sounds as the actions use them, played by the audio
// subsystem's TileSounds.
class AppTileSounds final : public ActionTileSounds
{
public:
    void Init(int32_t faction, bool headRelativeHarvest) override
    {
        m_sounds.Init(faction, headRelativeHarvest);
    }
    bool IsPlaying(uint32_t index) override { return m_sounds.IsPlaying(index); }
    void Play(uint32_t index, const Vector3& position) override { m_sounds.Play(index, position); }
    void SetPosition(uint32_t index, const Vector3& position) override
    {
        m_sounds.SetPosition(index, position);
    }
    void PlayTileSound(uint32_t index) override { m_sounds.PlayTileSound(index); }
    void StartRumble() override { m_sounds.StartRumble(); }
    void StopRumbleAfterDelay() override { m_sounds.StopRumbleAfterDelay(); }
    void UpdateRumble() override { m_sounds.UpdateRumble(); }

private:
    // Held by value, so the sounds are made and freed with this adapter.
    TileSounds m_sounds;
};
