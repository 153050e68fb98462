/*
 * Drives the render device's GPU-side resources against a recording fake device. It covers render
 * target pools and their surfaces, the texture table, static and dynamic buffers, and geometry
 * groups with their uploads and draws. It also covers texture lookup across resource groups and
 * scopes, loading through the content load targets, and what happens when the device goes away
 * before its users. The fixture creates the global GPU resource managers, then a RenderDevice that
 * owns the fake, and its pools. On teardown it destroys the pools, then the managers, then the
 * device. Assertions read the fake's recorded bindings, stretches and text log.
 */
#include "Rendering/DynamicBuffer.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/StaticBufferPool.h"
#include "Rendering/TextureTable.h"

#include "Resources/ResourceGroup.h"
#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

namespace
{

using Log = std::vector<std::string>;

class GpuResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateGpuResourceManagers();
        auto gpu = std::make_unique<RecordingGpuDevice>();
        // A raw pointer to the fake is kept before ownership passes to the device, which lives for
        // the whole test.
        m_gpu = gpu.get();
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        m_device = std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
        m_device->CreatePools();
        // Drops the calls made while building the pools, so any log a test compares holds only
        // that test's calls.
        m_gpu->TakeLog();
    }
    void TearDown() override
    {
        m_device->DestroyPools();
        DestroyGpuResourceManagers();
        m_device.reset();
    }

    RecordingGpuDevice* m_gpu = nullptr;
    std::unique_ptr<RenderDevice> m_device;
};

TEST_F(GpuResourcesTest, DepthOnlyTargetDrawsWithNoColourSurfaceAndReleasesEverything)
{
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    TextureTable* table = m_device->GetTextureTable();
    RenderTargetRef target = pool->Create(MakeStringId("Shadow"), 256, 256, kTextureD16, 0, 0);
    ASSERT_TRUE(target.IsValid());
    EXPECT_EQ(table->GetCount(), 1u) << "the depth texture alone";
    target->Begin(m_device.get());
    RenderTargetSurfaces* surfaces = target->GetSurfaces();
    // A depth-only target binds no colour surface. Its draw surface becomes the depth target, and
    // the viewport takes the target's size.
    EXPECT_EQ(m_gpu->colourTarget, nullptr);
    EXPECT_EQ(m_gpu->depthTarget, surfaces->drawSurface);
    EXPECT_EQ(m_gpu->viewport.width, 256u);
    target->End(m_device.get());

    // Release removes the pool entry and the texture, and empties the reference held here.
    pool->Release(target.Get());
    EXPECT_FALSE(target.IsValid()) << "the reference holds nothing after the release";
    EXPECT_EQ(table->GetCount(), 0u) << "the texture left the device's table";
    EXPECT_EQ(pool->GetCount(), 0u);
}

// The texture and the pool entry are removed before Release, which must then cope with both
// already being gone.
TEST_F(GpuResourcesTest, ReleaseToleratesAnOwnerThatRemovedTheTextureAndEntryFirst)
{
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    TextureTable* table = m_device->GetTextureTable();
    RenderTargetRef target = pool->Create(MakeStringId("Scene"), 64, 32, kTextureA8R8G8B8, 1, 1);
    TextureRef texture = target->GetTexture();
    table->RemoveTexture(texture);
    pool->Erase(MakeStringId("Scene"));
    pool->Release(target.Get());
    EXPECT_FALSE(target.IsValid());
    EXPECT_FALSE(texture.IsValid());
    EXPECT_EQ(table->GetCount(), 0u);
}

