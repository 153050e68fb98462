/*
 * Checks the particle quad builder: the camera axes it takes from a view matrix, the four corners
 * it writes per particle in given or depth-entry order, how particle counts split into batches
 * that 16-bit indices can reach, and the index lists for those batches.
 */
#include "Particles/ParticleQuadBuilder.h"
#include "Math/MathFunctions.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Two particles as parallel arrays; Data points the draw data at them, so this object must outlive
// any fill that reads it.
struct OneParticle
{
    float x[2] = {0.0f, 10.0f};
    float y[2] = {0.0f, 0.0f};
    float z[2] = {0.0f, 0.0f};
    uint32_t colour[2] = {0x80FF0000u, 0xFF00FF00u};
    float size[2] = {2.0f, 4.0f};
    float rotation[2] = {0.0f, kPi / 2};

    ParticleDrawData Data(uint32_t count)
    {
        ParticleDrawData d;
        d.positionX = x;
        d.positionY = y;
        d.positionZ = z;
        d.packedColours = colour;
        d.currentSize = size;
        d.rotation = rotation;
        d.count = count;
        return d;
    }
};

} // namespace

// Size is the full edge; a positive rotation turns the quad from right to up.
TEST(ParticleQuadBuilderTest, QuadCornersFaceTheCamera)
{
    InitSinCosTable();
    OneParticle p;
    Vector3 right;
    Vector3 up;
    // The identity view gives right = +x and up = +y, which the expected corners assume.
    ParticleQuadBuilder::CameraAxes(Matrix4(), right, up);
    std::vector<ParticleVertex> vertices(8);
    uint32_t start = 0;
    ParticleQuadBuilder::FillQuads(right, up, 2, p.Data(2), vertices.data(), start);
    EXPECT_EQ(start, 2u);
    // Corners run top-left, top-right, bottom-right, bottom-left. For particle 1 the half edge is
    // 2, and the quarter turn takes the top-left offset (-2, 2) to (-2, -2), which at x 10 gives
    // (8, -2).
    const float expected[8][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1},  // rotation 0, size 2
                                  {8, -2}, {8, 2}, {12, 2}, {12, -2}}; // a quarter turn, size 4 at x 10
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_NEAR(vertices[k].x, expected[k][0], 0.02f) << k;
        EXPECT_NEAR(vertices[k].y, expected[k][1], 0.02f) << k;
        EXPECT_EQ(vertices[k].z, 0.0f);
        // k / 4 picks the particle, so a quad's four corners share its colour.
        EXPECT_EQ(vertices[k].colour, p.colour[k / 4]);
    }

    // Sorted fills write the entries' particles in entry order.
    const DepthEntry entries[2] = {{0, 1}, {0, 0}};
    uint32_t cursor = 0;
    ParticleQuadBuilder::FillSortedQuads(right, up, 2, p.Data(2), vertices.data(), entries, cursor);
    EXPECT_EQ(vertices[0].colour, p.colour[1]);
    EXPECT_EQ(vertices[4].colour, p.colour[0]);
    EXPECT_EQ(cursor, 2u);
}

// Every batch stays within what 16-bit indices address; small sorted
// emitters carry their order in the indices, large ones in the vertices.
TEST(ParticleQuadBuilderTest, BatchesStayWithinTheIndexRange)
{
    struct Case
    {
        uint32_t count;
        bool sorted;
        std::vector<uint32_t> quads;
        bool sortedIndices;
        bool sortedVertices;
    };
    // Unsorted counts fill batches of 16384 quads, for instance 40000 = 16384 + 16384 + 7232; a
    // sorted emitter orders by indices only below one full batch.
    const Case cases[] = {
        {0, false, {}, false, false},
        {40000, false, {16384, 16384, 7232}, false, false},
        {40001, false, {16384, 16384, 7233}, false, false},
        {16383, true, {16383}, true, false},
        {16384, true, {16384}, false, true},
        {20000, true, {16384, 3616}, false, true},
    };
    for (const Case& c : cases)
    {
        Vector<ParticleBatch> batches;
        PlanParticleBatches(c.count, c.sorted, batches);
        ASSERT_EQ(batches.Size(), c.quads.size()) << c.count;
        uint32_t first = 0;
        for (size_t i = 0; i < batches.Size(); ++i)
        {
            EXPECT_EQ(batches[i].first, first);
            EXPECT_EQ(batches[i].quads, c.quads[i]) << c.count;
            EXPECT_EQ(batches[i].sortedIndices, c.sortedIndices);
            EXPECT_EQ(batches[i].sortedVertices, c.sortedVertices);
            first += batches[i].quads;
        }
    }

    std::vector<uint16_t> indices(6 * kParticleBatchQuads);
    ParticleQuadBuilder::WriteQuadIndices(indices.data(), kParticleBatchQuads);
    // With four vertices per quad, the last index of the last quad is 4 * 16384 - 1 = 65535.
    EXPECT_EQ(indices[6 * (kParticleBatchQuads - 1) + 5], 65535);
    const DepthEntry sorted[2] = {{0, kParticleBatchQuads - 1}, {0, 0}};
    ParticleQuadBuilder::WriteSortedIndices(sorted, 2, indices.data());
    // The entry for quad 16383 starts its indices at 4 * 16383 = 65532.
    EXPECT_EQ(indices[0], 65532);
    EXPECT_EQ(indices[6], 0);

    for (int blend = -1; blend <= 5; ++blend)
        EXPECT_EQ(IsSortedBlendMode(blend), blend < 0 || blend > 2) << blend;
}
