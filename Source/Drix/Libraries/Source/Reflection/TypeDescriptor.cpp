/*
 * Implements the type tree: each descriptor links to its parent and owns its properties, and named
 * descriptors register in TypeRegistry for their lifetime. Lookups and iteration both go
 * root-first. FindProperty recurses to the parent before searching its own list. PropertyIterator
 * nests one iterator per ancestor and drains it before the type's own properties.
 */
#include "Reflection/TypeDescriptor.h"

#include "Core/StringId.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/TypeRegistry.h"

namespace
{
// Walks the parent's properties first (through its own iterator), then the
// type's own list.
class PropertyIterator final : public Iterator<PropertyDescriptor*>
{
public:
    explicit PropertyIterator(const TypeDescriptor* type) : m_type(type)
    {
        // Each level builds its parent's iterator, so a type three levels below the root holds a
        // chain of three nested iterators, ending at the root's.
        if (type->GetParent() != nullptr)
            m_parent = type->GetParent()->CreatePropertyIterator();
    }

    bool AtEnd() const override
    {
        return (!m_parent || m_parent->AtEnd()) && m_index >= m_type->GetOwnProperties().Size();
    }

    void Next() override
    {
        // Only one level advances per call: the parent until it is exhausted, then the own index,
        // matching the test Current uses to choose its source.
        if (m_parent && !m_parent->AtEnd())
            m_parent->Next();
        else
            ++m_index;
    }

    PropertyDescriptor* Current() const override
    {
        if (m_parent && !m_parent->AtEnd())
            return m_parent->Current();
        return m_type->GetOwnProperties()[m_index];
    }

    size_t Count() const override
    {
        size_t count = 0;
        // Counts with a fresh iterator so this one's position is untouched; every call walks the
        // whole chain again.
        for (PropertyIterator fresh(m_type); !fresh.AtEnd(); fresh.Next())
            ++count;
        return count;
    }

private:
    const TypeDescriptor* m_type;
    OwnerPtr<Iterator<PropertyDescriptor*>> m_parent;
    size_t m_index = 0;
};
} // namespace

TypeDescriptor::TypeDescriptor(TypeDescriptor* parent, const char* name) : m_parent(parent), m_name(name)
{
    // The root is built with a null name and so never enters the registry.
    if (name != nullptr)
        TypeRegistry::Add(this);
}

TypeDescriptor::~TypeDescriptor()
{
    // Deletes every descriptor given to AddProperty, which the type owns.
    for (PropertyDescriptor* descriptor : m_properties)
        delete descriptor;
    if (m_name != nullptr)
        TypeRegistry::Remove(this);
}

TypeDescriptor* TypeDescriptor::Root()
{
    static TypeDescriptor s_root(nullptr, nullptr);
    return &s_root;
}

bool TypeDescriptor::IsKindOf(const TypeDescriptor* ancestor) const
{
    // Starting from the parent rather than this makes a type not a kind of itself; IsTypeOrKindOf
    // adds the equality test.
    for (const TypeDescriptor* p = m_parent; p != nullptr; p = p->m_parent)
        if (p == ancestor)
            return true;
    return false;
}

void TypeDescriptor::AddProperty(PropertyDescriptor* descriptor)
{
    m_properties.PushBack(descriptor);
}

PropertyDescriptor* TypeDescriptor::FindProperty(uint64_t name) const
{
    if (m_parent != nullptr)
        if (PropertyDescriptor* inherited = m_parent->FindProperty(name))
            return inherited;
    for (PropertyDescriptor* descriptor : m_properties)
        if (descriptor->GetName() == name)
            return descriptor;
    return nullptr;
}

OwnerPtr<Iterator<PropertyDescriptor*>> TypeDescriptor::CreatePropertyIterator() const
{
    return OwnerPtr<Iterator<PropertyDescriptor*>>(new PropertyIterator(this));
}

uint64_t TypeNameId(const TypeDescriptor* type)
{
    // Nameless types such as the root get 0 instead of a hashed id.
    return type->GetName() != nullptr ? MakeStringId(type->GetName()).GetValue() : 0;
}
