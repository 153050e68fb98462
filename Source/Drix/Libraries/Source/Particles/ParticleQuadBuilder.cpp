/*
 * Turns particle draw data into camera-facing quads for upload. Free helpers write one quad's
 * corners or one quad's six indices. PlanParticleBatches splits an emitter into draws that fit
 * 16-bit indices. ParticleQuadBuilder fills vertex and index arrays either in slot order or in the
 * order of sorted depth entries. Texture coordinates are written separately and only once, because
 * WriteQuad never touches u or v.
 */
#include "Particles/ParticleQuadBuilder.h"

#include "Math/MathFunctions.h"

namespace
{

void WriteQuad(const Vector3& right, const Vector3& up, const ParticleDrawData& data, uint32_t slot,
               ParticleVertex* quad)
{
    // e is half the particle size, so each corner lies e along each rotated axis from the centre.
    const float e = data.currentSize[slot] * 0.5f;
    float s;
    float c;
    SinCos(data.rotation[slot], s, c);
    // b is the rotated right axis and v the rotated up axis; at rotation 0, b = right * e and v =
    // up * e.
    const Vector3 b = (right * c + up * s) * e;
    const Vector3 v = (right * -s + up * c) * e;
    const Vector3 p{data.positionX[slot], data.positionY[slot], data.positionZ[slot]};
    // Corner order matches the texture coordinates (0,0), (1,0), (1,1), (0,1) written by
    // WriteTextureCoordinates.
    const Vector3 corners[4] = {p - b + v, p + b + v, p + b - v, p - b - v};
    const uint32_t colour = data.packedColours[slot];
    for (int k = 0; k < 4; ++k)
    {
        quad[k].x = corners[k].x;
        quad[k].y = corners[k].y;
        quad[k].z = corners[k].z;
        quad[k].colour = colour;
    }
}

// Two triangles per quad, (0,1,2) and (0,2,3), both sharing corner 0. The largest base, 4 * 16383
// = 65532, keeps base + 3 at or below 65535, so the 16-bit cast does not wrap.
void WriteIndexQuad(uint16_t* out, uint32_t quad)
{
    const uint32_t base = 4 * quad;
    const uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    for (int k = 0; k < 6; ++k)
        out[k] = static_cast<uint16_t>(pattern[k]);
}

} // namespace

// Modes 0 to 2 (opaque, additive, multiply) are order-independent. Modes 3 and 4 (alpha,
// premultiplied) and any unknown value are sorted; for example, 3 returns true and 1 returns
// false.
bool IsSortedBlendMode(int32_t blendMode)
{
    return blendMode < 0 || blendMode > 2;
}

void PlanParticleBatches(uint32_t count, bool sorted, Vector<ParticleBatch>& batches)
{
    batches.Clear();
    if (count == 0)
        return;
    // A sorted emitter that fits one draw, count 16383 or below, keeps vertices in slot order and
    // carries the order in the indices. Exactly 16384 falls through to sorted vertices instead.
    if (sorted && count < kParticleBatchQuads)
    {
        ParticleBatch batch;
        batch.quads = count;
        batch.sortedIndices = true;
        batches.PushBack(batch);
        return;
    }
    // For example, 40000 particles give batches at 0 (16384), 16384 (16384) and 32768 (7232
    // quads).
    for (uint32_t first = 0; first < count; first += kParticleBatchQuads)
    {
        ParticleBatch batch;
        batch.first = first;
        batch.quads = count - first < kParticleBatchQuads ? count - first : kParticleBatchQuads;
        batch.sortedVertices = sorted;
        batches.PushBack(batch);
    }
}

void ParticleQuadBuilder::CameraAxes(const Matrix4& view, Vector3& right, Vector3& up)
{
    // The inverse view takes camera axes into world space, so its first two rows give the world
    // direction of the camera's right and up.
    const Matrix4 inverse = view.Inverse();
    right = Vector3{inverse.m[0], inverse.m[1], inverse.m[2]};
    up = Vector3{inverse.m[4], inverse.m[5], inverse.m[6]};
}

void ParticleQuadBuilder::WriteTextureCoordinates(ParticleVertex* vertices, uint32_t quads)
{
    const float uv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (uint32_t q = 0; q < quads; ++q)
    {
        for (int k = 0; k < 4; ++k)
        {
            vertices[4 * q + k].u = uv[k][0];
            vertices[4 * q + k].v = uv[k][1];
        }
    }
}

void ParticleQuadBuilder::WriteQuadIndices(uint16_t* indices, uint32_t quads)
{
    for (uint32_t q = 0; q < quads; ++q)
        WriteIndexQuad(indices + 6 * q, q);
}

// Each entry's index is a particle slot and becomes the quad number. Vertices are written in slot
// order, so each index must be below the number of quads written.
void ParticleQuadBuilder::WriteSortedIndices(const DepthEntry* entries, uint32_t count, uint16_t* indices)
{
    for (uint32_t j = 0; j < count; ++j)
        WriteIndexQuad(indices + 6 * j, entries[j].index);
}

void ParticleQuadBuilder::FillQuads(const Vector3& right, const Vector3& up, uint32_t n,
                                    const ParticleDrawData& data, ParticleVertex* vertices, uint32_t& start)
{
    // Vertex j of the output holds particle start + j, so vertices always begin at the start of
    // the array whatever start is.
    for (uint32_t j = 0; j < n; ++j)
        WriteQuad(right, up, data, start + j, vertices + 4 * j);
    start += n;
}

void ParticleQuadBuilder::FillSortedQuads(const Vector3& right, const Vector3& up, uint32_t n,
                                          const ParticleDrawData& data, ParticleVertex* vertices,
                                          const DepthEntry* entries, uint32_t& cursor)
{
    // Output quad j takes its particle from entry cursor + j; the depth order is baked into the
    // vertex order.
    for (uint32_t j = 0; j < n; ++j)
        WriteQuad(right, up, data, entries[cursor + j].index, vertices + 4 * j);
    cursor += n;
}
