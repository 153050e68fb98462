#pragma once

#include "Animation/AnimationBinding.h"
#include "Animation/AnimationClipInstance.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Reflection/ValueType.h"
#include "Resources/ResourceHandle.h"

class ReflectedObject;
class ScalarPropertyDescriptor;

// The clips that play together and the bindings that write their values into
// node properties.
class AnimationController
{
public:
    AnimationController() = default;
    ~AnimationController();
    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;

    AnimationClipInstance* AddClip(const RefPtr<ResourceHandle>& resource, float startTime, float speed,
                                   float weight, bool loop);
    // Advances every instance by dt, then applies every binding.
    void Update(float dt);
    // Every instance back to time 0, and the pose applied.
    void Reset();
    void SetTime(float time);
    float GetTime() const { return m_time; }

    AnimationClipInstance* GetClip(StringId clipId) const;
    bool HasClip(StringId clipId) const { return GetClip(clipId) != nullptr; }
    const Vector<AnimationClipInstance*>& GetInstances() const { return m_instances; }

    // Not bound yet, and some instance's clip has a track of the key with
    // that value type.
    bool AnimatesTarget(StringId nodeId, StringId propertyId, ValueType type) const;
    void BindTarget(StringId nodeId, StringId propertyId, ReflectedObject* target,
                    const ScalarPropertyDescriptor* property);
    bool IsBound(StringId nodeId, StringId propertyId) const;
    size_t GetBindingCount() const { return m_bindings.Size(); }
    // The keys of the tracks that no binding applies, in instance and track
    // order.
    Vector<uint64_t> GetUnboundTrackKeys() const;

private:
    bool IsKeyBound(uint64_t key) const;

    Vector<AnimationClipInstance*> m_instances;
    float m_time = 0.0f;
    Vector<AnimationBinding*> m_bindings;
};
