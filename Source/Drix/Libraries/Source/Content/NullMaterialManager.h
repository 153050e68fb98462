#pragma once

#include "Content/MaterialLoadTarget.h"
#include "Content/NullResourceManager.h"

// Stands in for the render subsystem's material manager: keeps each
// material's data bytes without parsing them, so a material notes no links.
class NullMaterialManager final : public NullResourceManager, public MaterialLoadTarget
{
public:
    ResourceManager& GetManager() override { return *this; }
    void CreateScope(uint64_t groupId, uint64_t scopeId) override
    {
        ResourceManager::CreateScope(groupId, scopeId);
    }
    bool CreateMaterial(uint64_t groupId, uint64_t scopeId, uint64_t nameId, ByteReader& data,
                        Vector<ResourceLink>& textureLinks) override;
};
