/*
 * Owns clip instances and bindings as raw heap pointers, freed in the destructor. Update advances
 * every instance, then lets each binding write from the instances. Instance order therefore
 * decides which clip's value wins. A binding is made per node and property key from the first
 * instance whose clip has that track. All queries scan the vectors linearly.
 */
#include "Animation/AnimationController.h"

#include "Animation/AnimationClip.h"

AnimationController::~AnimationController()
{
    for (AnimationClipInstance* instance : m_instances)
        delete instance;
    for (AnimationBinding* binding : m_bindings)
        delete binding;
}

AnimationClipInstance* AnimationController::AddClip(const RefPtr<ResourceHandle>& resource, float startTime,
                                                    float speed, float weight, bool loop)
{
    // The instance keeps its own reference to the resource handle, so the handle lives as long as
    // the instance.
    AnimationClipInstance* instance = new AnimationClipInstance(resource, startTime, speed, weight, loop);
    m_instances.PushBack(instance);
    return instance;
}

void AnimationController::Update(float dt)
{
    // m_time only sums the dt passed to Update; SetTime and Reset leave it unchanged.
    m_time += dt;
    for (AnimationClipInstance* instance : m_instances)
        instance->Advance(dt);
    for (const AnimationBinding* binding : m_bindings)
        binding->Apply(m_instances);
}

void AnimationController::Reset()
{
    SetTime(0.0f);
    // Advancing by zero leaves the times at 0 and only reapplies every binding, so the start pose
    // is written.
    Update(0.0f);
}

void AnimationController::SetTime(float time)
{
    for (AnimationClipInstance* instance : m_instances)
        instance->SetTime(time);
}

AnimationClipInstance* AnimationController::GetClip(StringId clipId) const
{
    for (AnimationClipInstance* instance : m_instances)
    {
        const AnimationClip* clip = instance->GetClip();
        // Instances whose clip was unloaded are skipped; the first instance in order with a
        // matching id is returned.
        if (clip != nullptr && clip->GetId() == clipId)
            return instance;
    }
    return nullptr;
}

bool AnimationController::IsKeyBound(uint64_t key) const
{
    for (const AnimationBinding* binding : m_bindings)
    {
        if (binding->GetKey() == key)
            return true;
    }
    return false;
}

bool AnimationController::AnimatesTarget(StringId nodeId, StringId propertyId, ValueType type) const
{
    const uint64_t key = HashCombine(nodeId.GetValue(), propertyId.GetValue());
    // An already bound key reports false even when tracks match, so callers that bind only on true
    // bind each key once.
    if (IsKeyBound(key))
        return false;
    for (const AnimationClipInstance* instance : m_instances)
    {
        const AnimationClip* clip = instance->GetClip();
        const AnimationTrack* track = clip != nullptr ? clip->GetTrack(key) : nullptr;
        if (track != nullptr && track->GetValueType() == type)
            return true;
    }
    return false;
}

void AnimationController::BindTarget(StringId nodeId, StringId propertyId, ReflectedObject* target,
                                     const ScalarPropertyDescriptor* property)
{
    const uint64_t key = HashCombine(nodeId.GetValue(), propertyId.GetValue());
    // The first instance in order that has the track makes the binding. The value type is not
    // compared here, and when no clip has the track nothing is bound.
    for (const AnimationClipInstance* instance : m_instances)
    {
        const AnimationClip* clip = instance->GetClip();
        const AnimationTrack* track = clip != nullptr ? clip->GetTrack(key) : nullptr;
        if (track != nullptr)
        {
            m_bindings.PushBack(track->CreateBinding(target, property).Detach());
            return;
        }
    }
}

bool AnimationController::IsBound(StringId nodeId, StringId propertyId) const
{
    return IsKeyBound(HashCombine(nodeId.GetValue(), propertyId.GetValue()));
}

Vector<uint64_t> AnimationController::GetUnboundTrackKeys() const
{
    Vector<uint64_t> keys;
    for (const AnimationClipInstance* instance : m_instances)
    {
        const AnimationClip* clip = instance->GetClip();
        if (clip == nullptr)
            continue;
        // A key found in several clips is listed once per clip.
        for (const AnimationTrack* track : clip->GetTracks())
        {
            if (!IsKeyBound(track->GetKey()))
                keys.PushBack(track->GetKey());
        }
    }
    return keys;
}
