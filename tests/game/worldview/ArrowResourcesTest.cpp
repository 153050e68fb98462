/*
 * Checks the arrow mesh from three sides: its index lists, the geometry built from them, and its
 * two materials. The first test needs no device and checks that each side is 103 triangles and
 * that the back is the front shifted by 105 with each triangle reversed. The fixture tests build
 * the managers and a render device over a recording GPU device in SetUp and take them down in the
 * reverse order in TearDown. The geometry test then looks the results up through the managers'
 * groups and tables, and the material test does the same for both materials.
 */
#include "game/worldview/ArrowResources.h"

#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/ResourceGroup.h"
#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <vector>

namespace
{

using Triangle = std::array<uint32_t, 3>;

// Groups a flat index list into triples, widening each 16-bit index to uint32_t so it compares
// with Triangle. The i + 2 < count test drops a trailing partial triple, so a count of 7 gives two
// triangles and index 6 is ignored.
std::vector<Triangle> Triangles(const uint16_t* indices, size_t count)
{
    std::vector<Triangle> triangles;
    for (size_t i = 0; i + 2 < count; i += 3)
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    return triangles;
}

// Same grouping for the engine Vector that the Build functions and the test data use.
std::vector<Triangle> Triangles(const Vector<uint16_t>& indices)
{
    return Triangles(indices.Data(), indices.Size());
}

} // namespace

TEST(ArrowIndices, TheFrontCoversHeadAndShaftAndTheBackMirrorsItWithReversedWinding)
{
    const std::vector<Triangle> front = Triangles(BuildArrowFrontIndices());
    const std::vector<Triangle> back = Triangles(BuildArrowBackIndices());
    ASSERT_EQ(front.size(), 103u);
    ASSERT_EQ(back.size(), 103u);

    // The head, the first shaft step and the last one, which ends at the
    // last pair (103, 104).
    const struct
    {
        size_t index;
        Triangle triangle;
    } expected[] = {{0, {1, 2, 4}}, {1, {3, 1, 4}},         {2, {1, 3, 0}},        {3, {4, 5, 3}},
                    {4, {4, 6, 5}}, {101, {102, 103, 101}}, {102, {102, 104, 103}}};
    for (const auto& e : expected)
        EXPECT_EQ(front[e.index], e.triangle) << "triangle " << e.index;

    // Collects the distinct front vertices; with every index below 105 and 105 distinct values,
    // each of 0..104 is used.
    std::set<uint32_t> used;
    for (size_t t = 0; t < front.size(); ++t)
    {
        for (uint32_t v : front[t])
        {
            EXPECT_LT(v, 105u);
            used.insert(v);
        }
        // Reversing the vertex order flips the winding, and adding 105 moves into the back half of
        // the vertices; front {1, 2, 4} must appear as back {109, 106, 105}.
        const Triangle mirrored{front[t][2] + 105, front[t][1] + 105, front[t][0] + 105};
        EXPECT_EQ(back[t], mirrored) << "triangle " << t;
    }
    EXPECT_EQ(used.size(), 105u) << "every front vertex belongs to a triangle";
}

class ArrowResourcesTest : public testing::Test
{
protected:
    // Starts each test with no static buffer pool before the device creates its pools, then builds
    // the managers, the device, its pools and the root group the tests load into.
    void SetUp() override
    {
        DestroyStaticBufferPool();
        CreateGpuResourceManagers();
        CreateMaterialManager();
        DeviceSettings settings;
        settings.width = 320;
        settings.height = 240;
        m_device =
            std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(new RecordingGpuDevice()));
        m_device->CreatePools();
        m_group = ResourceGroup::CreateRoot(MakeStringId("Game").GetValue());
    }
    // Unloads the group's geometry and textures while the group still exists, then releases the
    // group before the pools and managers it draws on, and the device last.
    void TearDown() override
    {
        GetGeometryManager()->OnGroupUnloaded(m_group->GetId());
        GetTextureManager()->OnGroupUnloaded(m_group->GetId());
        m_group.Reset();
        m_device->DestroyPools();
        DestroyMaterialManager();
        DestroyGpuResourceManagers();
        m_device.reset();
    }

    std::unique_ptr<RenderDevice> m_device;
    OwnerPtr<ResourceGroup> m_group;
};

