#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Reflection/Iterator.h"

class PropertyDescriptor;

// The run-time description of a reflected class: its parent type, its name and
// its registered properties. One static object per class, made by the class's
// StaticType() on first use and kept until exit. The root type has neither
// name nor parent; every class without a reflected base has it as parent.
class TypeDescriptor
{
public:
    // A type with a name enters the TypeRegistry under it (replacing an earlier
    // type of the same name). name must outlive the type (a static text).
    TypeDescriptor(TypeDescriptor* parent, const char* name);
    ~TypeDescriptor();

    TypeDescriptor(const TypeDescriptor&) = delete;
    TypeDescriptor& operator=(const TypeDescriptor&) = delete;

    // The nameless, parentless root of every type tree.
    static TypeDescriptor* Root();

    const char* GetName() const { return m_name; }
    TypeDescriptor* GetParent() const { return m_parent; }

    // True when ancestor is the parent, the parent's parent, ...; a type is not
    // a kind of itself.
    bool IsKindOf(const TypeDescriptor* ancestor) const;

    // Appends; the type owns the descriptor from then on.
    void AddProperty(PropertyDescriptor* descriptor);

    // The descriptor of a key, searched in the parent types first, so a key
    // defined in a base class and again in a derived one resolves to the base's.
    PropertyDescriptor* FindProperty(uint64_t name) const;

    // Every property, the root-most class's first, each class's in registration
    // order.
    OwnerPtr<Iterator<PropertyDescriptor*>> CreatePropertyIterator() const;

    // The type's own properties, in registration order.
    const Vector<PropertyDescriptor*>& GetOwnProperties() const { return m_properties; }

private:
    TypeDescriptor* m_parent;
    const char* m_name;
    Vector<PropertyDescriptor*> m_properties;
};

// The type id of a class: the StringId of its type name (0 for the root type).
uint64_t TypeNameId(const TypeDescriptor* type);
