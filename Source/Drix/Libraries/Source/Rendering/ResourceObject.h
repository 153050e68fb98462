#pragma once
// Reference-counted resource objects through which textures, geometries and
// render targets are handed out, and the counted reference to them. The held
// object is not owned: the table or group that made it destroys it and
// empties the resource object; references that remain then hold nothing.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <typename T>
class ResourceObject
{
public:
    explicit ResourceObject(T* held) : m_held(held) {}
    ResourceObject(const ResourceObject&) = delete;
    ResourceObject& operator=(const ResourceObject&) = delete;

    void AddRef() { ++m_references; }
    void Release()
    {
        if (--m_references == 0)
            delete this;
    }
    uint32_t GetRefCount() const { return m_references; }
    bool HasObject() const { return m_held != nullptr; }
    T* Get() const { return m_held; }
    void Empty() { m_held = nullptr; }
    void Set(T* held) { m_held = held; }

    // The change signal: listeners are told when the held object changes.
    void ConnectChanged(std::function<void()> slot) { m_changed.push_back(std::move(slot)); }
    void EmitChanged()
    {
        for (auto& slot : m_changed)
            slot();
    }

private:
    ~ResourceObject() = default;

    std::vector<std::function<void()>> m_changed;
    uint32_t m_references = 1;
    T* m_held;
};

// Intrusive counted reference to a ResourceObject.
template <typename T>
class ResourceRef
{
public:
    ResourceRef() = default;
    // Adopts a new object's first reference.
    static ResourceRef Adopt(ResourceObject<T>* object)
    {
        ResourceRef ref;
        ref.m_object = object;
        return ref;
    }
    explicit ResourceRef(ResourceObject<T>* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    ResourceRef(const ResourceRef& other) : ResourceRef(other.m_object) {}
    ResourceRef(ResourceRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ResourceRef& operator=(ResourceRef other)
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ResourceRef() { Reset(); }

    void Reset()
    {
        if (m_object)
            std::exchange(m_object, nullptr)->Release();
    }
    ResourceObject<T>* GetObject() const { return m_object; }
    // The held object, or null when there is none (no reference, or emptied).
    T* Get() const { return m_object ? m_object->Get() : nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    ResourceObject<T>* m_object = nullptr;
};