TEST_F(GpuResourcesTest, MultisampledTargetResolvesAtEndAndTargetWithoutDepthKeepsTheBoundOne)
{
    RenderTargetPool* pool = m_device->GetRenderTargetPool();
    RenderTargetRef msaa = pool->Create(MakeStringId("Msaa"), 64, 32, kTextureA8R8G8B8, 2, 1);
    RenderTargetRef plain = pool->Create(MakeStringId("Plain"), 64, 32, kTextureA8R8G8B8, 0, 0);
    RenderTargetSurfaces* surfaces = msaa->GetSurfaces();
    // The requested setting of 2 yields a four-sample draw surface. The resolve surface is level 0
    // of the target's own texture.
    EXPECT_EQ(surfaces->drawSurface->GetSamples(), 4u);
    EXPECT_EQ(surfaces->resolveSurface, msaa->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0));

    // The back buffer's Begin binds its depth surface, which the plain target must leave in place.
    m_device->GetBackBufferTarget()->Begin(m_device.get());
    Platform::GpuSurface* backDepth = m_gpu->depthTarget;
    plain->Begin(m_device.get());
    EXPECT_EQ(m_gpu->depthTarget, backDepth);
    plain->End(m_device.get());
    // A target without multisampling ends with no stretch.
    EXPECT_TRUE(m_gpu->stretches.empty());

    msaa->Begin(m_device.get());
    EXPECT_EQ(m_gpu->depthTarget, surfaces->depthStencilSurface.Get());
    EXPECT_TRUE(m_gpu->stretches.empty()) << "the texture changes only at the end";
    // End copies the multisampled draw surface into the resolve surface with a single stretch and
    // leaves no target current.
    msaa->End(m_device.get());
    ASSERT_EQ(m_gpu->stretches.size(), 1u);
    EXPECT_EQ(m_gpu->stretches[0].first, surfaces->drawSurface);
    EXPECT_EQ(m_gpu->stretches[0].second, surfaces->resolveSurface);
    EXPECT_FALSE(m_device->HasCurrentTarget());
    // 64 / 32 = 2.
    EXPECT_FLOAT_EQ(msaa->GetAspectRatio(m_device.get()), 2.0f);
}

TEST_F(GpuResourcesTest, BackBufferAspectFollowsThePhysicalScreen)
{
    // The fake screen: 1920 x 1200 pixels, physical 16:10; the back buffer 800 x 600.
    RenderTarget* back = m_device->GetBackBufferTarget();
    // The physical 16:10 ratio scaled by the back buffer's share of each screen axis: 1.6 ×
    // (800/1920) / (600/1200) = 1.6 × 0.41667 / 0.5 ≈ 1.3333.
    EXPECT_NEAR(back->GetAspectRatio(m_device.get()), 1.6f * (800.0f / 1920.0f) / (600.0f / 1200.0f), 1e-5f);
}

TEST_F(GpuResourcesTest, TableReplacesNamesAndEmptiesResourcesWhenCleared)
{
    TextureTable table(m_device.get());
    // The name's entry moves to the second texture, while the first stays alive for its holder
    // until the table is cleared.
    TextureRef first = table.AddTexture(StringId(5), 4, 4);
    TextureRef second = table.AddTexture(StringId(5), 8, 8);
    EXPECT_TRUE(first.IsValid()) << "the replaced texture keeps working";
    EXPECT_EQ(table.Find(StringId(5)).Get(), second.Get());
    Vector<uint8_t> bytes;
    for (uint8_t b : {1, 2, 3})
        bytes.PushBack(b);
    // The bytes are taken out of the vector, which is left empty, and the GPU texture is made from
    // them.
    table.CreateFromFileInMemory(second, bytes);
    EXPECT_NE(second->GetGpuTexture(), nullptr);
    EXPECT_TRUE(bytes.IsEmpty());
    table.Clear();
    EXPECT_FALSE(second.IsValid());
    EXPECT_FALSE(first.IsValid()) << "replaced entries are destroyed with the table";
}

