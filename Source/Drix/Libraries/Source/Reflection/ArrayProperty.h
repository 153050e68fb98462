/*
 * Reflected array properties over a Vector member, reached through ElementAccessor. The untyped
 * overrides cast the object with ReflectedCast and the value pointer to T, then forward to the
 * typed operations. Each modifying operation changes the vector first, then calls onChanged, then
 * the operation's own callback. SetAt, InsertAt, InsertRange, EraseRange and the untyped GetAt
 * return without change or callback on an out-of-range index, while the typed GetAt does not
 * check. MakeArrayProperty derives Class and T from a member pointer.
 */
#pragma once

#include "Core/List.h"
#include "Reflection/ElementAccessor.h"
#include "Reflection/MemberTraits.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/ReflectedObject.h"

// Callbacks of an array property; each is optional and is told about every
// modifying operation after it happened.
template <class Class, class T> struct ArrayCallbacks
{
    // Called on every modification, before the operation's specific callback.
    void (*onChanged)(Class* object) = nullptr;
    // firstIndex and count give the positions the new elements hold after the insertion.
    void (*onInserted)(Class* object, size_t firstIndex, size_t count) = nullptr;
    void (*onReplaced)(Class* object, size_t firstIndex, size_t count) = nullptr;
    // Called with the removed values in removal order.
    void (*onRemoved)(Class* object, Iterator<T>& removed) = nullptr;
};

