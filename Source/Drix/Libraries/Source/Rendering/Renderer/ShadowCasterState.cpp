/*
 * Builds and compares a snapshot of what drawing one shadow caster depends on. Describe reads a
 * batch's geometry part, world matrix and the counts and write stamps of its index and vertex
 * buffers. operator== and Hash both treat the matrix as raw bits, so equal states always hash
 * alike.
 */
#include "Rendering/Renderer/ShadowCasterState.h"

#include "Rendering/BufferParts.h"
#include "Rendering/Geometry.h"
#include "Rendering/Renderer/BatchRenderer.h"

#include <cstring>

namespace
{

// Folds value into hash; the result depends on the order of calls, so Hash must mix the fields in
// one fixed order.
uint64_t Mix(uint64_t hash, uint64_t value)
{
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xFF51AFD7ED558CCDull;
}

} // namespace

ShadowCasterState ShadowCasterState::Describe(const Batch& batch)
{
    ShadowCasterState state;
    state.item = batch.item;
    // A batch without a matrix is described with the identity; a buffer without a GPU part keeps
    // write stamp 0.
    state.world = batch.world != nullptr ? *batch.world : Matrix4::kIdentity;
    if (batch.item == nullptr)
        return state;
    if (const IndexData* indices = batch.item->GetIndexData())
    {
        state.indexCount = indices->GetCount();
        if (indices->GetGpuPart() != nullptr)
            state.indexWrite = indices->GetGpuPart()->GetWriteStamp();
    }
    if (const Geometry* geometry = batch.item->GetGeometry())
        if (const VertexData* vertices = geometry->GetVertexData())
        {
            state.vertexCount = vertices->GetCount();
            if (vertices->GetGpuPart() != nullptr)
                state.vertexWrite = vertices->GetGpuPart()->GetWriteStamp();
        }
    return state;
}

bool ShadowCasterState::operator==(const ShadowCasterState& other) const
{
    // The matrix by its bits, as Hash sees it: the same bits draw the same.
    return item == other.item && std::memcmp(&world, &other.world, sizeof world) == 0 &&
           vertexWrite == other.vertexWrite && indexWrite == other.indexWrite &&
           vertexCount == other.vertexCount && indexCount == other.indexCount;
}

uint64_t ShadowCasterState::Hash() const
{
    uint64_t hash = Mix(0, reinterpret_cast<uintptr_t>(item));
    uint32_t words[16];
    static_assert(sizeof words == sizeof(Matrix4));
    // The matrix is read as 16 words and mixed two at a time as 8 values; the static_assert stops
    // the build if Matrix4 is not exactly 64 bytes.
    std::memcpy(words, &world, sizeof words);
    for (size_t i = 0; i < 16; i += 2)
        hash = Mix(hash, (static_cast<uint64_t>(words[i]) << 32) | words[i + 1]);
    hash = Mix(hash, vertexWrite);
    hash = Mix(hash, indexWrite);
    return Mix(hash, (static_cast<uint64_t>(vertexCount) << 32) | indexCount);
}
