/*
 * Checks FitShadowCamera, which sets an explicit orthographic projection on a shadow camera so
 * that a world box, cut to what a perspective lens sees, fills the shadow map in light-space x and
 * y. The bed builds a render device over a recording GPU device, a lens looking from (0, 200,
 * -200) at the origin, and a shadow camera looking down from (100, 300, 100). Fitted maps world
 * points through the shadow view and the fitted projection. Without a shadow camera, or when the
 * cut area lies behind the lens or is flat, the fit returns false and leaves the previous
 * projection in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Math/Aabb.h"
#include "Rendering/Parameters/OrthographicCamera.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/RenderDevice.h"
#include "fakes/RecordingGpuDevice.h"
#include "game/worldview/camera/ShadowCameraFit.h"

namespace
{
// A lens over the board from (0, 200, -200) towards the origin, and a shadow
// camera looking down from (100, 300, 100).
struct ShadowBed
{
    ShadowBed()
    {
        DeviceSettings settings;
        settings.width = 800;
        settings.height = 600;
        device = OwnerPtr<RenderDevice>(
            new RenderDevice(settings, OwnerPtr<Platform::GpuDevice>(new RecordingGpuDevice())));
        // 60 degrees in radians.
        lens.SetFieldOfView(1.0471976f);
        lens.SetAspectRatio(4.0f / 3.0f);
        lens.SetNear(1.0f);
        lens.SetFar(1000.0f);
        lens.SetView(Matrix4::LookAt({0, 200, -200}, {0, 0, 0}, {0, 1, 0}));
        shadow.SetView(Matrix4::LookAt({100, 300, 100}, {0, 0, 0}, {0, 1, 0}));
    }

    // The light-space point through the fitted projection.
    Vector3 Fitted(const Vector3& world) const
    {
        Matrix4 m;
        // View, then projection, so a covered point ends with x and y in [-1, 1].
        Matrix4::Multiply(m, shadow.GetView(), shadow.GetProjection(*device));
        return m.TransformPoint(world);
    }

    OwnerPtr<RenderDevice> device;
    PerspectiveCamera lens;
    OrthographicCamera shadow;
};
} // namespace

TEST(ShadowCameraFitTest, ABoxInViewFillsTheShadowMapExactly)
{
    ShadowBed bed;
    const Vector3 low{-50, -10, -50};
    const Vector3 high{50, 10, 50};
    ASSERT_TRUE(FitShadowCamera(bed.lens, *bed.device, low, high, &bed.shadow));
    ASSERT_TRUE(bed.shadow.HasExplicitProjection());
    // The fit leaves the view's translation all zero, though the view was set up from (100, 300,
    // 100).
    EXPECT_EQ(bed.shadow.GetView().GetTranslation().x, 0.0f);
    EXPECT_EQ(bed.shadow.GetView().GetTranslation().y, 0.0f);
    EXPECT_EQ(bed.shadow.GetView().GetTranslation().z, 0.0f);

    // Every corner maps into [-1, 1] and the box touches each side.
    Aabb fitted;
    // The eight corners, one per bit pattern of i: bit 0 picks x, bit 1 picks y and bit 2 picks z.
    for (int i = 0; i < 8; ++i)
        fitted.Extend(bed.Fitted(
            Vector3{(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z}));
    EXPECT_NEAR(fitted.Min().x, -1.0f, 1e-4f);
    EXPECT_NEAR(fitted.Max().x, 1.0f, 1e-4f);
    EXPECT_NEAR(fitted.Min().y, -1.0f, 1e-4f);
    EXPECT_NEAR(fitted.Max().y, 1.0f, 1e-4f);
    // The depth is fixed: light-space z from -250 to 250 maps to 0 to 1.
    EXPECT_FLOAT_EQ(bed.shadow.GetProjection(*bed.device).m[10], 0.002f);
    EXPECT_FLOAT_EQ(bed.shadow.GetProjection(*bed.device).m[14], 0.5f);
}

TEST(ShadowCameraFitTest, ABoxBeyondTheViewIsCutToWhatTheLensSees)
{
    ShadowBed bed;
    const Vector3 low{-3000, -140, -3000};
    const Vector3 high{3000, 50, 3000};
    // The box reaches thousands of units past the lens's view, so covering all of it would miss
    // the check below.
    ASSERT_TRUE(FitShadowCamera(bed.lens, *bed.device, low, high, &bed.shadow));
    // What the lens looks at is covered...
    for (const Vector3& seen : {Vector3{0, 0, 0}, Vector3{40, 0, 30}, Vector3{-40, 0, -30}})
    {
        const Vector3 v = bed.Fitted(seen);
        EXPECT_LE(std::abs(v.x), 1.0f);
        EXPECT_LE(std::abs(v.y), 1.0f);
    }
    // ...and the box's far sides are not.
    for (const Vector3& unseen : {Vector3{3000, 0, 0}, Vector3{-3000, 0, 0}, Vector3{0, 0, 3000}})
    {
        const Vector3 v = bed.Fitted(unseen);
        EXPECT_GT(std::max(std::abs(v.x), std::abs(v.y)), 1.0f);
    }
}

TEST(ShadowCameraFitTest, WithoutAShadowCameraOrAnAreaTheProjectionStays)
{
    ShadowBed bed;
    // With no shadow camera there is nothing to fit.
    EXPECT_FALSE(FitShadowCamera(bed.lens, *bed.device, {-50, -10, -50}, {50, 10, 50}, nullptr));

    Matrix4 previous = Matrix4::kIdentity;
    // A marker value, so any rewrite of the projection shows up in the comparison.
    previous.m[0] = 0.25f;
    const struct
    {
        const char* what;
        Vector3 low;
        Vector3 high;
        Matrix4 shadowView;
    } cases[] = {
        {"behind the lens", {-10, -10, -600}, {10, 10, -580}, Matrix4::kIdentity},
        {"flat in light-space x", {0, -10, -50}, {0, 10, 50}, Matrix4::kIdentity},
        {"flat in light-space y",
         {-50, 0, -50},
         {50, 0, 50},
         Matrix4::LookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0})},
    };
    // The lens at z -200 looks towards +z, so z -600 to -580 lies behind it; the flat cases have
    // zero width in light-space x or y under their views.
    for (const auto& c : cases)
    {
        bed.shadow.SetView(c.shadowView);
        // Each case starts from the same marked projection, so no case can pass on a previous
        // case's result.
        bed.shadow.SetExplicitProjection(previous);
        EXPECT_FALSE(FitShadowCamera(bed.lens, *bed.device, c.low, c.high, &bed.shadow)) << c.what;
        EXPECT_EQ(bed.shadow.GetProjection(*bed.device), previous) << c.what;
    }
}
