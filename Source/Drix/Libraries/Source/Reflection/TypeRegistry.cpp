/*
 * Keeps the name-to-descriptor map as a function-local static, so it is created on the first
 * registration whatever order the static types are constructed in.
 */
#include "Reflection/TypeRegistry.h"

#include "Core/HashMap.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Reflection/TypeDescriptor.h"

namespace
{
// A name hashes by the low 32 bits of its StringId.
HashMap<String, TypeDescriptor*, HashStringCrc64>& GetTypes()
{
    static HashMap<String, TypeDescriptor*, HashStringCrc64> s_types;
    return s_types;
}
} // namespace

TypeDescriptor* TypeRegistry::FindType(const char* text)
{
    if (text == nullptr)
        return nullptr;
    TypeDescriptor** type = GetTypes().Find(String(text));
    return type != nullptr ? *type : nullptr;
}

OwnerPtr<Iterator<TypeDescriptor*>> TypeRegistry::CreateIterator()
{
    Vector<TypeDescriptor*> types;
    for (auto entry : GetTypes())
        types.PushBack(entry.value);
    // Returns a copy of the values, so the iterator stays valid while types are added or removed;
    // the order follows the map's iteration.
    return OwnerPtr<Iterator<TypeDescriptor*>>(new VectorCopyIterator<TypeDescriptor*>(types));
}

void TypeRegistry::Add(TypeDescriptor* type)
{
    GetTypes().Insert(String(type->GetName()), type);
}

void TypeRegistry::Remove(TypeDescriptor* type)
{
    const String name(type->GetName());
    TypeDescriptor** current = GetTypes().Find(name);
    // Checking the stored pointer stops the destruction of an older, replaced type from removing
    // the newer type registered under the same name.
    if (current != nullptr && *current == type)
        GetTypes().Remove(name);
}
