#include "Animation/AnimationClipInstance.h"

#include "Animation/AnimationClip.h"
#include "Animation/AnimationResource.h"

#include <cmath>

AnimationClipInstance::AnimationClipInstance(RefPtr<ResourceHandle> resource, float time, float speed,
                                             float weight, bool loop)
    : m_resource(static_cast<RefPtr<ResourceHandle>&&>(resource)), m_speed(speed), m_time(time), m_end(0.0f),
      m_weight(weight), m_loop(loop)
{
    if (const AnimationClip* clip = GetClip())
        m_end = clip->GetDuration();
}

const AnimationClip* AnimationClipInstance::GetClip() const
{
    return GetHeldClip(m_resource);
}

FrameSelection AnimationClipInstance::SelectFrames() const
{
    const AnimationClip* clip = GetClip();
    if (clip == nullptr)
        return {};
    return SelectClipFrames(m_time, m_end, m_loop, clip->GetFrameRate(), clip->GetFrameCount());
}

namespace
{
// Truncation toward zero through a 64-bit integer, of which the low 32 bits
// are kept; NaN and values out of range give 0.
int32_t TruncateToFrame(float value)
{
    if (!(std::fabs(value) < 9.0e18f))
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}
} // namespace

FrameSelection SelectClipFrames(float tau, float end, bool loop, uint32_t frameRate, uint32_t frameCount)
{
    FrameSelection frames;
    // No rate, no frames or a single frame: frame 0.
    if (frameRate == 0 || frameCount < 2 || !(end > 0.0f))
        return frames;
    const float rate = static_cast<float>(frameRate);
    const float step = 1.0f / rate;
    float f;
    int32_t m;
    if (loop)
    {
        f = tau - end * std::trunc(tau / end);
        m = TruncateToFrame(f * rate);
    }
    else
    {
        f = std::fmin(tau, end - 1.1920928955078125e-05f);
        m = TruncateToFrame(f * rate);
    }
    // Negative times and rounding never select a frame outside the clip.
    const int32_t last = static_cast<int32_t>(frameCount - 1);
    if (m < 0)
        m = 0;
    if (m > last)
        m = last;
    frames.frame = static_cast<uint32_t>(m);
    frames.next = loop ? (frames.frame + 1) % frameCount
                       : (frames.frame + 1 < frameCount ? frames.frame + 1 : frameCount - 1);
    float t = (f - static_cast<float>(m) * step) / step;
    frames.t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return frames;
}
