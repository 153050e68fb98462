/*
 * Fills each link's slot through the manager's search, then calls the link's callback, in list
 * order, so a callback sees its own slot filled.
 */
#include "Resources/ResourceLink.h"

#include "Resources/ResourceManager.h"

void ResolveResourceLinks(const ResourceManager& manager, const ResourceGroup* group,
                          const Vector<ResourceLink>& links)
{
    for (const ResourceLink& link : links)
    {
        if (link.target != nullptr)
            *link.target = manager.Find(group, link.nameId, link.scopeId);
        if (link.notify != nullptr)
            link.notify(link.context);
    }
}
