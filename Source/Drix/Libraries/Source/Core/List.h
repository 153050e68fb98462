#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

// List: the engine's doubly linked list. Nodes {prev, next, value} come from
// malloc; the list object itself stands as the end node, so in an empty list
// first and last both point at the list, and the first node's prev and the last
// node's next point at it too.
template <class T> class List
{
    struct Link
    {
        Link* prev;
        Link* next;
    };
    struct Node : Link
    {
        explicit Node(const T& v) : Link{nullptr, nullptr}, value(v) {}
        T value;
    };

public:
    class Iterator
    {
    public:
        explicit Iterator(Link* link) : m_link(link) {}
        T& operator*() const { return static_cast<Node*>(m_link)->value; }
        T* operator->() const { return &static_cast<Node*>(m_link)->value; }
        Iterator& operator++()
        {
            m_link = m_link->next;
            return *this;
        }
        Iterator& operator--()
        {
            m_link = m_link->prev;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_link == other.m_link; }
        bool operator!=(const Iterator& other) const { return m_link != other.m_link; }

    private:
        friend class List;
        Link* m_link;
    };

    List() { m_end.prev = m_end.next = &m_end; }

    // Node-by-node copy in order.
    List(const List& source) : List()
    {
        for (const Link* link = source.m_end.next; link != &source.m_end; link = link->next)
            PushBack(static_cast<const Node*>(link)->value);
    }

    List& operator=(const List& source)
    {
        if (this != &source)
        {
            Clear();
            for (const Link* link = source.m_end.next; link != &source.m_end; link = link->next)
                PushBack(static_cast<const Node*>(link)->value);
        }
        return *this;
    }

    ~List() { Clear(); }

    void PushBack(const T& value) { InsertBefore(&m_end, value); }
    void PushFront(const T& value) { InsertBefore(m_end.next, value); }

    // Inserts value before position; returns the new element's position.
    Iterator Insert(Iterator position, const T& value)
    {
        return Iterator(InsertBefore(position.m_link, value));
    }

    // Removes the element at position; returns the position after it.
    Iterator Erase(Iterator position)
    {
        Link* link = position.m_link;
        Link* next = link->next;
        link->prev->next = next;
        next->prev = link->prev;
        FreeNode(static_cast<Node*>(link));
        return Iterator(next);
    }

    // Frees every node from the first to the end node.
    void Clear()
    {
        Link* link = m_end.next;
        while (link != &m_end)
        {
            Link* next = link->next;
            FreeNode(static_cast<Node*>(link));
            link = next;
        }
        m_end.prev = m_end.next = &m_end;
    }

    bool IsEmpty() const { return m_end.next == &m_end; }

    // Counts the nodes (the list keeps no count).
    size_t Size() const
    {
        size_t count = 0;
        for (const Link* link = m_end.next; link != &m_end; link = link->next)
            ++count;
        return count;
    }

    T& Front() { return static_cast<Node*>(m_end.next)->value; }
    T& Back() { return static_cast<Node*>(m_end.prev)->value; }

    Iterator begin() { return Iterator(m_end.next); }
    Iterator end() { return Iterator(&m_end); }
    Iterator begin() const { return Iterator(m_end.next); }
    Iterator end() const { return Iterator(const_cast<Link*>(&m_end)); }

private:
    Link* InsertBefore(Link* position, const T& value)
    {
        Node* node = new (std::malloc(sizeof(Node))) Node(value);
        node->next = position;
        node->prev = position->prev;
        position->prev->next = node;
        position->prev = node;
        return node;
    }

    static void FreeNode(Node* node)
    {
        node->~Node();
        std::free(node);
    }

    Link m_end; // {last node, first node}: the list as its own end node
};
