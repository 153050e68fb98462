#pragma once

#include "Core/ControlBlock.h"

#include <cstddef>
#include <type_traits>

template <class T> class WeakPtr;

// TypedControlBlock: the block of a SharedPtr made from an object; disposing it
// deletes the object through its (virtual) destructor.
template <class T> class TypedControlBlock final : public ControlBlock
{
public:
    explicit TypedControlBlock(T* object) : ControlBlock(1, 1), m_object(object) {}

    void Dispose() override
    {
        T* object = m_object;
        m_object = nullptr;
        delete object;
    }

private:
    T* m_object;
};

// SharedPtr: the engine's counted pointer {object, control block}.
//
// Every SharedPtr refers to a block, also an empty one: it makes its own
// NullControlBlock {strong 1, weak 1}. Copies add one to both counts; releasing
// takes one off both and disposes the object when the strong count reaches 0.
// Counts are not atomic. A SharedPtr<Derived> converts to a SharedPtr<Base>.
template <class T> class SharedPtr
{
public:
    // An empty pointer with its own NullControlBlock {1, 1}.
    SharedPtr() : m_object(nullptr), m_block(new NullControlBlock(1, 1)) {}

    // Takes ownership of object in a new block {1, 1}; the object is deleted as a
    // U, whatever T the pointer is later converted to.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    explicit SharedPtr(U* object) : m_object(object), m_block(new TypedControlBlock<U>(object))
    {
    }

    SharedPtr(const SharedPtr& other) : m_object(other.m_object), m_block(other.m_block) { AddReference(); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SharedPtr(const SharedPtr<U>& other) : m_object(other.m_object), m_block(other.m_block)
    {
        AddReference();
    }

    ~SharedPtr() { ReleaseStrongReference(m_block); }

    // Takes the source's reference before releasing the old one, so assigning a
    // pointer to itself (or to a copy of itself) keeps the object alive.
    SharedPtr& operator=(const SharedPtr& other)
    {
        Assign(other.m_object, other.m_block);
        return *this;
    }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SharedPtr& operator=(const SharedPtr<U>& other)
    {
        Assign(other.m_object, other.m_block);
        return *this;
    }

    // Drops this reference; the pointer becomes empty with a new block.
    void Release()
    {
        ControlBlock* old = m_block;
        m_object = nullptr;
        m_block = new NullControlBlock(1, 1);
        ReleaseStrongReference(old);
    }

    // Exchanges two pointers; the counts are unchanged.
    static void Swap(SharedPtr& a, SharedPtr& b)
    {
        T* object = a.m_object;
        ControlBlock* block = a.m_block;
        a.m_object = b.m_object;
        a.m_block = b.m_block;
        b.m_object = object;
        b.m_block = block;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool IsNull() const { return m_object == nullptr; }

    // The block's counts, for diagnostics and tests.
    int32_t GetStrongCount() const { return m_block->m_strong; }
    int32_t GetWeakCount() const { return m_block->m_weak; }

    template <class U> bool operator==(const SharedPtr<U>& other) const { return m_object == other.Get(); }
    bool operator==(std::nullptr_t) const { return m_object == nullptr; }

private:
    template <class U> friend class SharedPtr;
    template <class U> friend class WeakPtr;

    // Adopts an object and a block whose counts the caller has already raised.
    SharedPtr(T* object, ControlBlock* block) : m_object(object), m_block(block) {}

    void AddReference()
    {
        ++m_block->m_strong;
        ++m_block->m_weak;
    }

    void Assign(T* object, ControlBlock* block)
    {
        ++block->m_strong;
        ++block->m_weak;
        ControlBlock* old = m_block;
        m_object = object;
        m_block = block;
        ReleaseStrongReference(old);
    }

    T* m_object;
    ControlBlock* m_block;
};

// Makes a T owned by a new SharedPtr.
template <class T, class... Args> SharedPtr<T> MakeShared(Args&&... args)
{
    return SharedPtr<T>(new T(static_cast<Args&&>(args)...));
}
