#pragma once
// What drawing one shadow caster puts into a shadow map depends on: its
// geometry part, world matrix and the contents of its buffers (known by the
// buffers' write stamps and counts). Two equal states draw the same depths.

#include "Math/Matrix4.h"

#include <cstdint>

struct Batch;
class GeometryPart;

struct ShadowCasterState
{
    const GeometryPart* item = nullptr;
    Matrix4 world;
    uint64_t vertexWrite = 0;
    uint64_t indexWrite = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;

    static ShadowCasterState Describe(const Batch& batch);
    bool operator==(const ShadowCasterState& other) const;
    // Equal states give equal hashes.
    uint64_t Hash() const;
};
