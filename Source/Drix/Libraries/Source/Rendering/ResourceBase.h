#pragma once
// Base of the engine's named GPU resources.

#include "Core/StringId.h"

class ResourceBase
{
public:
    virtual ~ResourceBase() = default;
    virtual StringId GetName() const = 0;
};
