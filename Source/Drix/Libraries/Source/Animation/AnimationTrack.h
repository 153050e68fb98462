#pragma once

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Reflection/ValueType.h"

#include <cstdint>

class AnimationBinding;
class AnimationClipInstance;
class ReflectedObject;
class ScalarPropertyDescriptor;

// The frames of a clip selected for one instance's time: element frame and
// element next, blended by t (step tracks take element frame alone).
struct FrameSelection
{
    uint32_t frame = 0;
    uint32_t next = 0;
    float t = 0.0f;
};

// One animated property of one node, addressed by the track key (node id +
// property id * 65599). The element bytes are a private copy: a u32 that
// sampling skips, then one element per frame. A track always holds at least
// one element per frame of its clip (the loader checks it).
class AnimationTrack
{
public:
    static constexpr size_t kHeaderSize = 4;

    AnimationTrack(uint64_t key, Vector<uint8_t> data)
        : m_key(key), m_data(static_cast<Vector<uint8_t>&&>(data))
    {
    }
    virtual ~AnimationTrack() = default;
    AnimationTrack(const AnimationTrack&) = delete;
    AnimationTrack& operator=(const AnimationTrack&) = delete;

    uint64_t GetKey() const { return m_key; }
    virtual ValueType GetValueType() const = 0;
    virtual uint32_t GetElementSize() const = 0;
    // How many elements the data holds.
    uint32_t GetElementCount() const
    {
        return m_data.Size() < kHeaderSize
                   ? 0
                   : static_cast<uint32_t>((m_data.Size() - kHeaderSize) / GetElementSize());
    }
    // Writes the value of the selected frames into value (of the track's value
    // type). Frames past the last element read the last one.
    virtual void Sample(const FrameSelection& frames, void* value) const = 0;
    OwnerPtr<AnimationBinding> CreateBinding(ReflectedObject* target,
                                             const ScalarPropertyDescriptor* property) const;

protected:
    const uint8_t* Element(uint32_t index) const
    {
        const uint32_t count = GetElementCount();
        if (index >= count)
            index = count - 1;
        return m_data.Data() + kHeaderSize + static_cast<size_t>(index) * GetElementSize();
    }

private:
    uint64_t m_key;
    Vector<uint8_t> m_data;
};
