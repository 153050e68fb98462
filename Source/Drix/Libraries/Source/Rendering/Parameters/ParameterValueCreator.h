#pragma once

#include "Core/OwnerPtr.h"

#include <new>

// Makes new default-constructed parameter objects of one class; an empty
// pointer when memory runs out.
template <class T> class ParameterValueCreator
{
public:
    OwnerPtr<T> Create() const { return OwnerPtr<T>(new (std::nothrow) T()); }
};
