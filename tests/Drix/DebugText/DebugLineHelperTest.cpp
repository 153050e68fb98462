/*
 * Tests DebugLineHelper, which queues coloured lines and triangles with a duration and, on each
 * Update, writes them as triangles into ModelNode batches of the scene. The fixture builds a
 * RenderDevice over a RecordingGpuDevice, its pools, a root resource group and a scene, then hands
 * them all to the helper and tears them down in reverse. The cases cover how batches are split,
 * hidden and reused without taking more static index space. They also check a batch's vertices,
 * bounds and palette texture coordinates, the line count of each shape helper, and where
 * screen-space lines land in the world.
 */
#include "DebugText/DebugLineHelper.h"

#include "Math/Quaternion.h"
#include "Math/Vector4.h"
#include "Rendering/Geometry.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/ResourceGroup.h"
#include "Scene/ModelNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

void ExpectPoint(const Vector3& actual, const Vector3& expected)
{
    // Each coordinate is compared on its own against an absolute tolerance of 1e-5.
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class DebugLineHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The static buffer pool is process-wide: drop one left by an earlier device.
        DestroyStaticBufferPool();
        // Both managers exist before the device and its pools. The helper is built last because it
        // takes the scene, group and device.
        CreateGpuResourceManagers();
        CreateMaterialManager();
        auto gpu = std::make_unique<RecordingGpuDevice>();
        // This raw pointer is kept for the fixture; ownership passes to the device through
        // release.
        m_gpu = gpu.get();
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        m_device = std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
        m_device->CreatePools();
        m_group = ResourceGroup::CreateRoot(7);
        m_scene = std::make_unique<Scene>(StringId("debug"), nullptr, nullptr);
        m_helper = std::make_unique<DebugLineHelper>(m_scene.get(), m_group.Get(), m_device.get(),
                                                     "Graphics/Textures/ColourPalette444.jpg");
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp. The helper goes before the scene, group and
        // pools it was built on, and the device goes after its pools and the managers.
        m_helper.reset();
        m_scene.reset();
        m_group.Reset();
        m_device->DestroyPools();
        DestroyMaterialManager();
        DestroyGpuResourceManagers();
        m_device.reset();
    }

    void AddLines(int count, double duration)
    {
        // Line i runs from the origin to (i, 1, 0), so the lines of one call differ from each
        // other.
        for (int i = 0; i < count; ++i)
            m_helper->AddLine({0, 0, 0}, {static_cast<float>(i), 1, 0}, {1, 1, 1}, duration);
    }
    // Static index space handed out so far, in indices.
    static uint32_t StaticIndicesUsed()
    {
        // Sums the used index count of every buffer in the process-wide pool, so space reserved by
        // any batch counts whether or not that batch draws.
        uint32_t used = 0;
        for (const SharedPtr<StaticBuffer>& buffer : GetStaticBufferPool()->GetIndexBuffers())
            used += buffer->used;
        return used;
    }
    // The triangles each batch draws, 0 for a hidden batch.
    std::vector<uint32_t> DrawnTriangles() const
    {
        // One line draws one triangle, so a batch's triangle count equals the lines in it; the
        // count is read from the geometry's first part.
        std::vector<uint32_t> drawn;
        for (ModelNode* batch : m_helper->GetBatches())
            drawn.push_back(batch->IsVisible() ? batch->GetGeometry()->GetParts()[0]->GetTriangleCount() : 0);
        return drawn;
    }

    RecordingGpuDevice* m_gpu = nullptr;
    std::unique_ptr<RenderDevice> m_device;
    OwnerPtr<ResourceGroup> m_group;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<DebugLineHelper> m_helper;
};

TEST_F(DebugLineHelperTest, BatchesFollowTheLineCountAndReuseTheirStaticIndexSpace)
{
    // 1000 lines fill exactly one batch.
    AddLines(1000, 0.0);
    m_helper->Update();
    EXPECT_EQ(DrawnTriangles(), (std::vector<uint32_t>{1000}));
    EXPECT_EQ(m_helper->GetLineCount(), 0u) << "a line of duration 0 is drawn by one update only";

    AddLines(1500, 0.0);
    m_helper->Update();
    // 1500 lines split as 1000 into the first batch and 500 into a new second one.
    EXPECT_EQ(DrawnTriangles(), (std::vector<uint32_t>{1000, 500}));
    const uint32_t indicesAfterTwoBatches = StaticIndicesUsed();
    // Each batch reserves index space for a full 1000 triangles of 3 indices each. Two batches
    // therefore use 2 × 3000, even though the second draws only 500.
    EXPECT_EQ(indicesAfterTwoBatches, 2u * 3000u);

    AddLines(500, 0.0);
    m_helper->Update();
    // 500 lines fit in the first batch. The second batch is hidden rather than destroyed, and
    // GetBatchesInUse reports 1.
    EXPECT_EQ(DrawnTriangles(), (std::vector<uint32_t>{500, 0})) << "the second batch is hidden";
    EXPECT_EQ(m_helper->GetBatchesInUse(), 1u);

    AddLines(1500, 0.0);
    m_helper->Update();
    EXPECT_EQ(DrawnTriangles(), (std::vector<uint32_t>{1000, 500})) << "the hidden batch is shown again";
    // Showing the hidden batch again reuses its index space, so the total stays at 6000 and the
    // scene still holds just the two batch models.
    EXPECT_EQ(StaticIndicesUsed(), indicesAfterTwoBatches) << "no new static index space";
    EXPECT_EQ(m_helper->GetBatches().Size(), 2u);
    EXPECT_EQ(m_scene->GetModels().Size(), 2u);

    // With no lines queued every batch is hidden.
    m_helper->Update();
    EXPECT_EQ(DrawnTriangles(), (std::vector<uint32_t>{0, 0}));
}

