#include "game/match/rules/ContentFetch.h"

#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Resources/SerialisableManager.h"
#include "Resources/SerialisableScope.h"

// Hashes the scope and object names to ids and asks the serialisable manager for the object. The
// object is taken from the handle before the handle is released.
SerialisableObject* FetchContentObject(const ResourceGroup* group, const char* objectName,
                                       const char* scopeName)
{
    SerialisableManager* manager = SerialisableManager::Get();
    // With no manager or no group, null is returned without any lookup.
    if (manager == nullptr || group == nullptr)
        return nullptr;
    const uint64_t scopeId = MakeStringId(scopeName).GetValue();
    const uint64_t nameId = MakeStringId(objectName).GetValue();
    RefPtr<ResourceHandle> handle = manager->GetObject(group, nameId, scopeId);
    // The scope owns the object; the handle is let go here.
    return GetHeldObject(handle.Get());
}