TEST_F(GpuResourcesTest, StaticBuffersGrowByDoublingAndFitLargeRequestsExactly)
{
    StaticBufferPool* pool = GetStaticBufferPool();
    ASSERT_NE(pool, nullptr);
    // A small first request gets a buffer of 0x20000 indices.
    StaticBuffer* first = pool->FindIndexBuffer(100);
    EXPECT_EQ(first->capacity, 0x20000u);
    // Leaves exactly 100 free, so a request for 100 must not take this buffer.
    first->used = 0x20000 - 100;
    EXPECT_NE(pool->FindIndexBuffer(100), first) << "free space must be strictly larger";
    // A request above the standard size gets a buffer of exactly that size.
    StaticBuffer* huge = pool->FindIndexBuffer(0x100000);
    EXPECT_EQ(huge->capacity, 0x100000u);
    EXPECT_EQ(pool->FindVertexBuffer(10)->capacity, 0x20000u);
}

TEST_F(GpuResourcesTest, StaticPartsReserveAtTheirFirstLockAndReuseTheirRange)
{
    GeometryGroup* group = m_device->GetGeometryGroup();
    Aabb bounds;
    GeometryRef a = group->CreateGeometry(StringId(1), 4, 0x01, kBufferStatic, true, bounds);
    GeometryRef b = group->CreateGeometry(StringId(2), 4, 0x01, kBufferStatic, true, bounds);
    // Each fits the first buffer (0x20000 indices) alone, not both together.
    GeometryPart* pa = a->CreateIndexData(0x6000, kBufferStatic, true);
    // One count is three indices (see the draws below), so each part needs 0x6000 × 3 = 0x12000
    // and both together 0x24000, more than 0x20000.
    GeometryPart* pb = b->CreateIndexData(0x6000, kBufferStatic, true);
    // Both parts made before either is filled: the second goes to a new buffer.
    group->UploadIndices(*pa->GetIndexData());
    group->UploadIndices(*pb->GetIndexData());
    EXPECT_NE(pa->GetIndexData()->GetGpuPart()->GetBuffer(), pb->GetIndexData()->GetGpuPart()->GetBuffer());
    // pb starts a new buffer, so its range begins at offset 0.
    EXPECT_EQ(pb->GetIndexData()->GetGpuPart()->GetByteOffset(), 0u);
    // Filling a part again writes its own range.
    group->UploadIndices(*pa->GetIndexData());
    // Still offset 0: the second upload writes pa's reserved range instead of reserving more.
    EXPECT_EQ(pa->GetIndexData()->GetGpuPart()->GetByteOffset(), 0u);
    group->UploadVertices(*a->GetVertexData());
    group->UploadVertices(*a->GetVertexData());
    EXPECT_EQ(GetStaticBufferPool()->GetVertexBuffers()[0]->used, 12u) << "3 units x 4 vertices, once";
    // Two index buffers, pa's and pb's. The repeated upload of pa added none.
    EXPECT_EQ(GetStaticBufferPool()->GetIndexBuffers().Size(), 2u);
}

TEST_F(GpuResourcesTest, DynamicRingAppendsWithNoOverwriteAndWrapsWithDiscard)
{
    // A ring of 100. The log is drained again so only the locks below are compared.
    DynamicBuffer buffer(m_device.get(), false, 100);
    m_gpu->TakeLog();
    buffer.Lock(60);
    buffer.Unlock();
    buffer.Lock(40); // exactly fills the rest
    buffer.Unlock();
    // GetLastOffset is where the latest lock began: 60.
    EXPECT_EQ(buffer.GetLastOffset(), 60u);
    // The write position is now 100, the end, so 10 more cannot fit. The ring wraps to 0 and locks
    // with discard instead of no-overwrite.
    buffer.Lock(10);
    buffer.Unlock();
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"lock 0 60 " + std::to_string(Platform::kGpuLockNoOverwrite),
                                     "lock 60 40 " + std::to_string(Platform::kGpuLockNoOverwrite),
                                     "lock 0 10 " + std::to_string(Platform::kGpuLockDiscard)}));
    m_device->Reset();
    EXPECT_EQ(buffer.GetWritePosition(), 0u) << "re-made empty after a reset";
    EXPECT_NE(buffer.GetBuffer(), nullptr);
}

