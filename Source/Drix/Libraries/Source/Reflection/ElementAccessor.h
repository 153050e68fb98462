#pragma once

#include <cstddef>

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Reflection/Iterator.h"

// The binding of an array property to a Vector<T> member of class Class. The
// callers (the array descriptors) keep indices within the size.
template <class Class, class T> class ElementAccessor
{
public:
    using Member = Vector<T> Class::*;

    explicit ElementAccessor(Member member) : m_member(member) {}
    virtual ~ElementAccessor() = default;

    const T& GetAt(const Class& object, size_t index) const { return (object.*m_member)[index]; }
    void SetAt(Class& object, size_t index, const T& value) const { (object.*m_member)[index] = value; }
    void PushBack(Class& object, const T& value) const { (object.*m_member).PushBack(value); }

    void InsertAt(Class& object, size_t index, const T& value) const
    {
        Vector<T>& elements = object.*m_member;
        const T copy = value; // value may be an element that the shift moves
        elements.PushBack(copy);
        for (size_t i = elements.Size() - 1; i > index; --i)
            elements[i] = elements[i - 1];
        elements[index] = copy;
    }

    size_t Size(const Class& object) const { return (object.*m_member).Size(); }

    // New elements are value-initialised; surplus ones are dropped.
    void Resize(Class& object, size_t n) const { (object.*m_member).Resize(n); }

    OwnerPtr<Iterator<T>> CreateIterator(const Class& object) const
    {
        return OwnerPtr<Iterator<T>>(new VectorCopyIterator<T>(object.*m_member));
    }

    void EraseAt(Class& object, size_t index) const
    {
        (object.*m_member).Erase((object.*m_member).Begin() + index);
    }

private:
    Member m_member;
};
