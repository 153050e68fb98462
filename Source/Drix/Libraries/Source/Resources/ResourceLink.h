#pragma once

#include <cstdint>

#include "Core/RefPtr.h"
#include "Core/Vector.h"
#include "Resources/ResourceHandle.h"

class ResourceGroup;
class ResourceManager;

// A reference between resources, written down while a content file is read and
// resolved once the whole file is in: the slot to fill, what to look for, and
// an optional callback made after the slot has been filled.
struct ResourceLink
{
    RefPtr<ResourceHandle>* target = nullptr;
    uint64_t nameId = 0;
    uint64_t scopeId = 0;
    void (*notify)(void* context) = nullptr;
    void* context = nullptr;
};

// Resolves every link in order through the manager's common search (Find):
// the slot receives the handle found, or is emptied when nothing is found;
// notify is called either way.
void ResolveResourceLinks(const ResourceManager& manager, const ResourceGroup* group,
                          const Vector<ResourceLink>& links);
