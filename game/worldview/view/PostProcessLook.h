#pragma once

#include "game/match/play/TimeOfDayLook.h"

class PostProcessSettings;

// The time-of-day curves of a theme's post-process settings. The level set-up
// checks that the settings and their curves exist; without settings the time
// is not locked and every curve gives black and 0.
class PostProcessLook final : public TimeOfDayLook
{
public:
    void SetSettings(const PostProcessSettings* settings) { m_settings = settings; }
    const PostProcessSettings* GetSettings() const { return m_settings; }

    bool IsTimeLocked() const override;
    float GetLockedTime() const override;
    Vector3 EvaluateFogColour(float t) const override;
    Vector4 EvaluateCloudColour(float t) const override;
    void EvaluateLight(DayLight light, float t, Vector3& colour, float& intensity) const override;

private:
    const PostProcessSettings* m_settings = nullptr;
};