TEST_F(DebugLineHelperTest, BatchHoldsLinesAsTrianglesWithBoundsAndPaletteColour)
{
    // A duration of 60 outlives the two updates, so both shapes stay queued.
    m_helper->AddLine({0, 0, 0}, {2, 4, 0}, {1, 0, 0}, 60.0);
    m_helper->AddTriangle({-1, 0, 0}, {0, 0, 3}, {0, -2, 0}, {0, 0, 1}, 60.0);
    m_helper->Update();
    m_helper->Update();
    EXPECT_EQ(m_helper->GetLineCount(), 2u) << "lines live for their duration";
    ModelNode* batch = m_helper->GetBatches()[0];
    VertexData* vertices = batch->GetGeometry()->GetVertexData();
    // A plain line's third corner is its midpoint.
    ExpectPoint(vertices->GetPositions()[2], Vector3{1, 2, 0});
    // Vertex 5 is the triangle's third corner, kept as given. The bounds span all six vertices,
    // e.g. x runs from -1 (the triangle) to 2 (the line's end) and z reaches 3.
    ExpectPoint(vertices->GetPositions()[5], Vector3{0, -2, 0});
    ExpectPoint(batch->GetGeometry()->GetBounds().Min(), Vector3{-1, -2, 0});
    ExpectPoint(batch->GetGeometry()->GetBounds().Max(), Vector3{2, 4, 3});
    // Red (15, 0, 0) is index 3840: texel (0, 60).
    EXPECT_FLOAT_EQ(vertices->GetTexCoords(0)[0].u, 0.5f / 64.0f);
    EXPECT_FLOAT_EQ(vertices->GetTexCoords(0)[0].v, 60.5f / 64.0f);
}

TEST(DebugLinePalette, ColoursDifferingBelowTheTopFourBitsLookTheSame)
{
    // b differs from a by 3/255 in red and 2/255 in green, while c differs by 20/255 in green. The
    // first pair must share a coordinate and the second must not.
    const TexCoord a = DebugLinePaletteCoordinate({0.5f, 0.25f, 0.75f});
    const TexCoord b = DebugLinePaletteCoordinate({0.5f + 3.0f / 255.0f, 0.25f + 2.0f / 255.0f, 0.75f});
    const TexCoord c = DebugLinePaletteCoordinate({0.5f, 0.25f + 20.0f / 255.0f, 0.75f});
    EXPECT_EQ(a.u, b.u);
    EXPECT_EQ(a.v, b.v);
    EXPECT_TRUE(a.u != c.u || a.v != c.v);
}

