#pragma once
// Base of the engine's named GPU resources.

#include "Core/StringId.h"
#include "Resources/Resource.h"

class ResourceBase : public Resource
{
public:
    virtual StringId GetName() const = 0;
    uint64_t GetId() const override { return GetName().GetValue(); }
};
