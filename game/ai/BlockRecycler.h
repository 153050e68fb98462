#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>

// Keeps freed blocks of one size for the next allocation on the same thread. The
// planner makes and drops several tile-set caches and predicted snapshots at every
// check; blocks of their size come back from here instead of from the general
// allocator, which would sort and merge them each time. At most kKeep blocks wait
// per thread; the rest go back to the system, as do the waiting ones when the
// thread ends. A block may be given back on another thread than the one that took
// it (it is only memory).
template <size_t kSize> class BlockRecycler
{
public:
    static void* Take()
    {
        FreeList& list = List();
        if (list.first != nullptr)
        {
            Node* node = list.first;
            list.first = node->next;
            --list.count;
            return node;
        }
        return ::operator new(kSize < sizeof(Node) ? sizeof(Node) : kSize);
    }

    static void Give(void* block)
    {
        if (block == nullptr)
        {
            return;
        }
        FreeList& list = List();
        if (list.count >= kKeep)
        {
            ::operator delete(block);
            return;
        }
        Node* node = static_cast<Node*>(block);
        node->next = list.first;
        list.first = node;
        ++list.count;
    }

private:
    static constexpr int32_t kKeep = 64;

    struct Node
    {
        Node* next;
    };

    struct FreeList
    {
        Node* first = nullptr;
        int32_t count = 0;

        ~FreeList()
        {
            while (first != nullptr)
            {
                Node* next = first->next;
                ::operator delete(first);
                first = next;
            }
        }
    };

    static FreeList& List()
    {
        thread_local FreeList list;
        return list;
    }
};

// A final class T that derives from this is made and dropped through
// BlockRecycler<sizeof(T)>.
template <class T> class RecycledAllocation
{
public:
    static void* operator new(size_t size)
    {
        // T is final: every request is for one T.
        assert(size == sizeof(T));
        (void)size;
        return BlockRecycler<sizeof(T)>::Take();
    }

    static void operator delete(void* block) { BlockRecycler<sizeof(T)>::Give(block); }
};
