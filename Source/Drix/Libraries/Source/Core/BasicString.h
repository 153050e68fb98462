#pragma once

#include "Core/TextFunctions.h"

#include <cassert>
#include <cstddef>
#include <cstdlib>

// The one shared empty text per character type. It is never written and never
// freed: every empty string made without a request for capacity points at it,
// so empty strings cost no allocation.
template <class Char> inline Char g_sharedEmptyText[1] = {0};

// BasicString: the storage that String and WString share {begin, end,
// capacityEnd} over malloc/free, always terminated.
//
// end is one past the terminator (size = end - begin - 1); the allocation is
// capacityEnd - begin units. Construction and copies allocate exactly; single
// character appends grow the allocation q to q + q/2 + 2 units (3, 6, 11, 18,
// 29, ... from empty); appends of whole texts grow to the exact size plus one
// spare unit. Derived is the concrete string type the operations return.
template <class Derived, class Char> class BasicString
{
public:
    using CharType = Char;

    // The shared empty text; no allocation.
    BasicString() { PointAtSharedEmpty(); }

    // Exact allocation: length + 1 units.
    BasicString(const Char* text) { Construct(text, TextLength(text)); }

    // count units of text (which need not be terminated) and a terminator.
    BasicString(const Char* text, size_t count) { Construct(text, count); }

    // One character.
    explicit BasicString(Char c) { Construct(&c, 1); }

    // Exact copy: allocation = size + 1.
    BasicString(const BasicString& other) { Construct(other.m_begin, other.Size()); }

    // Takes other's buffer; other becomes the shared empty text.
    BasicString(BasicString&& other) noexcept
        : m_begin(other.m_begin), m_end(other.m_end), m_capacityEnd(other.m_capacityEnd)
    {
        other.PointAtSharedEmpty();
    }

    ~BasicString() { FreeBuffer(m_begin); }

    // Allocates the exact copy first, then frees the old buffer, so assigning a
    // string to itself is safe.
    BasicString& operator=(const BasicString& other)
    {
        BasicString copy(other);
        Swap(copy);
        return *this;
    }

    BasicString& operator=(BasicString&& other) noexcept
    {
        Swap(other);
        return *this;
    }

    BasicString& operator=(const Char* text)
    {
        BasicString copy(text);
        Swap(copy);
        return *this;
    }

    // An empty string with an allocation of its own (one unit).
    static Derived MakeEmpty() { return WithCapacity(0); }

    // An empty string with room for n characters (n + 1 units).
    static Derived WithCapacity(size_t n)
    {
        Derived result;
        result.Allocate(n + 1, 0);
        result.m_begin[0] = 0;
        return result;
    }

    // A copy of source with an allocation of max(n + 1, size + 1) units.
    static Derived CopyWithCapacity(const Derived& source, size_t n)
    {
        const size_t size = source.Size();
        Derived result;
        result.Allocate((n > size ? n : size) + 1, size);
        CopyUnitsWithTerminator(result.m_begin, source.m_begin, size);
        return result;
    }

    // A new string of the characters [first, last).
    static Derived Substring(const Char* first, const Char* last)
    {
        return Derived(first, static_cast<size_t>(last - first));
    }

    const Char* CStr() const { return m_begin; }
    // The terminator's position.
    const Char* End() const { return m_end - 1; }
    size_t Size() const { return static_cast<size_t>(m_end - m_begin) - 1; }
    size_t Capacity() const { return static_cast<size_t>(m_capacityEnd - m_begin) - 1; }
    bool IsEmpty() const { return m_begin[0] == 0; }

    Char operator[](size_t index) const
    {
        assert(index <= Size());
        return m_begin[index];
    }

    // Appends one character; see the growth rule above.
    void PushBack(Char c)
    {
        if (m_end != m_capacityEnd)
        {
            m_end[0] = 0;
            m_end[-1] = c;
            ++m_end;
            return;
        }
        const size_t allocation = static_cast<size_t>(m_capacityEnd - m_begin);
        BasicString grown;
        grown.Allocate(allocation + allocation / 2 + 2, Size());
        CopyUnitsWithTerminator(grown.m_begin, m_begin, Size());
        grown.PushBack(c);
        Swap(grown);
    }

    // Appends a text; appending a string to itself is safe.
    void Append(const Char* text)
    {
        const BasicString appended(text);
        AppendUnits(appended.m_begin, appended.Size());
    }

    void Append(const Derived& text)
    {
        const BasicString appended(text);
        AppendUnits(appended.m_begin, appended.Size());
    }

    // Nothing when the capacity is already >= n; else reallocates to
    // max(n + 1, size + 1) units.
    void Reserve(size_t n)
    {
        if (Capacity() >= n)
            return;
        BasicString grown;
        const size_t size = Size();
        grown.Allocate((n > size ? n : size) + 1, size);
        CopyUnitsWithTerminator(grown.m_begin, m_begin, size);
        Swap(grown);
    }

    // True when this string's buffer is the shared empty text.
    bool IsSharedEmpty() const { return m_begin == g_sharedEmptyText<Char>; }

protected:
    void Swap(BasicString& other)
    {
        Char* begin = m_begin;
        Char* end = m_end;
        Char* capacityEnd = m_capacityEnd;
        m_begin = other.m_begin;
        m_end = other.m_end;
        m_capacityEnd = other.m_capacityEnd;
        other.m_begin = begin;
        other.m_end = end;
        other.m_capacityEnd = capacityEnd;
    }

private:
    void PointAtSharedEmpty()
    {
        m_begin = g_sharedEmptyText<Char>;
        m_end = m_begin + 1;
        m_capacityEnd = m_end;
    }

    static void FreeBuffer(Char* buffer)
    {
        if (buffer != g_sharedEmptyText<Char>)
            std::free(buffer);
    }

    static void CopyUnitsWithTerminator(Char* destination, const Char* source, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            destination[i] = source[i];
        destination[count] = 0;
    }

    // Replaces the buffer by a fresh allocation of `units` units holding a text
    // of `size` characters (the caller writes them and the terminator).
    void Allocate(size_t units, size_t size)
    {
        Char* buffer = static_cast<Char*>(std::malloc(units * sizeof(Char)));
        FreeBuffer(m_begin);
        m_begin = buffer;
        m_end = buffer + size + 1;
        m_capacityEnd = buffer + units;
    }

    void Construct(const Char* text, size_t count)
    {
        m_begin = nullptr;
        Allocate(count + 1, count);
        CopyUnitsWithTerminator(m_begin, text, count);
    }

    void AppendUnits(const Char* text, size_t count)
    {
        // Nothing to add: the shared empty text must never be written, not
        // even with the terminator it already holds.
        if (count == 0)
            return;
        if (static_cast<size_t>(m_capacityEnd - m_end) < count)
        {
            const size_t size = Size();
            BasicString grown;
            grown.Allocate(size + count + 2, size + count);
            CopyUnitsWithTerminator(grown.m_begin, m_begin, size);
            CopyUnitsWithTerminator(grown.m_begin + size, text, count);
            Swap(grown);
            return;
        }
        CopyUnitsWithTerminator(m_end - 1, text, count);
        m_end += count;
    }

    Char* m_begin;
    Char* m_end;
    Char* m_capacityEnd;
};