TEST_F(GpuResourcesTest, GeometryUploadsInterleavedAndDrawsItsPart)
{
    GeometryGroup* group = m_device->GetGeometryGroup();
    // The requested parts give a 24-byte vertex (12 bytes of position, 4 of colour, 8 of texture
    // coordinates), as the stream stride and the byte offsets below show.
    GeometryRef geometry =
        group->CreateGeometry(StringId(9), 3, 0x01 | 0x04 | 0x10, kBufferDynamic, true, Aabb());
    VertexData* vertices = geometry->GetVertexData();
    vertices->GetPositions()[1] = {1, 2, 3};
    vertices->GetColours(0)[1] = 0xAABBCCDD;
    vertices->GetTexCoords(0)[1] = {0.5f, 0.25f};
    GeometryPart* part = geometry->CreateIndexData(1, kBufferDynamic, true);
    part->GetIndexData()->GetIndices()[2] = 2;
    group->UploadVertices(*vertices);
    group->UploadIndices(*part->GetIndexData());
    m_gpu->TakeLog();
    m_device->DrawGeometryPart(part);
    // One stream bind with the 24-byte stride, then one draw for the single part.
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"stream 0 24", "draw 3 0 1"}));
    auto* gpuVertices = static_cast<RecordingGpuDevice::Buffer*>(vertices->GetGpuPart()->GetBuffer());
    float position[3];
    uint32_t colour;
    float uv[2];
    // Vertex 1 starts at byte 24. Its colour sits at 24 + 12 = 36 and its texture coordinates at
    // 36 + 4 = 40.
    std::memcpy(position, &gpuVertices->bytes[24], 12);
    std::memcpy(&colour, &gpuVertices->bytes[36], 4);
    std::memcpy(uv, &gpuVertices->bytes[40], 8);
    EXPECT_EQ(position[2], 3.0f);
    EXPECT_EQ(colour, 0xAABBCCDDu) << "colour comes before the texture coordinates";
    EXPECT_EQ(uv[0], 0.5f);
}

TEST_F(GpuResourcesTest, NormalsSumUnitFaceNormalsAcrossPartsAndLeaveLooseVerticesZero)
{
    GeometryGroup* group = m_device->GetGeometryGroup();
    // Five vertices and two triangles that share vertices 0 and 2.
    GeometryRef geometry = group->CreateGeometry(StringId(3), 5, 0x03, 99, true, Aabb());
    Vector3* p = geometry->GetVertexData()->GetPositions();
    p[0] = {0, 0, 0};
    p[1] = {1, 0, 0};
    p[2] = {0, 1, 0};
    p[3] = {0, 0, 1};
    p[4] = {5, 5, 5}; // in no triangle
    uint16_t* first = geometry->CreateIndexData(1, 99, true)->GetIndexData()->GetIndices();
    first[0] = 0, first[1] = 1, first[2] = 2;
    uint16_t* second = geometry->CreateIndexData(1, 99, true)->GetIndexData()->GetIndices();
    second[0] = 0, second[1] = 2, second[2] = 3;
    geometry->ComputeNormals();
    const Vector3* n = geometry->GetVertexData()->GetNormals();
    // (p2 - p0) x (p1 - p0) = (0,1,0) x (1,0,0) = (0,0,-1); the second: (0,0,1) x (0,1,0) = (-1,0,0).
    EXPECT_NEAR(n[0].x, -0.7071068f, 1e-5f);
    // Vertex 0 is in both triangles: (0,0,-1) + (-1,0,0) = (-1,0,-1), normalised to about
    // (-0.7071, 0, -0.7071). Vertex 1 is only in the first triangle and vertex 3 only in the
    // second.
    EXPECT_NEAR(n[0].z, -0.7071068f, 1e-5f);
    EXPECT_NEAR(n[1].z, -1.0f, 1e-5f);
    EXPECT_NEAR(n[3].x, -1.0f, 1e-5f);
    // Vertex 4 is in no triangle, so its normal stays zero instead of being normalised.
    EXPECT_EQ(n[4].x, 0.0f);
    EXPECT_EQ(n[4].y, 0.0f);
    geometry->ComputeBounds();
    // The bounds take in every vertex, the loose one at (5, 5, 5) included.
    EXPECT_EQ(geometry->GetBounds().Max().x, 5.0f);
    EXPECT_EQ(VertexStride(0x20), 0u);
}

