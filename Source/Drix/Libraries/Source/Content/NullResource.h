#pragma once

#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Resources/Resource.h"

#include <cstdint>

// What the null managers keep of a loaded resource until the render, scene and
// animation subsystems bring the real ones: the name and the bytes handed over
// (image file, scene, material or animation data), and for geometry its
// counts, bounds, vertex bytes and index parts.
class NullResource final : public Resource
{
public:
    explicit NullResource(uint64_t id) : m_id(id) {}
    uint64_t GetId() const override { return m_id; }

    Vector<uint8_t> data;
    uint32_t width = 0;
    uint32_t height = 0;

    uint32_t vertexCount = 0;
    uint32_t attributeMask = 0;
    Aabb bounds;
    Vector<Vector<uint8_t>> indexParts;
    bool verticesLocked = false;
    int indexPartsLocked = 0;

private:
    uint64_t m_id;
};
