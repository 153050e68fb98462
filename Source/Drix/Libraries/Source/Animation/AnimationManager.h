#pragma once

#include "Animation/AnimationTrackFactory.h"
#include "Core/OwnerPtr.h"
#include "Core/Vector.h"

#include <cstdint>

// The registry of track factories by (element kind, interpolation, variant),
// searched in registration order. One instance, made by Create with the
// animation resource manager and the five stored kinds registered.
class AnimationManager
{
public:
    AnimationManager() = default;
    virtual ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Creates the resource manager, then the manager; Destroy the reverse.
    static AnimationManager* Create();
    static void Destroy();
    static AnimationManager* Get();

    // Quaternion spherical, vector linear, boolean step, scalar step, scalar
    // linear, in that order.
    void RegisterDefaultFactories();
    void RegisterFactory(uint32_t kind, uint32_t interpolation, uint32_t variant,
                         OwnerPtr<AnimationTrackFactory> factory);
    // The first factory whose three numbers all match, or null.
    const AnimationTrackFactory* FindFactory(uint32_t kind, uint32_t interpolation, uint32_t variant) const;
    // A new track of the kind, or none when no factory matches.
    OwnerPtr<AnimationTrack> CreateTrack(uint32_t kind, uint32_t interpolation, uint32_t variant,
                                         uint64_t key, Vector<uint8_t> data) const;

private:
    struct Entry
    {
        uint32_t kind;
        uint32_t interpolation;
        uint32_t variant;
        AnimationTrackFactory* factory;
    };
    Vector<Entry> m_entries;
};
