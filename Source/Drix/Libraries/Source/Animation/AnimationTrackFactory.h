/*
 * Abstract factory that builds a track from a key and its stored bytes. It also reports the
 * element size, so the loader can check a record's length before creating anything.
 */
#pragma once

#include "Animation/AnimationTracks.h"
#include "Core/OwnerPtr.h"
#include "Core/Vector.h"

// Makes the tracks of one stored kind.
class AnimationTrackFactory
{
public:
    virtual ~AnimationTrackFactory() = default;
    virtual OwnerPtr<AnimationTrack> Create(uint64_t key, Vector<uint8_t> data) const = 0;
    virtual uint32_t GetElementSize() const = 0;
};

template <class T, TrackInterpolation Interpolation>
class SampledTrackFactory final : public AnimationTrackFactory
{
public:
    OwnerPtr<AnimationTrack> Create(uint64_t key, Vector<uint8_t> data) const override
    {
        return OwnerPtr<AnimationTrack>(
            new SampledTrack<T, Interpolation>(key, static_cast<Vector<uint8_t>&&>(data)));
    }
    uint32_t GetElementSize() const override
    {
        // Must agree with SampledTrack's kElementSize: the loader checks sizes with this value,
        // while sampling strides by the track's.
        return std::is_same_v<T, bool>      ? 1
               : std::is_same_v<T, float>   ? 4
               : std::is_same_v<T, Vector3> ? 12
                                            : 16;
    }
};
