#pragma once
// Base of the engine's named GPU resources.

#include "Rendering/EngineStandIns.h"

class ResourceBase
{
public:
    virtual ~ResourceBase() = default;
    virtual EngineStandIn::StringId GetName() const = 0;
};
