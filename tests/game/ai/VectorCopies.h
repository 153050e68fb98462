#pragma once

#include "Core/Vector.h"

#include <vector>

// The planner holds its lists in engine vectors; the tests write and compare
// theirs as standard vectors (list initialisation, ==, printing).
template <class T> Vector<T> ToVector(const std::vector<T>& items)
{
    Vector<T> copy;
    copy.Reserve(items.size());
    for (const T& item : items)
    {
        copy.PushBack(item);
    }
    return copy;
}

template <class T> std::vector<T> ToStd(const Vector<T>& items)
{
    return std::vector<T>(items.begin(), items.end());
}
