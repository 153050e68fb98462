#pragma once

#include <cstdint>
#include <cstring>

// A set of small indices 0..N-1 kept in an insertion order, stored as one flat
// value: every index owns a (prev, next) byte pair and entry N is the anchor whose
// next is the first member and whose prev is the last (N when empty). A member is
// any index whose prev differs from itself. New members go to the front, so a set
// lists its members newest first. Copying a set copies the whole block; nothing is
// allocated, and insertion, removal and membership are O(1).
template <int32_t N> class IndexSet
{
    static_assert(N > 0 && N < 255, "indices and the anchor must fit in a byte");

public:
    static constexpr int32_t kAnchor = N;

    IndexSet() { Clear(); }

    // One block copy of the empty links: sets are cleared and built at every check.
    void Clear()
    {
        std::memcpy(m_links, kEmptyLinks.links, sizeof(m_links));
        m_count = 0;
    }

    bool Contains(int32_t i) const { return i >= 0 && i < N && m_links[i].prev != i; }

    // Inserts i at the front; false when i is already a member or outside 0..N-1.
    bool Insert(int32_t i)
    {
        if (i < 0 || i >= N || m_links[i].prev != i)
        {
            return false;
        }
        const uint8_t first = m_links[N].next;
        m_links[i].prev = static_cast<uint8_t>(N);
        m_links[i].next = first;
        m_links[first].prev = static_cast<uint8_t>(i);
        m_links[N].next = static_cast<uint8_t>(i);
        ++m_count;
        return true;
    }

    // Inserts i at the back; false when i is already a member or outside 0..N-1.
    bool PushBack(int32_t i)
    {
        if (i < 0 || i >= N || m_links[i].prev != i)
        {
            return false;
        }
        const uint8_t last = m_links[N].prev;
        m_links[i].prev = last;
        m_links[i].next = static_cast<uint8_t>(N);
        m_links[last].next = static_cast<uint8_t>(i);
        m_links[N].prev = static_cast<uint8_t>(i);
        ++m_count;
        return true;
    }

    // Removes i; false when it was not a member.
    bool Remove(int32_t i)
    {
        if (!Contains(i))
        {
            return false;
        }
        const uint8_t prev = m_links[i].prev;
        const uint8_t next = m_links[i].next;
        m_links[prev].next = next;
        m_links[next].prev = prev;
        m_links[i].prev = static_cast<uint8_t>(i);
        m_links[i].next = static_cast<uint8_t>(i);
        --m_count;
        return true;
    }

    int32_t Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    // First member in the set's order, N when empty.
    int32_t First() const { return m_links[N].next; }
    // Last member in the set's order, N when empty.
    int32_t Last() const { return m_links[N].prev; }
    // The member after i (N after the last). i must be a member or the anchor.
    int32_t Next(int32_t i) const { return m_links[i].next; }
    // The member before i (N before the first). i must be a member or the anchor.
    int32_t Prev(int32_t i) const { return m_links[i].prev; }

    // Walks other in its order and inserts each member this set lacks (each at the front).
    void UnionWith(const IndexSet& other)
    {
        for (int32_t i = other.First(); i != N; i = other.Next(i))
        {
            Insert(i);
        }
    }

    // Removes every member that other contains.
    void Subtract(const IndexSet& other)
    {
        RemoveIf([&other](int32_t i) { return other.Contains(i); });
    }

    // Removes every member that other lacks.
    void IntersectWith(const IndexSet& other)
    {
        RemoveIf([&other](int32_t i) { return !other.Contains(i); });
    }

    // Walks the set in order and removes the members for which remove(i) holds.
    template <typename Predicate> void RemoveIf(Predicate remove)
    {
        int32_t i = First();
        while (i != N)
        {
            const int32_t next = Next(i);
            if (remove(i))
            {
                Remove(i);
            }
            i = next;
        }
    }

    // Becomes the members of source for which keep(i) holds, in source's order: the
    // same set as a copy of source filtered by KeepIf, without removing the rest
    // one by one. source must not be this set.
    template <typename Predicate> void AssignFiltered(const IndexSet& source, Predicate keep)
    {
        Clear();
        for (int32_t i = source.First(); i != N; i = source.Next(i))
        {
            if (keep(i))
            {
                PushBack(i);
            }
        }
    }

    // Keeps the members for which keep(i) holds.
    template <typename Predicate> void KeepIf(Predicate keep)
    {
        RemoveIf([&keep](int32_t i) { return !keep(i); });
    }

    bool operator==(const IndexSet& other) const
    {
        if (m_count != other.m_count)
        {
            return false;
        }
        for (int32_t i = 0; i <= N; ++i)
        {
            if (m_links[i].prev != other.m_links[i].prev || m_links[i].next != other.m_links[i].next)
            {
                return false;
            }
        }
        return true;
    }

    // Range-for support over the members in the set's order.
    class Iterator
    {
    public:
        Iterator(const IndexSet* set, int32_t at) : m_set(set), m_at(at) {}
        int32_t operator*() const { return m_at; }
        Iterator& operator++()
        {
            m_at = m_set->Next(m_at);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        const IndexSet* m_set;
        int32_t m_at;
    };
    Iterator begin() const { return Iterator(this, First()); }
    Iterator end() const { return Iterator(this, N); }

private:
    struct Link
    {
        uint8_t prev;
        uint8_t next;
    };
    // Every index, the anchor included, linked to itself.
    struct EmptyLinks
    {
        Link links[N + 1];
        constexpr EmptyLinks() : links()
        {
            for (int32_t i = 0; i <= N; ++i)
            {
                links[i].prev = static_cast<uint8_t>(i);
                links[i].next = static_cast<uint8_t>(i);
            }
        }
    };
    static constexpr EmptyLinks kEmptyLinks{};

    Link m_links[N + 1];
    int32_t m_count;
};
