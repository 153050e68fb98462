#pragma once
// The GPU layer hands the objects it makes over in std::unique_ptr; the engine
// keeps them in OwnerPtr. This is the one place where they change hands.

#include "Core/OwnerPtr.h"

#include <memory>

// Takes the object out of the platform's holder (which is left empty).
template <class T> OwnerPtr<T> TakeGpuObject(std::unique_ptr<T>& object)
{
    return OwnerPtr<T>(object.release());
}
