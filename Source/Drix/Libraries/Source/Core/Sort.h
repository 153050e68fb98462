#pragma once

#include <cstddef>

// Sort: orders [first, last) by a strict weak ordering `less`.
//
// An introsort: while more than 32 elements remain and the depth budget (first
// the element count, then three quarters of it per partition) lasts, a
// three-way partition around a median-of-three pivot (ninther above 40
// elements), recursing into the smaller outer part; a part that exhausts the
// budget is heap-sorted; ranges of up to 32 elements are finished by insertion,
// which keeps equivalent elements in their order. Elements are moved by copy
// assignment, so counted pointers keep their counts.
namespace SortDetail
{

constexpr ptrdiff_t kInsertionLimit = 32;
constexpr ptrdiff_t kNintherLimit = 40;

template <class T, class Less> const T& MedianOfThree(const T& a, const T& b, const T& c, Less& less)
{
    if (less(b, a))
    {
        if (less(c, b))
            return b;
        return less(c, a) ? c : a;
    }
    if (less(c, a))
        return a;
    return less(c, b) ? c : b;
}

// Insertion: an element less than the first moves to the front; any other moves
// left past the elements greater than it.
template <class T, class Less> void InsertionSort(T* first, T* last, Less& less)
{
    if (last - first < 2)
        return;
    for (T* i = first + 1; i != last; ++i)
    {
        T value = *i;
        T* j = i;
        if (less(value, *first))
        {
            for (; j != first; --j)
                *j = *(j - 1);
        }
        else
        {
            for (; less(value, *(j - 1)); --j)
                *j = *(j - 1);
        }
        *j = value;
    }
}

template <class T, class Less> void SiftDown(T* heap, ptrdiff_t hole, ptrdiff_t count, T value, Less& less)
{
    for (;;)
    {
        ptrdiff_t child = 2 * hole + 1;
        if (child >= count)
            break;
        if (child + 1 < count && less(heap[child], heap[child + 1]))
            ++child;
        if (!less(value, heap[child]))
            break;
        heap[hole] = heap[child];
        hole = child;
    }
    heap[hole] = value;
}

template <class T, class Less> void HeapSort(T* first, T* last, Less& less)
{
    const ptrdiff_t count = last - first;
    for (ptrdiff_t i = count / 2; i-- > 0;)
        SiftDown(first, i, count, T(first[i]), less);
    for (ptrdiff_t end = count - 1; end > 0; --end)
    {
        T value = first[end];
        first[end] = first[0];
        SiftDown(first, 0, end, value, less);
    }
}

template <class T, class Less> T ChoosePivot(T* first, T* last, Less& less)
{
    const ptrdiff_t count = last - first;
    T* mid = first + count / 2;
    T* back = last - 1;
    if (count <= kNintherLimit)
        return MedianOfThree(*first, *mid, *back, less);
    const ptrdiff_t step = count / 8;
    const T& a = MedianOfThree(first[0], first[step], first[2 * step], less);
    const T& b = MedianOfThree(mid[-step], mid[0], mid[step], less);
    const T& c = MedianOfThree(back[-2 * step], back[-step], back[0], less);
    return MedianOfThree(a, b, c, less);
}

// Three-way partition around pivot: afterwards [first, lessEnd) < pivot,
// [lessEnd, greaterBegin) equivalent, [greaterBegin, last) > pivot.
template <class T, class Less>
void Partition(T* first, T* last, const T& pivot, Less& less, T*& lessEnd, T*& greaterBegin)
{
    T* lo = first;
    T* i = first;
    T* hi = last;
    while (i < hi)
    {
        if (less(*i, pivot))
        {
            if (i != lo)
            {
                T tmp = *lo;
                *lo = *i;
                *i = tmp;
            }
            ++lo;
            ++i;
        }
        else if (less(pivot, *i))
        {
            --hi;
            T tmp = *hi;
            *hi = *i;
            *i = tmp;
        }
        else
        {
            ++i;
        }
    }
    lessEnd = lo;
    greaterBegin = hi;
}

template <class T, class Less> void IntroSort(T* first, T* last, ptrdiff_t budget, Less& less)
{
    while (last - first > kInsertionLimit && budget > 0)
    {
        const T pivot = ChoosePivot(first, last, less);
        T* lessEnd;
        T* greaterBegin;
        Partition(first, last, pivot, less, lessEnd, greaterBegin);
        budget = budget / 2 + budget / 4;
        if (lessEnd - first < last - greaterBegin)
        {
            IntroSort(first, lessEnd, budget, less);
            first = greaterBegin;
        }
        else
        {
            IntroSort(greaterBegin, last, budget, less);
            last = lessEnd;
        }
    }
    if (last - first > kInsertionLimit)
        HeapSort(first, last, less);
    else
        InsertionSort(first, last, less);
}

} // namespace SortDetail

template <class T, class Less> void Sort(T* first, T* last, Less less)
{
    SortDetail::IntroSort(first, last, last - first, less);
}
