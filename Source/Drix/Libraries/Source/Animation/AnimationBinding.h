#pragma once

#include "Core/Vector.h"

#include <cstdint>

class AnimationClipInstance;
class ReflectedObject;
class ScalarPropertyDescriptor;

// Writes the values of one track key into one property of one node.
class AnimationBinding
{
public:
    AnimationBinding(uint64_t key, ReflectedObject* target, const ScalarPropertyDescriptor* property)
        : m_property(property), m_target(target), m_key(key)
    {
    }

    // Every instance in order with weight above 0 whose clip has the key
    // writes its sampled value, so the last one added wins.
    void Apply(const Vector<AnimationClipInstance*>& instances) const;
    uint64_t GetKey() const { return m_key; }

private:
    const ScalarPropertyDescriptor* m_property;
    ReflectedObject* m_target;
    uint64_t m_key;
};
