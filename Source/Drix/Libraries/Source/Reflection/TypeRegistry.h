#pragma once

#include "Core/OwnerPtr.h"
#include "Reflection/Iterator.h"

class TypeDescriptor;

// The process-wide map from a type's name to its TypeDescriptor. Every named
// type enters it when constructed; a later type of the same name replaces an
// earlier one.
class TypeRegistry
{
public:
    // The type registered under text, or null (also for a null text).
    static TypeDescriptor* FindType(const char* text);

    static OwnerPtr<Iterator<TypeDescriptor*>> CreateIterator();

    // Called by TypeDescriptor's constructor and destructor; Remove only drops
    // the entry when it still names that type.
    static void Add(TypeDescriptor* type);
    static void Remove(TypeDescriptor* type);
};
