/*
 * Implements the sampled track kinds. SampledTrack reads elements from its byte copy with memcpy
 * and blends two frames using an interpolation chosen at compile time. Step returns the frame's
 * element. Linear and Spherical read the next element as well and blend by t.
 */
#pragma once

#include "Animation/AnimationTrack.h"
#include "Math/Quaternion.h"
#include "Math/Vector3.h"

#include <cstring>
#include <type_traits>

// The track kinds: how an element is stored and how two frames blend.
enum class TrackInterpolation : uint32_t
{
    // Reads element frame alone; next and t are ignored.
    Step = 0,
    Linear = 1,
    // Blends with Quaternion::Slerp.
    Spherical = 2,
};

namespace TrackElements
{
inline float ReadFloat(const uint8_t* bytes)
{
    float value;
    // memcpy reads a float at any byte offset; element starts need not be aligned.
    std::memcpy(&value, bytes, 4);
    return value;
}
} // namespace TrackElements

// A track of one element kind and interpolation; T is bool, float,
// Vector3 or Quaternion (stored w, x, y, z).
template <class T, TrackInterpolation Interpolation> class SampledTrack final : public AnimationTrack
{
public:
    using AnimationTrack::AnimationTrack;

    ValueType GetValueType() const override { return ValueTypeOf<T>(); }
    uint32_t GetElementSize() const override { return kElementSize; }
    void Sample(const FrameSelection& frames, void* value) const override
    {
        // Element clamps an index past the last element to the last one.
        const T a = Read(AnimationTrack::Element(frames.frame));
        if constexpr (Interpolation == TrackInterpolation::Step)
        {
            *static_cast<T*>(value) = a;
        }
        else
        {
            // For a bool track with non-Step interpolation, Blend returns a, so the next element
            // has no effect.
            const T b = Read(AnimationTrack::Element(frames.next));
            *static_cast<T*>(value) = Blend(a, b, frames.t);
        }
    }

private:
    // bool 1, float 4, Vector3 12, and every other T, here Quaternion, 16 bytes.
    static constexpr uint32_t kElementSize = std::is_same_v<T, bool>      ? 1
                                             : std::is_same_v<T, float>   ? 4
                                             : std::is_same_v<T, Vector3> ? 12
                                                                          : 16;

    static T Read(const uint8_t* bytes)
    {
        using TrackElements::ReadFloat;
        if constexpr (std::is_same_v<T, bool>)
            return bytes[0] != 0;
        else if constexpr (std::is_same_v<T, float>)
            return ReadFloat(bytes);
        else if constexpr (std::is_same_v<T, Vector3>)
            return Vector3{ReadFloat(bytes), ReadFloat(bytes + 4), ReadFloat(bytes + 8)};
        else
            return Quaternion{ReadFloat(bytes), ReadFloat(bytes + 4), ReadFloat(bytes + 8),
                              ReadFloat(bytes + 12)};
    }

    static T Blend(const T& a, const T& b, float t)
    {
        if constexpr (std::is_same_v<T, Quaternion>)
            return Quaternion::Slerp(a, b, t);
        else if constexpr (std::is_same_v<T, Vector3>)
            return Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
        else if constexpr (std::is_same_v<T, float>)
            return a + (b - a) * t;
        else
            return a;
    }
};
