#pragma once

#include "Core/SharedPtr.h"
#include "Core/StringId.h"

#include <cstdint>

class MatchAudio;
class ParticleSystemManager;
class SceneNode;

// What a flying shell or taxi asks of the world view around it: the bird
// easter egg, the time of day for the taxi's night lights and its emissive
// materials. The world view implements it.
class FlightWorld
{
public:
    virtual ~FlightWorld() = default;

    // Left Control and left Shift both held: only then do flights hit birds.
    virtual bool AreBirdKeysHeld() const = 0;
    // Bursts every flying bird whose bounds overlap the node's.
    virtual void HitBirdsInBox(SceneNode* node) = 0;
    // 0 none, 1 and 2 night falling and night, 3 and 4 day breaking and day.
    virtual uint32_t GetLightPhase() const = 0;
    // Puts the named material of the emissive textures on every model below
    // node.
    virtual void ApplyEmissiveMaterial(SceneNode* node, StringId material) = 0;
};

// The services a flight uses, all outliving it: the match's sounds, the
// world's particle systems (may be empty: no trails) and the world view.
struct FlightServices
{
    MatchAudio* audio = nullptr;
    SharedPtr<ParticleSystemManager> particles;
    FlightWorld* world = nullptr;
};

// True while child is still one of parent's children and not waiting to be
// removed: a trail that removed itself (its effect ended, or it never had an
// instance) is no longer touched.
bool IsLiveChild(const SceneNode* parent, const SceneNode* child);
