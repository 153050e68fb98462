/*
 * Adapts a typed ArrayProperty over a Vector<Element*> member to the untyped
 * ObjectArrayPropertyDescriptor interface. Each untyped call forwards to m_typed, passing Element
 * pointers through a local: incoming ReflectedObject pointers are narrowed with ReflectedCast
 * first, outgoing Element pointers are widened to ReflectedObject*. MakeObjectArrayProperty
 * deduces Class and Element from a data member pointer.
 */
#pragma once

#include "Reflection/ArrayProperty.h"

// An array property of class Class whose elements point to objects of class
// Element, kept in a Vector<Element*> member. The untyped operations take and
// give ReflectedObject pointers and store null for an object that is neither
// an Element nor derived from one.
template <class Class, class Element> class ObjectArrayProperty final : public ObjectArrayPropertyDescriptor
{
public:
    using Typed = ArrayProperty<Class, Element*>;

    // The descriptor base and the typed twin get the same name; callbacks go only to the typed
    // twin.
    ObjectArrayProperty(uint64_t name, typename ElementAccessor<Class, Element*>::Member member,
                        ArrayCallbacks<Class, Element*> callbacks = {})
        : ObjectArrayPropertyDescriptor(name), m_typed(name, member, callbacks)
    {
    }

    size_t Size(const ReflectedObject* object) const override { return m_typed.Size(object); }
    void Resize(ReflectedObject* object, size_t n) const override { m_typed.Resize(object, n); }
    void EraseRange(ReflectedObject* object, size_t index, size_t count) const override
    {
        m_typed.EraseRange(object, index, count);
    }

    void GetAt(const ReflectedObject* object, size_t index, void* out) const override
    {
        // Starts as null so that, if the typed GetAt leaves it untouched, null is what out
        // receives.
        Element* element = nullptr;
        // out must point to a ReflectedObject*, which receives the element as its base pointer.
        m_typed.GetAt(object, index, &element);
        *static_cast<ReflectedObject**>(out) = element;
    }

    void SetAt(ReflectedObject* object, size_t index, const void* value) const override
    {
        // value must point to a ReflectedObject*; Checked turns it into an Element* or null before
        // the typed setter sees it.
        Element* element = Checked(value);
        m_typed.SetAt(object, index, &element);
    }

    void PushBack(ReflectedObject* object, const void* value) const override
    {
        Element* element = Checked(value);
        m_typed.PushBack(object, &element);
    }

    void InsertAt(ReflectedObject* object, size_t index, const void* value) const override
    {
        Element* element = Checked(value);
        m_typed.InsertAt(object, index, &element);
    }

    const char* ElementTypeName() const override { return Element::StaticType()->GetName(); }

    OwnerPtr<Iterator<ReflectedObject*>> CreateObjectIterator(const ReflectedObject* object) const override
    {
        Vector<ReflectedObject*> elements;
        // Reads each index through the untyped GetAt, so the iterator holds a snapshot and later
        // changes to the array do not show in it.
        const size_t size = m_typed.Size(object);
        for (size_t i = 0; i < size; ++i)
        {
            ReflectedObject* element = nullptr;
            GetAt(object, i, &element);
            elements.PushBack(element);
        }
        return OwnerPtr<Iterator<ReflectedObject*>>(new VectorCopyIterator<ReflectedObject*>(elements));
    }

    // The typed twins, taking and giving Element pointers.
    const Typed& GetTyped() const { return m_typed; }

private:
    static Element* Checked(const void* value)
    {
        // value is the address of a pointer, not the pointer itself; a target of the wrong class
        // comes out null.
        return ReflectedCast<Element>(*static_cast<ReflectedObject* const*>(value));
    }

    Typed m_typed;
};

// MakeObjectArrayProperty<&Level::m_regions>(name)
template <auto Field> ObjectArrayPropertyDescriptor* MakeObjectArrayProperty(uint64_t name)
{
    using Class = typename MemberFieldTraits<decltype(Field)>::Class;
    using Pointer = typename VectorElement<typename MemberFieldTraits<decltype(Field)>::Value>::Type;
    using Element = std::remove_pointer_t<Pointer>;
    // For Field = &Level::m_regions of type Vector<Region*>, Class is Level, Pointer is Region*
    // and Element is Region. No callbacks are passed, so the defaults apply.
    return new ObjectArrayProperty<Class, Element>(name, Field);
}
