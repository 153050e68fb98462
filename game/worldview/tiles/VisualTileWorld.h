#pragma once

#include "Core/SharedPtr.h"
#include "game/worldview/EmissiveList.h"

#include <cstdint>

class ParticleSystemManager;
class VisualTile;

// What a visual tile asks of the world view around it: its emissive lists
// (switched at dusk and dawn) and the particle systems its effects play in.
// The world view implements it.
class VisualTileWorld
{
public:
    virtual ~VisualTileWorld() = default;

    // Adding a tile already listed, or removing one that is not, changes
    // nothing.
    virtual void AddToEmissiveList(EmissiveList list, VisualTile* tile) = 0;
    virtual void RemoveFromEmissiveList(EmissiveList list, VisualTile* tile) = 0;
    // May be empty: effects then make nodes without an instance.
    virtual SharedPtr<ParticleSystemManager> GetParticles() const = 0;
};
