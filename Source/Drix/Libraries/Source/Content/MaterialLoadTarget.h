#pragma once

#include "Content/ResourceLinkContext.h"
#include "Core/ByteReader.h"

#include <cstdint>

class ResourceManager;

// What the material loader needs of the material manager; the render
// subsystem's MaterialManager implements it (NullMaterialManager serves the
// content library's own tests).
class MaterialLoadTarget
{
public:
    virtual ~MaterialLoadTarget() = default;

    virtual ResourceManager& GetManager() = 0;

    // Creates a new empty material scope under the scope id.
    virtual void CreateScope(uint64_t groupId, uint64_t scopeId) = 0;

    // Creates a material under the name and lets it parse its data, appending
    // a link for every texture map it names. False when the data does not hold
    // a material.
    virtual bool CreateMaterial(uint64_t groupId, uint64_t scopeId, uint64_t nameId, ByteReader& data,
                                Vector<ResourceLink>& textureLinks) = 0;
};