TEST_F(GpuResourcesTest, GeometryNamesReplaceEntriesAndRemovalEmptiesReferences)
{
    GeometryGroup* group = m_device->GetGeometryGroup();
    GeometryRef old = group->CreateGeometry(StringId(4), 3, 0x01, kBufferStatic, true, Aabb());
    GeometryRef fresh = group->CreateGeometry(StringId(4), 3, 0x01, kBufferStatic, true, Aabb());
    EXPECT_EQ(group->Find(StringId(4)).Get(), fresh.Get());
    EXPECT_TRUE(old.IsValid());
    // Removing the current entry empties its references and leaves no entry for the name. The
    // older geometry does not take the name back.
    group->RemoveGeometry(fresh);
    EXPECT_FALSE(fresh.IsValid());
    EXPECT_FALSE(group->Find(StringId(4)).IsValid());
    group->Clear();
    EXPECT_FALSE(old.IsValid()) << "replaced geometries are destroyed with the group";
}

TEST_F(GpuResourcesTest, TextureLookupFallsBackToTheDefaultScopeAndTheParentGroup)
{
    // The manager keys tables by group id and scope, with scope 0 as a group's default table.
    OwnerPtr<ResourceGroup> rootOwner = ResourceGroup::CreateRoot(MakeStringId("Game").GetValue());
    ResourceGroup& root = *rootOwner;
    ResourceGroup& child = *root.CreateChild(MakeStringId("Level").GetValue());
    TextureManager* manager = GetTextureManager();
    const StringId scope = MakeStringId("TileLayerTextures");
    TextureTable* rootDefault = manager->GetOrCreateTable(root.GetId(), 0, m_device.get());
    TextureTable* childScope = manager->GetOrCreateTable(child.GetId(), scope.GetValue(), m_device.get());
    rootDefault->AddTexture(StringId(1), 4, 4);
    childScope->AddTexture(StringId(2), 4, 4);
    // Same name as the root's texture, so while it exists the child's scoped entry hides the
    // root's.
    TextureRef emptied = childScope->AddTexture(StringId(1), 4, 4);

    EXPECT_TRUE(GetTexture(&child, StringId(2), scope).IsValid());
    EXPECT_FALSE(GetTexture(&root, StringId(2), scope).IsValid())
        << "a child's texture is not seen from the parent";
    EXPECT_EQ(GetTexture(&child, StringId(1), scope).Get(), emptied.Get());
    // With the child's entry emptied, the lookup goes on to the root's default table.
    childScope->RemoveTexture(emptied);
    EXPECT_EQ(GetTexture(&child, StringId(1), scope).Get(), rootDefault->Find(StringId(1)).Get())
        << "an emptied texture counts as missing";
    // Any scope falls back to the group's scope 0 table.
    EXPECT_TRUE(GetTexture(&root, StringId(1), MakeStringId("AnyScope")).IsValid());
    root.RemoveChild(&child); // unloading reaches the manager
    // The child's id was made from "Level", and its scoped table is gone once the child is
    // removed.
    EXPECT_EQ(manager->FindTable(MakeStringId("Level").GetValue(), scope.GetValue()), nullptr);
}

} // namespace

