#pragma once

#include <cstddef>

// RefPtr: holder of an object that counts its own references (a resource
// handle). Taking an object calls its AddRef; releasing calls its virtual
// Release, which ends the object when its count runs out. T provides
// void AddRef() and void Release().
template <class T> class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) { AddRef(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { AddRef(); }
    RefPtr(RefPtr&& other) : m_object(other.m_object) { other.m_object = nullptr; }
    ~RefPtr() { Release(); }

    RefPtr& operator=(const RefPtr& other)
    {
        T* old = m_object;
        m_object = other.m_object;
        AddRef();
        if (old != nullptr)
            old->Release();
        return *this;
    }

    RefPtr& operator=(RefPtr&& other)
    {
        if (this != &other)
        {
            Release();
            m_object = other.m_object;
            other.m_object = nullptr;
        }
        return *this;
    }

    // Releases the held object (when set); the holder becomes empty.
    void Release()
    {
        T* old = m_object;
        m_object = nullptr;
        if (old != nullptr)
            old->Release();
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }

private:
    void AddRef()
    {
        if (m_object != nullptr)
            m_object->AddRef();
    }

    T* m_object = nullptr;
};
