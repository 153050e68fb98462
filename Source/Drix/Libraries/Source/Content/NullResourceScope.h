#pragma once

#include "Content/NullResource.h"
#include "Core/HashMap.h"
#include "Core/RefPtr.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceScope.h"

#include <cstdint>

// The scope class of the null managers: NullResources by name id. The scope
// owns them; replacing or destroying an entry deletes the resource and
// empties its handle, so handles held elsewhere survive as empty handles.
class NullResourceScope final : public ResourceScope
{
public:
    NullResourceScope() = default;
    ~NullResourceScope() override;

    // A new resource under the name (replacing one of the same name).
    RefPtr<ResourceHandle> Create(uint64_t nameId);

    RefPtr<ResourceHandle> Find(uint64_t nameId) const override;

    // The resource of a name, or null.
    NullResource* FindResource(uint64_t nameId) const;

    size_t Count() const { return m_resources.Count(); }

private:
    HashMap<uint64_t, RefPtr<ResourceHandle>> m_resources;
};

// The NullResource a handle holds, or null.
NullResource* GetNullResource(const RefPtr<ResourceHandle>& handle);