// An array property of class Class whose elements are values of type T, kept in
// a Vector<T> member. Operations on an object that is not of class Class (nor
// derived from it) do nothing; indices past the end are ignored.
template <class Class, class T> class ArrayProperty final : public ArrayPropertyDescriptor
{
public:
    ArrayProperty(uint64_t name, typename ElementAccessor<Class, T>::Member member,
                  ArrayCallbacks<Class, T> callbacks = {})
        : ArrayPropertyDescriptor(name), m_accessor(member), m_callbacks(callbacks)
    {
    }

    ValueType GetValueType() const override { return ValueTypeOf<T>(); }

    size_t Size(const ReflectedObject* object) const override
    {
        const Class* owner = ReflectedCast<Class>(object);
        // An object of another class reads as an empty array.
        return owner != nullptr ? m_accessor.Size(*owner) : 0;
    }

    void Resize(ReflectedObject* object, size_t n) const override
    {
        if (Class* owner = ReflectedCast<Class>(object))
        {
            // Only onChanged is called here; neither onInserted nor onRemoved hears about the
            // elements that Resize adds or drops.
            m_accessor.Resize(*owner, n);
            Changed(owner);
        }
    }

    void EraseRange(ReflectedObject* object, size_t index, size_t count) const override
    {
        Class* owner = ReflectedCast<Class>(object);
        // Accepts index up to Size and count up to Size - index; comparing against Size - index
        // avoids computing index + count. With 5 elements, erasing 2 from index 3 is allowed, and
        // erasing 2 from index 4 is not.
        if (owner == nullptr || index > m_accessor.Size(*owner) || count > m_accessor.Size(*owner) - index)
            return;
        Vector<T> removed;
        for (size_t i = 0; i < count; ++i)
        {
            // Each step reads and erases the element now at index, because the later elements
            // shift down; the removed values keep their order.
            removed.PushBack(m_accessor.GetAt(*owner, index));
            m_accessor.EraseAt(*owner, index);
        }
        // onChanged comes before onRemoved, and both are called even when count is 0, with an
        // empty iterator in that case.
        Changed(owner);
        if (m_callbacks.onRemoved != nullptr)
        {
            // The removed values are moved into the iterator, and the callback drains it.
            VectorCopyIterator<T> iterator(static_cast<Vector<T>&&>(removed));
            m_callbacks.onRemoved(owner, iterator);
        }
    }

    void GetAt(const ReflectedObject* object, size_t index, void* out) const override
    {
        const Class* owner = ReflectedCast<Class>(object);
        // A read that is out of range or on an object of the wrong class leaves *out as it was.
        if (owner != nullptr && index < m_accessor.Size(*owner))
            *static_cast<T*>(out) = m_accessor.GetAt(*owner, index);
    }

    void SetAt(ReflectedObject* object, size_t index, const void* value) const override
    {
        // value must point to a T.
        if (Class* owner = ReflectedCast<Class>(object))
            SetAt(*owner, index, *static_cast<const T*>(value));
    }

    void PushBack(ReflectedObject* object, const void* value) const override
    {
        if (Class* owner = ReflectedCast<Class>(object))
            PushBack(*owner, *static_cast<const T*>(value));
    }

    void InsertAt(ReflectedObject* object, size_t index, const void* value) const override
    {
        if (Class* owner = ReflectedCast<Class>(object))
            InsertAt(*owner, index, *static_cast<const T*>(value));
    }

    // Typed operations.

    const T& GetAt(const Class& object, size_t index) const { return m_accessor.GetAt(object, index); }

    void SetAt(Class& object, size_t index, const T& value) const
    {
        // Only existing elements can be replaced; SetAt never grows the array.
        if (index >= m_accessor.Size(object))
            return;
        m_accessor.SetAt(object, index, value);
        Changed(&object);
        if (m_callbacks.onReplaced != nullptr)
            m_callbacks.onReplaced(&object, index, 1);
    }

    void PushBack(Class& object, const T& value) const
    {
        m_accessor.PushBack(object, value);
        Changed(&object);
        // The new element is the last one, so after the push its index is Size - 1.
        if (m_callbacks.onInserted != nullptr)
            m_callbacks.onInserted(&object, m_accessor.Size(object) - 1, 1);
    }

    void InsertAt(Class& object, size_t index, const T& value) const
    {
        // index may equal Size, which appends.
        if (index > m_accessor.Size(object))
            return;
        m_accessor.InsertAt(object, index, value);
        Changed(&object);
        if (m_callbacks.onInserted != nullptr)
            m_callbacks.onInserted(&object, index, 1);
    }

    // Overwrites the elements from firstIndex on with what values yields.
    void AssignRange(Class& object, size_t firstIndex, Iterator<T>& values) const
    {
        // Taken before the loop, because the loop consumes values.
        const size_t count = values.Count();
        size_t index = firstIndex;
        // Writing stops at the array's end or when values run out, so AssignRange never grows the
        // array.
        for (; !values.AtEnd() && index < m_accessor.Size(object); values.Next(), ++index)
            m_accessor.SetAt(object, index, values.Current());
        Changed(&object);
        if (m_callbacks.onReplaced != nullptr)
            m_callbacks.onReplaced(&object, firstIndex, count);
    }

    // Inserts what values yields at firstIndex, firstIndex + 1, ...
    void InsertRange(Class& object, size_t firstIndex, Iterator<T>& values) const
    {
        if (firstIndex > m_accessor.Size(object))
            return;
        const size_t count = values.Count();
        // Each value goes one place after the previous one, so the inserted range keeps its order:
        // inserting a, b at 1 into x, y gives x, a, b, y.
        for (size_t index = firstIndex; !values.AtEnd(); values.Next(), ++index)
            m_accessor.InsertAt(object, index, values.Current());
        Changed(&object);
        if (m_callbacks.onInserted != nullptr)
            m_callbacks.onInserted(&object, firstIndex, count);
    }

    OwnerPtr<Iterator<T>> CreateIterator(const Class& object) const
    {
        return m_accessor.CreateIterator(object);
    }

private:
    void Changed(Class* object) const
    {
        if (m_callbacks.onChanged != nullptr)
            m_callbacks.onChanged(object);
    }

    ElementAccessor<Class, T> m_accessor;
    ArrayCallbacks<Class, T> m_callbacks;
};

// An array property bound to a Vector member: MakeArrayProperty<&Level::m_tiles>(name)
template <auto Field>
ArrayPropertyDescriptor* MakeArrayProperty(
    uint64_t name,
    ArrayCallbacks<typename MemberFieldTraits<decltype(Field)>::Class,
                   typename VectorElement<typename MemberFieldTraits<decltype(Field)>::Value>::Type>
        callbacks = {})
{
    using Class = typename MemberFieldTraits<decltype(Field)>::Class;
    using T = typename VectorElement<typename MemberFieldTraits<decltype(Field)>::Value>::Type;
    // Field converts to the accessor's member type; the property is allocated with new and
    // returned as a raw pointer.
    return new ArrayProperty<Class, T>(name, Field, callbacks);
}
