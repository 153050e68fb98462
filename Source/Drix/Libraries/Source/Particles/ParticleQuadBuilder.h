#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Math/Matrix4.h"
#include "Math/Vector3.h"
#include "Particles/ParticleBuffer.h"
#include "Particles/ParticleDepthSort.h"

// One corner of a particle quad in the GPU layout of its attributes:
// position, 0xAARRGGBB colour, texture coordinate.
struct ParticleVertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(ParticleVertex) == 24, "the particle vertex is uploaded as it stands");

// Quads per draw. Indices are 16 bits wide, so one draw reaches vertex 65535
// at most: 16384 quads of four vertices each.
constexpr uint32_t kParticleBatchQuads = 16384;

// One draw of an emitter: which particles (slots, or entries of the sorted
// key list) and whether their order lives in the indices or the vertices.
struct ParticleBatch
{
    uint32_t first = 0;
    uint32_t quads = 0;
    // Sorted emitters below one batch keep their vertices in slot order and
    // carry the order in the indices; larger ones write sorted vertices.
    bool sortedIndices = false;
    bool sortedVertices = false;
};

// Whether particles of a blend mode are drawn far to near: all but opaque,
// additive and multiplicative.
bool IsSortedBlendMode(int32_t blendMode);

// The draws of an emitter of count particles.
void PlanParticleBatches(uint32_t count, bool sorted, Vector<ParticleBatch>& batches);

// Writes camera-facing quads: corners P - B + V, P + B + V, P + B - V,
// P - B - V with B = s/2 (cos r R + sin r U) and V = s/2 (-sin r R + cos r U),
// R and U the camera's right and up axes (rows 0 and 1 of the inverse view).
class ParticleQuadBuilder
{
public:
    static void CameraAxes(const Matrix4& view, Vector3& right, Vector3& up);

    // Texture coordinates (0, 0), (1, 0), (1, 1), (0, 1) of every quad; written once.
    static void WriteTextureCoordinates(ParticleVertex* vertices, uint32_t quads);
    // Indices 4q, 4q + 1, 4q + 2, 4q, 4q + 2, 4q + 3 of quads 0 .. quads - 1.
    static void WriteQuadIndices(uint16_t* indices, uint32_t quads);
    // The same pattern for the particle of each entry, in entry order.
    static void WriteSortedIndices(const DepthEntry* entries, uint32_t count, uint16_t* indices);

    // Quad j for particle slot start + j; start advances by n.
    static void FillQuads(const Vector3& right, const Vector3& up, uint32_t n, const ParticleDrawData& data,
                          ParticleVertex* vertices, uint32_t& start);
    // Quad j for the particle of entry cursor + j; cursor advances by n.
    static void FillSortedQuads(const Vector3& right, const Vector3& up, uint32_t n,
                                const ParticleDrawData& data, ParticleVertex* vertices,
                                const DepthEntry* entries, uint32_t& cursor);
};
