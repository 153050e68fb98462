/*
 * Samples the bound track from each clip instance and writes the value into a reflected property;
 * a track creates the binding for its own key.
 */
#include "Animation/AnimationBinding.h"

#include "Animation/AnimationClip.h"
#include "Animation/AnimationClipInstance.h"
#include "Animation/AnimationTrack.h"
#include "Math/Quaternion.h"
#include "Reflection/PropertyDescriptor.h"

#include <new>

void AnimationBinding::Apply(const Vector<AnimationClipInstance*>& instances) const
{
    for (const AnimationClipInstance* instance : instances)
    {
        // The negated test also skips a NaN weight. The weight only switches an instance on or off
        // here; values are never blended by weight.
        if (!(instance->GetWeight() > 0.0f))
            continue;
        const AnimationTrack* track = instance->GetClip()->GetTrack(m_key);
        if (track == nullptr)
            continue;
        // Large enough for the largest value type, a quaternion.
        alignas(16) uint8_t value[sizeof(Quaternion)];
        track->Sample(instance->SelectFrames(), value);
        // Each passing instance overwrites the previous write, so the property ends with the value
        // of the last such instance.
        m_property->Set(m_target, value);
    }
}

OwnerPtr<AnimationBinding> AnimationTrack::CreateBinding(ReflectedObject* target,
                                                         const ScalarPropertyDescriptor* property) const
{
    return OwnerPtr<AnimationBinding>(new AnimationBinding(m_key, target, property));
}
