#pragma once

#include <cstddef>

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"

// The engine's polymorphic forward iterator over properties, array elements and
// registry entries. Iterators are heap objects handed out through OwnerPtr.
template <class T> class Iterator
{
public:
    virtual ~Iterator() = default;
    virtual bool AtEnd() const = 0;
    virtual void Next() = 0;
    virtual T Current() const = 0;
    // The total number of items of the sequence, wherever the cursor stands.
    virtual size_t Count() const = 0;
};

// An iterator over a copy of a Vector's elements; registries and accessors hand
// these out so that the caller may change the container while it walks.
template <class T> class VectorCopyIterator final : public Iterator<T>
{
public:
    explicit VectorCopyIterator(Vector<T> items) : m_items(static_cast<Vector<T>&&>(items)) {}

    bool AtEnd() const override { return m_index >= m_items.Size(); }
    void Next() override { ++m_index; }
    T Current() const override { return m_items[m_index]; }
    size_t Count() const override { return m_items.Size(); }

private:
    Vector<T> m_items;
    size_t m_index = 0;
};
