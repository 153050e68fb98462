#pragma once

#include "Core/StringId.h"
#include "Core/Vector.h"

#include <cstdint>

class btTriangleIndexVertexArray;

// One named part of a mesh shape: which of the shape's parts it describes.
struct MeshPartDescriptor
{
    uint32_t partIndex = 0;
    StringId partName;
};

// A named triangle mesh for collision, split into parts that Bullet reads in
// place (triangle index-vertex arrays). The shape owns its parts; the compound
// shapes built from it only point at them, so a shape must outlive the
// collision objects made from it or be reported unloaded before they use it.
class MeshShape
{
public:
    virtual ~MeshShape();
    MeshShape(const MeshShape&) = delete;
    MeshShape& operator=(const MeshShape&) = delete;

    StringId GetName() const { return m_name; }
    uint32_t GetPartCount() const { return static_cast<uint32_t>(m_parts.Size()); }
    btTriangleIndexVertexArray* GetPart(uint32_t index) const { return m_parts[index]; }
    const Vector<MeshPartDescriptor>& GetDescriptors() const { return m_descriptors; }

    // How many collision objects use the shape; bookkeeping only, it does not
    // keep the shape alive.
    uint32_t GetUseCount() const { return m_useCount; }
    void AddUse() { ++m_useCount; }
    void RemoveUse()
    {
        if (m_useCount > 0)
            --m_useCount;
    }

protected:
    explicit MeshShape(StringId name) : m_name(name) {}

    // Takes ownership of the part.
    void AddPart(btTriangleIndexVertexArray* part) { m_parts.PushBack(part); }
    void AddDescriptor(const MeshPartDescriptor& descriptor) { m_descriptors.PushBack(descriptor); }

private:
    StringId m_name;
    Vector<btTriangleIndexVertexArray*> m_parts;
    Vector<MeshPartDescriptor> m_descriptors;
    uint32_t m_useCount = 0;
};
