#pragma once

#include "Animation/AnimationTrack.h"
#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"

class AnimationClip;

// One clip playing in a controller: its own time, speed, weight and loop
// flag. Holds a reference to the clip's resource while it lives.
class AnimationClipInstance
{
public:
    AnimationClipInstance(RefPtr<ResourceHandle> resource, float time, float speed, float weight, bool loop);
    virtual ~AnimationClipInstance() = default;

    // time += speed * step; neither wrapped nor clamped here.
    virtual void Advance(float step) { m_time += m_speed * step; }

    // The clip, or null once its scope was unloaded.
    const AnimationClip* GetClip() const;
    // The frames for the current time, always inside the clip's frames.
    FrameSelection SelectFrames() const;

    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    float GetTime() const { return m_time; }
    void SetTime(float time) { m_time = time; }
    float GetEnd() const { return m_end; }
    float GetWeight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }
    bool IsLooping() const { return m_loop; }

private:
    RefPtr<ResourceHandle> m_resource;
    float m_speed;
    float m_time;
    float m_end;
    float m_weight;
    bool m_loop;
};

// The frame selection rule on its own: time tau of a clip of the frame rate
// and count, ending at end, looping or not.
FrameSelection SelectClipFrames(float tau, float end, bool loop, uint32_t frameRate, uint32_t frameCount);
