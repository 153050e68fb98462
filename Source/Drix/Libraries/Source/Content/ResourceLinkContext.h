#pragma once

#include "Core/Vector.h"
#include "Resources/ResourceLink.h"

#include <cstdint>

// What a scene parser is handed: the scope of the entry it parses and the
// package's link lists, to which it appends a link for every texture, geometry
// and material it names. The links are resolved after the package's last record.
struct ResourceLinkContext
{
    uint64_t scopeId = 0;
    Vector<ResourceLink>* textureLinks = nullptr;
    Vector<ResourceLink>* geometryLinks = nullptr;
    Vector<ResourceLink>* materialLinks = nullptr;
};
