/*
 * Holds the process-wide factory registry and the animation resource manager in two file-level
 * pointers. Create makes both once, and later calls return the existing registry. Destroy frees
 * them and Get reads the pointer. The registry is a list of (kind, interpolation, variant)
 * entries, each owning a factory. FindFactory returns the first match, and CreateTrack builds
 * through it.
 */
#include "Animation/AnimationManager.h"

#include "Animation/AnimationResourceManager.h"

namespace
{
AnimationManager* g_animationManager = nullptr;
AnimationResourceManager* g_animationResources = nullptr;
} // namespace

AnimationManager::~AnimationManager()
{
    for (const Entry& entry : m_entries)
        delete entry.factory;
}

AnimationManager* AnimationManager::Create()
{
    // A repeated Create returns the same registry without registering the factories again.
    if (g_animationManager != nullptr)
        return g_animationManager;
    // The resource manager only keeps a reference; the registry is filled
    // before any clip is loaded.
    g_animationManager = new AnimationManager();
    // The resource manager keeps a reference to the registry, so the registry must outlive it.
    // Destroy therefore deletes the resource manager first.
    g_animationResources = new AnimationResourceManager(*g_animationManager);
    g_animationManager->RegisterDefaultFactories();
    return g_animationManager;
}

void AnimationManager::Destroy()
{
    delete g_animationResources;
    g_animationResources = nullptr;
    delete g_animationManager;
    g_animationManager = nullptr;
}

AnimationManager* AnimationManager::Get()
{
    return g_animationManager;
}

AnimationResourceManager* AnimationResourceManager::Get()
{
    return g_animationResources;
}

void AnimationManager::RegisterDefaultFactories()
{
    using I = TrackInterpolation;
    // Arguments are kind, interpolation, variant: here kind 3 with interpolation 2 makes
    // quaternion spherical tracks. Load looks factories up with the same (kind, interpolation,
    // variant) order.
    RegisterFactory(3, 2, 0,
                    OwnerPtr<AnimationTrackFactory>(new SampledTrackFactory<Quaternion, I::Spherical>()));
    RegisterFactory(2, 1, 0, OwnerPtr<AnimationTrackFactory>(new SampledTrackFactory<Vector3, I::Linear>()));
    RegisterFactory(0, 0, 0, OwnerPtr<AnimationTrackFactory>(new SampledTrackFactory<bool, I::Step>()));
    RegisterFactory(1, 0, 0, OwnerPtr<AnimationTrackFactory>(new SampledTrackFactory<float, I::Step>()));
    RegisterFactory(1, 1, 0, OwnerPtr<AnimationTrackFactory>(new SampledTrackFactory<float, I::Linear>()));
}

void AnimationManager::RegisterFactory(uint32_t kind, uint32_t interpolation, uint32_t variant,
                                       OwnerPtr<AnimationTrackFactory> factory)
{
    // A repeated triple adds a later entry that FindFactory never reaches, because the first match
    // wins.
    m_entries.PushBack(Entry{kind, interpolation, variant, factory.Detach()});
}

const AnimationTrackFactory* AnimationManager::FindFactory(uint32_t kind, uint32_t interpolation,
                                                           uint32_t variant) const
{
    for (const Entry& entry : m_entries)
    {
        if (entry.kind == kind && entry.interpolation == interpolation && entry.variant == variant)
            return entry.factory;
    }
    return nullptr;
}

OwnerPtr<AnimationTrack> AnimationManager::CreateTrack(uint32_t kind, uint32_t interpolation,
                                                       uint32_t variant, uint64_t key,
                                                       Vector<uint8_t> data) const
{
    const AnimationTrackFactory* factory = FindFactory(kind, interpolation, variant);
    // With no match the result is empty and the moved-in bytes are dropped.
    return factory != nullptr ? factory->Create(key, static_cast<Vector<uint8_t>&&>(data))
                              : OwnerPtr<AnimationTrack>();
}
