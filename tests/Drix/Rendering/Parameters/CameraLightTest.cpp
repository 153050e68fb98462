// Camera and light parameter objects: projections and views against
// hand-computed left-handed matrices, payload blocks, clones, the factory.

#include "Rendering/Parameters/DefaultAspectRatio.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/RenderDevice.h"

#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{

// Checks the camera and light parameter objects against hand-worked numbers. Projections and
// look-at views are compared element by element with left-handed matrices whose translation sits
// in elements 12 to 14. Load is checked against byte blocks built by Words: each case gets a whole
// block and then a block one byte short. Clones must keep every field and any explicit projection.
// The shared factory must hand out default objects. Some tests change the process-wide default
// aspect ratio, so TearDown puts it back to 4/3 after every test.
void ExpectMatrix(const Matrix4& actual, const Matrix4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << "element " << i;
}

// Appends each float's IEEE-754 bits as four bytes, lowest byte first, so each value becomes one
// 4-byte word for ByteReader; 1.0f has bits 0x3F800000 and gives the bytes 00 00 80 3F.
std::vector<uint8_t> Words(std::initializer_list<float> values)
{
    std::vector<uint8_t> bytes;
    for (float value : values)
    {
        const uint32_t word = std::bit_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
    return bytes;
}

class CameraLightTest : public ::testing::Test
{
protected:
    // GetProjection takes the device, so each test gets an 800 x 600 device over the recording
    // fake GPU, which owns no real context.
    void SetUp() override
    {
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        m_device =
            std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(new RecordingGpuDevice()));
    }
    // SetAspectRatio changes a default that every later camera reads at construction, so it is
    // reset here; otherwise a 1.6 set by one test would leak into the next.
    void TearDown() override { SetAspectRatio(4.0f / 3.0f); }

    std::unique_ptr<RenderDevice> m_device;
};

TEST_F(CameraLightTest, ProjectionsAreLeftHandedWithDepthFromZeroToOne)
{
    PerspectiveCamera perspective;
    perspective.SetFieldOfView(1.5707964f); // 90 degrees: yScale 1
    perspective.SetAspectRatio(2.0f);
    perspective.SetNear(1.0f);
    perspective.SetFar(11.0f);
    // A quarter turn gives yScale = 1/tan(45°) = 1 and xScale = 1 / aspect 2 = 0.5; depth maps [1,
    // 11] to [0, 1] with far/(far-near) = 11/10 = 1.1 and -near*far/(far-near) = -1.1, and the 1
    // in element 11 copies view z into w.
    ExpectMatrix(perspective.GetProjection(*m_device),
                 {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0});

    OrthographicCamera orthographic;
    orthographic.SetWidth(4.0f);
    orthographic.SetHeight(2.0f);
    orthographic.SetNear(1.0f);
    orthographic.SetFar(5.0f);
    // 2/width = 0.5 and 2/height = 1; depth [1, 5] maps to [0, 1] by 1/(far-near) = 0.25 and
    // -near/(far-near) = -0.25, and w stays 1.
    ExpectMatrix(orthographic.GetProjection(*m_device),
                 {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.25f, 0, 0, 0, -0.25f, 1});
}

TEST_F(CameraLightTest, LookAtViewFollowsPositionTargetAndUpAndIgnoresSetView)
{
    // From +x towards the origin: forward -x, right +z, up +y, the origin 4 ahead.
    const Matrix4 expected{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 4, 1};
    LookAtCamera camera;
    camera.SetPosition({4, 0, 0});
    // Look-at cameras rebuild the view from position, target and up each time it is asked for, so
    // the translation by 9 set here must not appear in the result.
    camera.SetView(Matrix4::Translation(9, 9, 9));
    ExpectMatrix(camera.GetView(), expected);

    OrthographicLookAtCamera orthographic;
    ExpectMatrix(orthographic.GetView(), Matrix4::Translation(0, 0, 4)); // default eye (0, 0, -4)
    orthographic.SetPosition({4, 0, 0});
    orthographic.SetView(Matrix4::Translation(9, 9, 9));
    ExpectMatrix(orthographic.GetView(), expected);

    PerspectiveCamera stored;
    // A plain perspective camera keeps whatever view it is given and starts with identity.
    ExpectMatrix(stored.GetView(), Matrix4());
    stored.SetView(Matrix4::Translation(1, 2, 3));
    ExpectMatrix(stored.GetView(), Matrix4::Translation(1, 2, 3));
}

