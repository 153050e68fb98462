#pragma once

#include <cstddef>

// OwnerPtr: the single owner of a heap object, deleted through its virtual
// destructor when the owner is reset or destroyed. Moves hand the object over;
// copies are not allowed.
template <class T> class OwnerPtr
{
public:
    OwnerPtr() = default;
    explicit OwnerPtr(T* object) : m_object(object) {}

    template <class U> OwnerPtr(OwnerPtr<U>&& other) : m_object(other.Detach()) {}
    OwnerPtr(OwnerPtr&& other) : m_object(other.Detach()) {}

    OwnerPtr& operator=(OwnerPtr&& other)
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }

    OwnerPtr(const OwnerPtr&) = delete;
    OwnerPtr& operator=(const OwnerPtr&) = delete;

    ~OwnerPtr() { Reset(); }

    // Deletes the held object (when set) and holds object instead.
    void Reset(T* object = nullptr)
    {
        T* old = m_object;
        m_object = object;
        delete old;
    }

    // Gives up ownership without deleting; the owner becomes empty.
    T* Detach()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

// Makes a T owned by a new OwnerPtr.
template <class T, class... Args> OwnerPtr<T> MakeOwned(Args&&... args)
{
    return OwnerPtr<T>(new T(static_cast<Args&&>(args)...));
}
