#pragma once

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

// Vector: the engine's dynamic array on malloc/free {begin, end, capacityEnd}.
//
// Growth rules: PushBack doubles the capacity (1 for the first element);
// Reserve allocates exactly; copies keep the source's capacity. A default
// vector owns nothing. Elements are relocated by move-construction into the new
// storage followed by destruction of the moved-from ones, so growing never
// copies what an element owns.
template <class T> class Vector
{
public:
    Vector() = default;

    // Copy with the source's capacity (not only its size).
    Vector(const Vector& source) { CopyFrom(source, source.Capacity()); }

    Vector(Vector&& source) noexcept
        : m_begin(source.m_begin), m_end(source.m_end), m_capacityEnd(source.m_capacityEnd)
    {
        source.m_begin = source.m_end = source.m_capacityEnd = nullptr;
    }

    ~Vector() { Destroy(); }

    Vector& operator=(const Vector& source)
    {
        if (this != &source)
        {
            Vector copy(source);
            Swap(copy);
        }
        return *this;
    }

    Vector& operator=(Vector&& source) noexcept
    {
        if (this != &source)
        {
            Destroy();
            m_begin = source.m_begin;
            m_end = source.m_end;
            m_capacityEnd = source.m_capacityEnd;
            source.m_begin = source.m_end = source.m_capacityEnd = nullptr;
        }
        return *this;
    }

    // A copy of source's elements in storage of exactly n elements (at least the
    // source's size); n = 0 of an empty source allocates nothing.
    static Vector CopyWithCapacity(const Vector& source, size_t n)
    {
        Vector copy;
        copy.CopyFrom(source, n < source.Size() ? source.Size() : n);
        return copy;
    }

    // Appends a copy of value; value may be an element of this vector.
    void PushBack(const T& value) { Append(value); }

    // Appends value by moving it; value may be an element of this vector.
    void PushBack(T&& value) { Append(std::move(value)); }

    void PopBack()
    {
        assert(m_end != m_begin);
        --m_end;
        m_end->~T();
    }

    // Nothing when the capacity is already >= n; else storage of exactly n.
    void Reserve(size_t n)
    {
        if (Capacity() >= n)
            return;
        Relocate(n);
    }

    // Reserves n, then value-initialises new elements (empty pointers, zeroes) or
    // destroys the surplus.
    void Resize(size_t n)
    {
        Reserve(n);
        while (Size() > n)
            PopBack();
        while (Size() < n)
        {
            new (m_end) T();
            ++m_end;
        }
    }

    // Removes the element at position, keeping the order of the others.
    void Erase(T* position)
    {
        assert(position >= m_begin && position < m_end);
        for (T* p = position; p + 1 < m_end; ++p)
            *p = std::move(*(p + 1));
        PopBack();
    }
    // Erase by index (a separate name: a literal 0 would be ambiguous).
    void EraseAt(size_t index) { Erase(m_begin + index); }

    // Destroys every element; the storage stays.
    void Clear()
    {
        while (m_end != m_begin)
            PopBack();
    }

    void Swap(Vector& other)
    {
        T* begin = m_begin;
        T* end = m_end;
        T* capacityEnd = m_capacityEnd;
        m_begin = other.m_begin;
        m_end = other.m_end;
        m_capacityEnd = other.m_capacityEnd;
        other.m_begin = begin;
        other.m_end = end;
        other.m_capacityEnd = capacityEnd;
    }

    size_t Size() const { return static_cast<size_t>(m_end - m_begin); }
    size_t Capacity() const { return static_cast<size_t>(m_capacityEnd - m_begin); }
    bool IsEmpty() const { return m_begin == m_end; }

    T& operator[](size_t index)
    {
        assert(index < Size());
        return m_begin[index];
    }
    const T& operator[](size_t index) const
    {
        assert(index < Size());
        return m_begin[index];
    }

    T& Front() { return (*this)[0]; }
    const T& Front() const { return (*this)[0]; }
    T& Back() { return (*this)[Size() - 1]; }
    const T& Back() const { return (*this)[Size() - 1]; }

    T* Data() { return m_begin; }
    const T* Data() const { return m_begin; }
    T* Begin() { return m_begin; }
    const T* Begin() const { return m_begin; }
    T* End() { return m_end; }
    const T* End() const { return m_end; }

    // Range-for support.
    T* begin() { return m_begin; }
    const T* begin() const { return m_begin; }
    T* end() { return m_end; }
    const T* end() const { return m_end; }

private:
    static T* Allocate(size_t n) { return static_cast<T*>(std::malloc(n * sizeof(T))); }

    static void CopyConstructRange(const T* first, const T* last, T* destination)
    {
        for (; first != last; ++first, ++destination)
            new (destination) T(*first);
    }

    static void MoveConstructRange(T* first, T* last, T* destination)
    {
        for (; first != last; ++first, ++destination)
            new (destination) T(std::move(*first));
    }

    // Constructs the new last element from value (a T const& or T&&), growing first
    // when full. The new element is made before the old storage is touched, as value
    // may be one of its elements.
    template <class Value> void Append(Value&& value)
    {
        if (m_end != m_capacityEnd)
        {
            new (m_end) T(std::forward<Value>(value));
            ++m_end;
            return;
        }
        const size_t capacity = Capacity();
        const size_t size = Size();
        const size_t newCapacity = capacity == 0 ? 1 : capacity * 2;
        T* storage = Allocate(newCapacity);
        new (storage + size) T(std::forward<Value>(value));
        MoveConstructRange(m_begin, m_end, storage);
        Destroy();
        m_begin = storage;
        m_end = storage + size + 1;
        m_capacityEnd = storage + newCapacity;
    }

    void CopyFrom(const Vector& source, size_t capacity)
    {
        if (capacity == 0)
            return;
        m_begin = Allocate(capacity);
        CopyConstructRange(source.m_begin, source.m_end, m_begin);
        m_end = m_begin + source.Size();
        m_capacityEnd = m_begin + capacity;
    }

    void Relocate(size_t capacity)
    {
        const size_t size = Size();
        T* storage = Allocate(capacity);
        MoveConstructRange(m_begin, m_end, storage);
        Destroy();
        m_begin = storage;
        m_end = storage + size;
        m_capacityEnd = storage + capacity;
    }

    // Destroys the elements in order and frees the storage.
    void Destroy()
    {
        for (T* p = m_begin; p != m_end; ++p)
            p->~T();
        std::free(m_begin);
        m_begin = m_end = m_capacityEnd = nullptr;
    }

    T* m_begin = nullptr;
    T* m_end = nullptr;
    T* m_capacityEnd = nullptr;
};

// First position in [first, last) equal to value, else last.
template <class T, class U> T* FindPointer(T* first, T* last, const U& value)
{
    for (; first != last; ++first)
        if (*first == value)
            return first;
    return last;
}