namespace
{

// Uses the load-target interfaces with raw ids: group 7, scope 0 for textures and scope 9 for
// geometry, names 42 and 11.
TEST_F(GpuResourcesTest, ContentLoaderFillsTexturesAndGeometryThroughTheManagers)
{
    TextureLoadTarget& textures = *GetTextureManager();
    textures.CreateScope(7, 0, m_device.get());
    RefPtr<ResourceHandle> texture = textures.CreateTexture(7, 0, 42);
    uint8_t* block = textures.AllocateFileData(texture, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(textures.CreateFromFileInMemory(texture, block, 16));
    TextureRef found(GetTextureManager()->Find(nullptr, 42, 0));
    EXPECT_FALSE(found.IsValid()) << "no group, no lookup";
    Texture* loaded = TextureRef(texture).Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 4u) << "the size of the image file";
    EXPECT_NE(loaded->GetGpuTexture(), nullptr);

    GeometryLoadTarget& geometry = *GetGeometryManager();
    geometry.CreateScope(7, 9, m_device.get());
    // 0x15 is the same set of bits as 0x01 | 0x04 | 0x10 in the geometry test, hence the same
    // 24-byte vertex.
    EXPECT_EQ(geometry.GetVertexSize(0x15), 24u);
    RefPtr<ResourceHandle> mesh = geometry.CreateGeometry(7, 9, 11, 3, 0x01, 0, 0, Aabb());
    ASSERT_TRUE(mesh);
    uint8_t* vertices = geometry.LockVertices(mesh);
    ASSERT_NE(vertices, nullptr);
    geometry.UnlockVertices(mesh);
    // CreateIndexData returns the new part's index, 0 then 1. LockIndices takes that index, so 2
    // is past both parts and gives null.
    EXPECT_EQ(geometry.CreateIndexData(mesh, 1), 0u);
    EXPECT_EQ(geometry.CreateIndexData(mesh, 2), 1u);
    EXPECT_NE(geometry.LockIndices(mesh, 1), nullptr);
    geometry.UnlockIndices(mesh, 1);
    EXPECT_EQ(geometry.LockIndices(mesh, 2), nullptr);
    // Unloading group 7 reaches both managers and destroys what was created under it.
    NotifyGroupUnloaded(7);
    EXPECT_FALSE(TextureRef(texture).IsValid()) << "unloading the group destroys its textures";
    EXPECT_FALSE(GeometryRef(mesh).IsValid());
}

} // namespace

namespace
{

// No fixture here, so nothing else destroys the static buffer pool. The test does that itself
// after the device is gone.
TEST(RenderDeviceLifetimeTest, DeviceDestroyedWithItsPoolsAndABoundTargetCleansUp)
{
    auto gpu = std::make_unique<RecordingGpuDevice>();
    DeviceSettings settings;
    settings.width = 320;
    settings.height = 240;
    auto device = std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
    device->CreatePools();
    RenderTargetRef target =
        device->GetRenderTargetPool()->Create(MakeStringId("Bound"), 8, 8, kTextureD16, 1, 1);
    // The target is still bound when the device goes, and the device is destroyed without
    // DestroyPools. The target reference must still end up empty.
    target->Begin(device.get());
    device.reset();
    EXPECT_FALSE(target.IsValid());
    DestroyStaticBufferPool();
}

} // namespace

namespace
{

// Shut-down destroys the device before the GPU resource managers, so content
// tables and dynamic buffers still registered as listeners outlive it.
TEST(RenderDeviceLifetimeTest, ListenersOutlivingTheDeviceDoNotCallBackIntoIt)
{
    CreateGpuResourceManagers();
    DeviceSettings settings;
    settings.width = 320;
    settings.height = 240;
    auto device =
        std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(new RecordingGpuDevice()));
    device->CreatePools();
    GetTextureManager()->CreateScope(7, 0, device.get());
    auto ring = std::make_unique<DynamicBuffer>(device.get(), false, 64);
    device->DestroyPools();
    device.reset();
    // The ring is told the device is gone, so destroying it afterwards does not reach into the
    // dead device.
    EXPECT_EQ(ring->GetDevice(), nullptr);
    ring.reset();
    // The texture manager's scope for group 7 still names the device, and the managers are
    // destroyed only now.
    DestroyGpuResourceManagers();
}

} // namespace
