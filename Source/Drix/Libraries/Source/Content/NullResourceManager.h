#pragma once

#include "Content/NullResourceScope.h"
#include "Core/ByteReader.h"
#include "Resources/ResourceManager.h"

#include <cstdint>

// Base of the null stand-ins for the texture, scene, material, geometry and
// animation managers: a ResourceManager whose scopes keep NullResources.
class NullResourceManager : public ResourceManager
{
public:
    // A new resource under the name in an existing scope; empty when the
    // scope is missing.
    RefPtr<ResourceHandle> CreateResource(uint64_t groupId, uint64_t scopeId, uint64_t nameId);

    // The resource in exactly that scope, or null (no fallback).
    NullResource* FindResource(uint64_t groupId, uint64_t scopeId, uint64_t nameId) const;

protected:
    NullResourceManager() = default;
    ResourceScope* NewScope() override { return new NullResourceScope(); }

    // Creates the scope when the group lacks it, keeps it otherwise.
    void GetOrCreateScope(uint64_t groupId, uint64_t scopeId);

    // The bytes left in a reader, kept as a resource's data.
    static void KeepRemainingBytes(ByteReader& data, NullResource& resource);
};
