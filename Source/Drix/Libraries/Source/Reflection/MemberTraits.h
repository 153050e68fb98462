#pragma once

#include <type_traits>

#include "Core/Vector.h"

// Deduces the class and value type of the member pointers that property
// bindings are made from: getters T Get() const (or const T& Get() const),
// setters void Set(T) (or void Set(const T&)), and data members.
template <class Pointer> struct MemberGetterTraits;
template <class C, class R> struct MemberGetterTraits<R (C::*)() const>
{
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};

template <class Pointer> struct MemberFieldTraits;
template <class C, class T> struct MemberFieldTraits<T C::*>
{
    using Class = C;
    using Value = T;
};

// The element type of a Vector member (array properties).
template <class Container> struct VectorElement;
template <class T> struct VectorElement<Vector<T>>
{
    using Type = T;
};
