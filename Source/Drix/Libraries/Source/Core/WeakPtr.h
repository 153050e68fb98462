#pragma once

#include "Core/SharedPtr.h"

// WeakPtr: the weak partner of SharedPtr {object, control block}.
//
// It keeps the block alive but not the object; Lock gives a SharedPtr to the
// object while it lives and an empty one afterwards. An empty WeakPtr makes its
// own NullControlBlock {strong 0, weak 1}.
template <class T> class WeakPtr
{
public:
    WeakPtr() : m_object(nullptr), m_block(new NullControlBlock(0, 1)) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakPtr(const SharedPtr<U>& shared) : m_object(shared.m_object), m_block(shared.m_block)
    {
        ++m_block->m_weak;
    }

    WeakPtr(const WeakPtr& other) : m_object(other.m_object), m_block(other.m_block) { ++m_block->m_weak; }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakPtr(const WeakPtr<U>& other) : m_object(other.m_object), m_block(other.m_block)
    {
        ++m_block->m_weak;
    }

    ~WeakPtr() { ReleaseWeakReference(m_block); }

    WeakPtr& operator=(const WeakPtr& other)
    {
        ++other.m_block->m_weak;
        ControlBlock* old = m_block;
        m_object = other.m_object;
        m_block = other.m_block;
        ReleaseWeakReference(old);
        return *this;
    }

    // A SharedPtr to the object while it lives (strong and weak + 1), else an
    // empty SharedPtr with a block of its own.
    SharedPtr<T> Lock() const
    {
        if (m_block->m_strong > 0)
        {
            ++m_block->m_strong;
            ++m_block->m_weak;
            return SharedPtr<T>(m_object, m_block);
        }
        return SharedPtr<T>();
    }

    // Drops this reference; the pointer becomes empty with a new block.
    void Release()
    {
        ControlBlock* old = m_block;
        m_object = nullptr;
        m_block = new NullControlBlock(0, 1);
        ReleaseWeakReference(old);
    }

    bool IsExpired() const { return m_block->m_strong <= 0; }

    // Orders by the locked object's address; an expired pointer counts as null,
    // so all expired and empty pointers are equivalent.
    static bool Less(const WeakPtr& a, const WeakPtr& b) { return a.LiveObject() < b.LiveObject(); }

    // True when neither is Less than the other: the same living object, or both
    // expired or empty.
    static bool Equivalent(const WeakPtr& a, const WeakPtr& b) { return a.LiveObject() == b.LiveObject(); }

    // Exchanges two pointers; the counts are unchanged.
    static void Swap(WeakPtr& a, WeakPtr& b)
    {
        T* object = a.m_object;
        ControlBlock* block = a.m_block;
        a.m_object = b.m_object;
        a.m_block = b.m_block;
        b.m_object = object;
        b.m_block = block;
    }

    int32_t GetStrongCount() const { return m_block->m_strong; }
    int32_t GetWeakCount() const { return m_block->m_weak; }

private:
    template <class U> friend class WeakPtr;

    T* LiveObject() const { return m_block->m_strong > 0 ? m_object : nullptr; }

    T* m_object;
    ControlBlock* m_block;
};