TEST_F(CameraLightTest, NewPerspectiveCamerasTakeTheDefaultAspectRatioOfTheirConstruction)
{
    // This is made while the default is still 4/3, which TearDown guarantees at the start of each
    // test; setting 1.6 afterwards must not change it.
    PerspectiveCamera before;
    SetAspectRatio(1.6f);
    PerspectiveCamera after;
    // Built after the default changes, the factory's camera reads 1.6 just as a direct
    // construction does.
    OwnerPtr<LookAtCamera> made = GetParameterValueFactory().GetLookAtCameraCreator().Create();
    EXPECT_FLOAT_EQ(before.GetAspectRatio(), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(after.GetAspectRatio(), 1.6f);
    ASSERT_TRUE(made);
    EXPECT_FLOAT_EQ(made->GetAspectRatio(), 1.6f);
}

TEST_F(CameraLightTest, PayloadBlocksConsumeTheirWordsAndShortBlocksChangeNothing)
{
    // Nine words give each loader more than it needs. The first words are, in order: perspective
    // near, far and field of view (0.5, 200, 1); orthographic near, far, width and height (height
    // 3); ambient intensity and colour (0.5, then z = 3); and for a point light, range is word
    // five (0.25) and quadratic attenuation is word eight (0.125).
    const std::vector<uint8_t> bytes = Words({0.5f, 200.0f, 1.0f, 3.0f, 0.25f, 0.5f, 0.75f, 0.125f, 99.0f});
    struct Case
    {
        const char* name;
        size_t words;
        bool (*load)(ByteReader&);
    };
    const Case cases[] = {
        {"perspective", 3,
         [](ByteReader& r)
         {
             PerspectiveCamera c;
             c.SetAspectRatio(1.25f);
             const bool ok = c.Load(r);
             EXPECT_EQ(c.GetAspectRatio(), 1.25f) << "aspect is not part of the block";
             if (ok)
             {
                 EXPECT_EQ(c.GetNear(), 0.5f);
                 EXPECT_EQ(c.GetFar(), 200.0f);
                 EXPECT_EQ(c.GetFieldOfView(), 1.0f);
             }
             else
                 EXPECT_EQ(c.GetFar(), 10000.0f);
             return ok;
         }},
        {"orthographic", 4,
         [](ByteReader& r)
         {
             OrthographicCamera c;
             const bool ok = c.Load(r);
             // With one byte short, the fourth word (height) is cut and the default of 2 stays.
             EXPECT_EQ(c.GetHeight(), ok ? 3.0f : 2.0f);
             return ok;
         }},
        {"look-at", 0, [](ByteReader& r) { return LookAtCamera().Load(r); }},
        {"orthographic look-at", 0, [](ByteReader& r) { return OrthographicLookAtCamera().Load(r); }},
        {"ambient", 4,
         [](ByteReader& r)
         {
             AmbientLight l;
             const bool ok = l.Load(r);
             EXPECT_EQ(l.GetIntensity(), ok ? 0.5f : 1.0f);
             EXPECT_EQ(l.GetColour().z, ok ? 3.0f : 1.0f);
             return ok;
         }},
        {"directional", 4,
         [](ByteReader& r)
         {
             DirectionalLight l;
             const bool ok = l.Load(r);
             EXPECT_EQ(l.GetDirection().y, -1.0f) << "direction is not part of the block";
             return ok;
         }},
        {"point", 8,
         [](ByteReader& r)
         {
             PointLight l;
             const bool ok = l.Load(r);
             // The short block still holds word five whole, yet range stays at its default of
             // 1e30, so here too a failed Load changes no field.
             EXPECT_EQ(l.GetRange(), ok ? 0.25f : 1.0e30f);
             EXPECT_EQ(l.GetQuadraticAttenuation(), ok ? 0.125f : 0.0f);
             return ok;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ByteReader whole(bytes.data(), bytes.size());
        EXPECT_TRUE(c.load(whole));
        // Position shows that Load consumed exactly its own words and left the ninth word, and any
        // word past its block, unread.
        EXPECT_EQ(whole.Position(), c.words * 4);
        // The look-at cases consume no words; for them words*4 - 1 would wrap round to the largest
        // size_t, so the short test is skipped.
        if (c.words > 0)
        {
            ByteReader shortBlock(bytes.data(), c.words * 4 - 1);
            EXPECT_FALSE(c.load(shortBlock));
            // The reader keeps its failure, so a caller can see that the block ran short and not
            // only that Load returned false.
            EXPECT_TRUE(shortBlock.HasFailed());
        }
    }
}

TEST_F(CameraLightTest, ClonesCopyEveryFieldAndTheExplicitProjection)
{
    PointLight light;
    light.SetColour({0.1f, 0.2f, 0.3f});
    light.SetIntensity(2.0f);
    light.SetPosition({1, 2, 3});
    light.SetRange(5.0f);
    light.SetConstantAttenuation(0.5f);
    light.SetLinearAttenuation(0.25f);
    light.SetQuadraticAttenuation(0.125f);
    OwnerPtr<Light> copy = light.Clone();
    ASSERT_TRUE(copy);
    // Clone returns the base type, so the downcast is needed to reach the point-light getters.
    const auto& point = static_cast<const PointLight&>(*copy);
    EXPECT_EQ(point.GetColour().y, 0.2f);
    EXPECT_EQ(point.GetIntensity(), 2.0f);
    EXPECT_EQ(point.GetPosition().z, 3.0f);
    EXPECT_EQ(point.GetRange(), 5.0f);
    EXPECT_EQ(point.GetConstantAttenuation(), 0.5f);
    EXPECT_EQ(point.GetLinearAttenuation(), 0.25f);
    EXPECT_EQ(point.GetQuadraticAttenuation(), 0.125f);

    OrthographicCamera shadow;
    shadow.SetWidth(10.0f);
    const Matrix4 fitted = Matrix4::Scaling(0.5f, 0.25f, 0.125f);
    shadow.SetExplicitProjection(fitted);
    // An explicit projection overrides the one worked out from width, height, near and far.
    ExpectMatrix(shadow.GetProjection(*m_device), fitted);
    OwnerPtr<Camera> cloned = shadow.Clone();
    ASSERT_TRUE(cloned);
    EXPECT_TRUE(cloned->HasExplicitProjection());
    ExpectMatrix(cloned->GetProjection(*m_device), fitted);
    EXPECT_EQ(static_cast<const OrthographicCamera&>(*cloned).GetWidth(), 10.0f);

    const std::vector<uint8_t> block = Words({1.0f, 50.0f, 4.0f, 4.0f});
    ByteReader reader(block.data(), block.size());
    ASSERT_TRUE(shadow.Load(reader));
    // Load sets near 1, far 50, width 4 and height 4, but the explicit matrix still wins.
    ExpectMatrix(shadow.GetProjection(*m_device), fitted); // loading keeps the explicit projection
    shadow.ClearExplicitProjection();
    // Once the explicit matrix is cleared, the loaded values apply: 2/4 = 0.5 on both axes,
    // 1/(50-1) = 1/49 and -near/(far-near) = -1/49.
    ExpectMatrix(shadow.GetProjection(*m_device),
                 {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1.0f / 49.0f, 0, 0, 0, -1.0f / 49.0f, 1});

    OwnerPtr<Camera> look = LookAtCamera().Clone();
    ASSERT_TRUE(look);
    // A clone of a default look-at camera views from the default eye (0, 0, -4), so the view is a
    // translation by +4 along z.
    ExpectMatrix(look->GetView(), Matrix4::Translation(0, 0, 4));
}

TEST_F(CameraLightTest, FactoryMakesDefaultObjectsOfEachClass)
{
    const ParameterValueFactory& factory = GetParameterValueFactory();
    // Every call to GetParameterValueFactory returns the same object.
    EXPECT_EQ(&factory, &GetParameterValueFactory());
    EXPECT_EQ(factory.GetPerspectiveCameraCreator().Create()->GetFar(), 10000.0f);
    EXPECT_EQ(factory.GetOrthographicCameraCreator().Create()->GetWidth(), 2.0f);
    EXPECT_EQ(factory.GetOrthographicLookAtCameraCreator().Create()->GetPosition().z, -4.0f);
    EXPECT_EQ(factory.GetAmbientLightCreator().Create()->GetIntensity(), 1.0f);
    EXPECT_EQ(factory.GetDirectionalLightCreator().Create()->GetDirection().y, -1.0f);
    EXPECT_EQ(factory.GetPointLightCreator().Create()->GetConstantAttenuation(), 1.0f);
    // The default look-at field of view is π/4, which is 45 degrees.
    EXPECT_NEAR(factory.GetLookAtCameraCreator().Create()->GetFieldOfView(), 0.7853982f, 1e-6f);
}

} // namespace