TEST_F(ArrowResourcesTest, TheGeometryHoldsBothSidesInItsOwnGeometryGroup)
{
    const GeometryRef geometry = CreateArrowGeometry(m_group.Get(), m_device.get());
    ASSERT_TRUE(geometry.IsValid());
    GeometryGroup* group =
        GetGeometryManager()->FindGroup(m_group->GetId(), MakeStringId("ArrowGeometryScope").GetValue());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Find(MakeStringId("Arrow")).Get(), geometry.Get());
    // 210 is two sides of 105 vertices held in one vertex buffer.
    EXPECT_EQ(geometry->GetVertexData()->GetCapacity(), 210u);
    EXPECT_EQ(geometry->GetVertexData()->GetMask(), 15u);

    const std::vector<Vector<uint16_t>> sides{BuildArrowFrontIndices(), BuildArrowBackIndices()};
    ASSERT_EQ(geometry->GetParts().Size(), 2u);
    // Part 0 must match the front indices and part 1 the back, in the same order as sides.
    for (size_t p = 0; p < 2; ++p)
    {
        GeometryPart& part = *geometry->GetParts()[p];
        EXPECT_EQ(part.GetTriangleCount(), 103u);
        // A non-null GPU part means the index data was uploaded to the recording device.
        EXPECT_NE(part.GetIndexData()->GetGpuPart(), nullptr) << "part " << p << " uploaded";
        EXPECT_EQ(Triangles(part.GetIndexData()->GetIndices(), part.GetIndexData()->GetCount()),
                  Triangles(sides[p]));
    }

    // Made again (a second content load), it reuses the geometry group.
    const GeometryRef again = CreateArrowGeometry(m_group.Get(), m_device.get());
    EXPECT_EQ(again->GetGroup(), group);
}

TEST_F(ArrowResourcesTest, MaterialsTakeTheGroupsTexturesAndGoWithTheirLayer)
{
    // The red diffuse texture is added before the materials are made so that the red material can
    // find it in the group's table.
    TextureTable* textures = GetTextureManager()->GetOrCreateTable(m_group->GetId(), 0, m_device.get());
    const TextureRef diffuse =
        textures->AddTexture(MakeStringId("Graphics/Textures/World/taxi_arrow_red.tga"), 4, 4);

    const MaterialResource normal = CreateArrowMaterial(m_group.Get());
    const MaterialResource red = CreateRedArrowMaterial(m_group.Get());
    ASSERT_TRUE(normal.IsValid());
    ASSERT_TRUE(red.IsValid());
    MaterialTable* table = GetMaterialManager()->FindTable(MakeStringId("ArrowMaterialLayer").GetValue(),
                                                           MakeStringId("ArrowMaterialScope").GetValue());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Find(MakeStringId("ArrowMaterial")).Get(), normal.Get());
    EXPECT_EQ(table->Find(MakeStringId("RedArrowMaterial")).Get(), red.Get());

    // Both materials carry exactly the diffuse, specular and self-illumination maps, and every
    // other slot must report none.
    for (const Material* material : {normal.Get(), red.Get()})
    {
        for (uint32_t slot = 0; slot < kMaterialMapSlotCount; ++slot)
            EXPECT_EQ(material->HasMap(static_cast<MaterialMapSlot>(slot)),
                      slot == kMapDiffuse || slot == kMapSpecular || slot == kMapSelfIllumination)
                << "slot " << slot;
    }
    // The group holds only the red diffuse texture: the other maps stay without one.
    EXPECT_EQ(red->GetMap(kMapDiffuse)->GetTexture().Get(), diffuse.Get());
    EXPECT_FALSE(normal->GetMap(kMapDiffuse)->GetTexture().IsValid());
    EXPECT_FALSE(red->GetMap(kMapSelfIllumination)->GetTexture().IsValid());

    // Removal must invalidate the references held here and drop the whole material layer, not just
    // its entries.
    RemoveArrowMaterials();
    EXPECT_FALSE(normal.IsValid());
    EXPECT_FALSE(red.IsValid());
    EXPECT_EQ(GetMaterialManager()->FindGroup(MakeStringId("ArrowMaterialLayer").GetValue()), nullptr);
}