TEST_F(DebugLineHelperTest, ShapesQueueTheirLines)
{
    struct Case
    {
        const char* shape;
        void (*add)(DebugLineHelper&);
        size_t lines;
    };
    // The expected counts are 12 for a box, 18 for each circle, 54 for a sphere (three times a
    // circle's 18) and 3 for each axes call. The running total is checked after every call, so a
    // miscount points at the shape that added it.
    const Case cases[] = {
        {"box",
         [](DebugLineHelper& h) {
             h.AddBox(Aabb({0, 0, 0}, {1, 2, 3}), {1, 1, 1}, 1.0);
         },
         12},
        {"circle",
         [](DebugLineHelper& h) {
             h.AddCircle(Matrix4::kIdentity, {1, 1, 1}, 1.0);
         },
         18},
        {"circle facing down",
         [](DebugLineHelper& h) {
             h.AddCircle({0, 0, 1}, {0, 0, -1}, 1.0f, {1, 1, 1}, 1.0);
         },
         18},
        {"sphere",
         [](DebugLineHelper& h) {
             h.AddSphere({0, 0, 0}, 2.0f, {1, 1, 1}, 1.0);
         },
         54},
        {"axes", [](DebugLineHelper& h) { h.AddAxes(Matrix4::kIdentity, 1.0); }, 3},
        {"axes at a point",
         [](DebugLineHelper& h) {
             h.AddAxes({1, 2, 3}, 2.0f, {1, 1, 1}, 1.0);
         },
         3},
    };
    size_t total = 0;
    for (const Case& c : cases)
    {
        c.add(*m_helper);
        total += c.lines;
        EXPECT_EQ(m_helper->GetLineCount(), total) << c.shape;
    }
    // The box's first edge runs from its minimum corner along x; the circle's
    // closing line ends where its 17 steps began.
    m_helper->Update();
    // Every line takes three vertices in queuing order, so line n starts at vertex 3n; the box's
    // first edge is vertex 0 to vertex 1.
    const Vector3* positions = m_helper->GetBatches()[0]->GetGeometry()->GetVertexData()->GetPositions();
    ExpectPoint(positions[0], Vector3{0, 0, 0});
    ExpectPoint(positions[1], Vector3{1, 0, 0});
    // The circle facing down keeps its radius and its plane.
    const Vector3 downStart = positions[(12 + 18) * 3];
    EXPECT_NEAR(downStart.x * downStart.x + downStart.y * downStart.y, 1.0f, 1e-5f);
    EXPECT_NEAR(downStart.z, 1.0f, 1e-5f);
    const Vector3 closingEnd = positions[(12 + 17) * 3 + 1];
    EXPECT_NEAR(closingEnd.x, 1.0f, 1e-5f);
    EXPECT_NEAR(closingEnd.y, 0.0f, 1e-5f);
}

} // namespace

TEST_F(DebugLineHelperTest, ScreenLinesLieWhereTheCameraShowsTheirViewCoordinates)
{
    // A camera away from the origin, turned a quarter round y, with a wide view.
    auto* camera = static_cast<PerspectiveCameraNode*>(m_scene->GetRoot()->CreateChildOfKind(
        static_cast<uint8_t>(SceneNodeKind::PerspectiveCamera), StringId("Camera")));
    camera->SetTranslation({3, 4, -10});
    camera->SetRotation(Quaternion::FromAxisAngle(1.5707964f, {0, 1, 0}));
    camera->SetNearFar(2.0f, 500.0f);
    camera->SetAspectRatio(2.0f);
    m_scene->Update();
    Matrix4 viewProjection;
    // View times projection, applied below to row vectors.
    Matrix4::Multiply(viewProjection, camera->GetCamera()->GetView(),
                      camera->GetCamera()->GetProjection(*m_device));

    struct Case
    {
        Vector2 from;
        Vector2 to;
        float offset;
    };
    // Each case gives two screen points in 0..1 and a depth offset. Offsets 0, 2 and -3 put the
    // line at view depths 7, 5 and 10.
    const Case cases[] = {
        {{0, 0}, {1, 1}, 0.0f}, {{0.5f, 0.5f}, {0.25f, 0.75f}, 2.0f}, {{1, 0}, {0, 1}, -3.0f}};
    for (const Case& c : cases)
        m_helper->AddScreenLine(*camera, c.from, c.to, {1, 1, 1}, c.offset);
    m_helper->Update();
    EXPECT_EQ(m_helper->GetLineCount(), 0u) << "screen lines last one update";

    const Vector3* positions = m_helper->GetBatches()[0]->GetGeometry()->GetVertexData()->GetPositions();
    const Matrix4 view = camera->GetCamera()->GetView();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Vector2 ends[2] = {cases[i].from, cases[i].to};
        for (int e = 0; e < 2; ++e)
        {
            // A line's first two vertices are its ends.
            const Vector3 p = positions[i * 3 + e];
            float clip[4];
            // Transforms p as a row vector with w = 1, so the fourth row supplies the translation;
            // dividing by clip[3] then gives normalised device coordinates.
            for (int col = 0; col < 4; ++col)
                clip[col] = p.x * viewProjection(0, col) + p.y * viewProjection(1, col) +
                            p.z * viewProjection(2, col) + viewProjection(3, col);
            // Screen x in 0..1 maps to -1..1, and screen y, which runs down, maps to 1..-1. For
            // example, the end (0.25, 0.75) must land at (-0.5, -0.5).
            EXPECT_NEAR(clip[0] / clip[3], ends[e].x * 2.0f - 1.0f, 1e-4f) << "line " << i << " end " << e;
            EXPECT_NEAR(clip[1] / clip[3], 1.0f - ends[e].y * 2.0f, 1e-4f) << "line " << i << " end " << e;
            // View depth is the near distance 2, plus 5, minus the offset, so a positive offset
            // lowers the depth.
            EXPECT_NEAR(view.TransformPoint(p).z, 2.0f + 5.0f - cases[i].offset, 1e-4f)
                << "line " << i << " end " << e;
        }
    }
}
