/*
 * Checks screen projection and picking with a 60-degree perspective camera over an 800 × 600 view.
 * The tests project world points to normalised and pixel coordinates, test screen boxes and box
 * overlaps, and let PickAtScreenPoint cast a ray from a pixel into a physics world. Each collision
 * cube carries the address of a TileCollisionTag as its user value, and a pick returns that tag's
 * kind and writes its column and row into the caller's variables. A board bed puts twelve tagged
 * cubes on the tile grid under a camera looking down on them at 45 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../../Drix/Collision/CollisionTestObjects.h"
#include "Collision/CollisionFilter.h"
#include "Collision/PhysicsWorld.h"
#include "Math/Quaternion.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "game/worldview/TileCollisionTag.h"
#include "game/worldview/camera/ScreenPicking.h"
#include "game/worldview/camera/ScreenProjection.h"

namespace
{
constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;
// π / 2 in single precision; the field of view and rotations below are fractions of it.
constexpr float kQuarterTurn = 1.5707964f;

// A camera of 60 degrees over a 4:3 view at position, pitched down by pitch.
struct CameraBed
{
    CameraBed(const Vector3& position, float pitch)
    {
        camera = static_cast<PerspectiveCameraNode*>(scene.GetRoot()->CreateChildOfKind(
            static_cast<uint8_t>(SceneNodeKind::PerspectiveCamera), StringId("Camera")));
        // Two thirds of a quarter turn is 60 degrees.
        camera->SetVerticalFieldOfView(kQuarterTurn * 2.0f / 3.0f);
        camera->SetAspectRatio(4.0f / 3.0f);
        camera->SetNearFar(1.0f, 5000.0f);
        camera->SetTranslation(position);
        // Pitches about x; the axis test shows that a positive pitch tips a forward of +z
        // downwards.
        camera->SetRotation(Quaternion::FromAxisAngle(pitch, Vector3{1.0f, 0.0f, 0.0f}));
        scene.GetRoot()->UpdateSubtree(Matrix4::kIdentity);
    }

    // Builds the view-projection from the camera and projects into pixels of the 800 × 600 view,
    // where y grows downwards.
    Vector2 Pixel(const Vector3& point) const
    {
        Matrix4 matrix;
        CameraViewProjection(matrix, *camera);
        Vector2 out;
        ProjectToPixels(out, point, matrix, kWidth, kHeight);
        return out;
    }

    Scene scene{StringId("s"), nullptr, nullptr};
    PerspectiveCameraNode* camera = nullptr;
};

// Columns lie 23.3 apart along x and rows 27 apart along -z, with odd columns shifted a further
// 13.5: column 1, row 0 is (23.3, 0, -13.5).
Vector3 TileCentre(uint32_t column, uint32_t row)
{
    return Vector3{static_cast<float>(column) * 23.3f, 0.0f,
                   -static_cast<float>(row) * 27.0f - (column % 2 == 1 ? 13.5f : 0.0f)};
}

// A 4 x 3 board of tile toppings under a camera looking down on it at 45
// degrees from in front of row 0.
struct BoardBed : CameraBed
{
    BoardBed() : CameraBed(Vector3{23.3f, 120.0f, 80.0f}, 0.0f)
    {
        // Turned to look along -z and pitched down.
        const Quaternion turn = Quaternion::FromAxisAngle(2.0f * kQuarterTurn, Vector3{0.0f, 1.0f, 0.0f});
        // A half turn about y, then an eighth turn about x for 45 degrees down.
        const Quaternion pitch = Quaternion::FromAxisAngle(kQuarterTurn / 2.0f, Vector3{1.0f, 0.0f, 0.0f});
        camera->SetRotation(Quaternion::Multiply(turn, pitch));
        // Refreshes the world transform after the second rotation, so projection and picking see
        // the turned camera.
        scene.GetRoot()->UpdateSubtree(Matrix4::kIdentity);
        for (uint32_t column = 0; column < 4; ++column)
        {
            for (uint32_t row = 0; row < 3; ++row)
            {
                tags.push_back(TileCollisionTag{kTileCollisionTopping, column, row});
                const Vector3 at = TileCentre(column, row);
                // Cubes of size 10 on each tile centre, in the group a filter can select by name.
                toppings.push_back(MakeCube(10.0f, at.x, at.y, at.z, "ToppingCollisionGroup"));
            }
        }
        // The tags' addresses are taken only after every push_back, since a growing vector may
        // move its elements.
        for (size_t i = 0; i < toppings.size(); ++i)
        {
            // The pick reads the tag back from this user value to get its kind, column and row.
            toppings[i]->SetUserValue(reinterpret_cast<uintptr_t>(&tags[i]));
            world.AddObject(*toppings[i]);
        }
    }

    int32_t Pick(const Vector2& pixel, const CollisionFilter* filter = nullptr)
    {
        return PickAtScreenPoint(pixel.x, pixel.y, *camera, kWidth, kHeight, column, row, &world, filter);
    }

    PhysicsWorld world;
    std::vector<TileCollisionTag> tags;
    std::vector<OwnerPtr<CollisionObject>> toppings;
    // 99 marks "not written", so tests can see whether a pick touched these.
    uint32_t column = 99;
    uint32_t row = 99;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(ScreenProjectionTest, APointAheadProjectsToTheMiddleAndTheAxesFollowTheCamera)
{
    CameraBed bed(Vector3{5.0f, 50.0f, -20.0f}, kQuarterTurn / 2.0f);
    CameraAccess access;
    access.Set(bed.camera);
    ExpectNear(access.GetPosition(), Vector3{5.0f, 50.0f, -20.0f});
    const float r = std::sqrt(0.5f);
    // A 45-degree pitch from looking along +z tips forward to (0, -r, r) and up to (0, r, r), with
    // r = √0.5.
    ExpectNear(access.GetForward(), Vector3{0.0f, -r, r});
    ExpectNear(access.GetUp(), Vector3{0.0f, r, r});

    Vector2 normalised;
    const Vector3 ahead = access.GetPosition() + access.GetForward() * 30.0f;
    ProjectToNormalizedWithCamera(normalised, ahead.x, ahead.y, ahead.z, *bed.camera);
    // A point on the forward axis lands at the middle of the normalised range and at pixel (400,
    // 300).
    EXPECT_NEAR(normalised.x, 0.5f, 1e-5f);
    EXPECT_NEAR(normalised.y, 0.5f, 1e-5f);
    const Vector2 pixel = bed.Pixel(ahead);
    EXPECT_NEAR(pixel.x, 400.0f, 1e-3f);
    EXPECT_NEAR(pixel.y, 300.0f, 1e-3f);
    // Up on the screen is up the camera's axis.
    EXPECT_LT(bed.Pixel(ahead + access.GetUp() * 5.0f).y, 300.0f);
}

TEST(ScreenProjectionTest, ScreenBoxesAndOverlaps)
{
    // Looking along +z from the origin: at depth 100 the view spans x from
    // -77 to 77 and y from -57.7 to 57.7.
    CameraBed bed(Vector3{}, 0.0f);
    // At depth 100 the half height is 100 × tan(30°) ≈ 57.7; times 4/3 this gives a half width ≈
    // 77.0, about 5.2 pixels per unit.
    const float halfWidth = 100.0f * std::tan(kQuarterTurn / 3.0f) * 4.0f / 3.0f;
    const struct
    {
        Aabb box;
        float x, y;
        bool contains;
    } cases[] = {
        {Aabb({-10, -10, 100}, {10, 10, 100}), 400, 300, true},
        {Aabb({-10, -10, 100}, {10, 10, 100}), 460, 300, false},
        {Aabb({-halfWidth - 0.01f, -10, 100}, {10, 10, 100}), 1, 300, false}, // reaches the left edge
        {Aabb({-halfWidth + 1, -10, 100}, {10, 10, 100}), 10, 300, true},
        {Aabb({-10, -10, 100}, {10, 60, 100}), 400, 300, false}, // beyond the top
    };
    // A ±10 box spans about 348 to 452 pixels, so 460 is outside. A box reaching just past the
    // left edge does not count as containing pixel 1, while one ending a unit inside it covers
    // pixel 10. A top at 60, beyond the 57.7 edge, fails even at the centre.
    for (const auto& c : cases)
        EXPECT_EQ(ScreenBoxContainsPoint(c.box, *bed.camera, kWidth, kHeight, c.x, c.y), c.contains) << c.x;

    const Aabb unit({0, 0, 0}, {1, 1, 1});
    const struct
    {
        Aabb other;
        bool overlaps;
    } boxes[] = {{Aabb({1, 0, 0}, {2, 1, 1}), true},
                 {Aabb({0, 0, 1}, {1, 1, 2}), true},
                 {Aabb({1.01f, 0, 0}, {2, 1, 1}), false},
                 {Aabb({0, -2, 0}, {1, -0.5f, 1}), false},
                 {Aabb({0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}), true}};
    // Boxes that share a face overlap, a gap of 0.01 does not, and a box inside another overlaps;
    // each case is checked both ways round.
    for (const auto& b : boxes)
    {
        EXPECT_EQ(BoxesOverlap(unit, b.other), b.overlaps);
        EXPECT_EQ(BoxesOverlap(b.other, unit), b.overlaps);
    }
}

TEST(ScreenPickingTest, EachTileIsPickedWhereItShowsOnScreen)
{
    BoardBed bed;
    CameraAccess access;
    access.Set(bed.camera);
    // Guards the bed: the camera must look down and along -z towards the rows.
    ASSERT_LT(access.GetForward().y, 0.0f);
    ASSERT_LT(access.GetForward().z, 0.0f);
    for (const TileCollisionTag& tag : bed.tags)
    {
        // The top of the topping's middle.
        const Vector2 pixel = bed.Pixel(TileCentre(tag.column, tag.row) + Vector3{0.0f, 10.0f, 0.0f});
        ASSERT_GT(pixel.x, 0.0f);
        ASSERT_LT(pixel.y, static_cast<float>(kHeight));
        // The pick must hit this tile's own cube and write its column and row.
        EXPECT_EQ(bed.Pick(pixel), kTileCollisionTopping);
        EXPECT_EQ(bed.column, tag.column);
        EXPECT_EQ(bed.row, tag.row);
    }
    // The top of the screen looks over the board.
    bed.column = 99;
    EXPECT_EQ(bed.Pick(Vector2{400.0f, 0.0f}), kPickNothing);
    EXPECT_EQ(bed.column, 99u);
    // No collision world, no hit.
    EXPECT_EQ(
        PickAtScreenPoint(400, 300, *bed.camera, kWidth, kHeight, bed.column, bed.row, nullptr, nullptr),
        kPickNothing);
}

TEST(ScreenPickingTest, TheCentreRayRunsAlongTheForwardAxisThroughTheFilter)
{
    BoardBed bed;
    CameraAccess access;
    access.Set(bed.camera);
    // 60 units along the forward axis, nearer the camera than the toppings the centre ray reaches.
    const Vector3 ahead = access.GetPosition() + access.GetForward() * 60.0f;

    // A building in front of the toppings, and an object whose kind is no tile part.
    TileCollisionTag buildingTag{kTileCollisionBuilding, 7, 8};
    OwnerPtr<CollisionObject> building = MakeCube(2.0f, ahead.x, ahead.y, ahead.z, "BuildingCollisionGroup");
    building->SetUserValue(reinterpret_cast<uintptr_t>(&buildingTag));
    bed.world.AddObject(*building);
    // The centre ray hits the nearer building cube first and writes its tag's 7 and 8.
    EXPECT_EQ(bed.Pick(Vector2{400.0f, 300.0f}), kTileCollisionBuilding);
    EXPECT_EQ(bed.column, 7u);
    EXPECT_EQ(bed.row, 8u);

    CollisionFilter toppingsOnly(&bed.world.GetGroupRegistry());
    toppingsOnly.AddGroup(StringId("ToppingCollisionGroup"));
    // Restricted to the topping group, the ray passes the building and hits a topping.
    EXPECT_EQ(bed.Pick(Vector2{400.0f, 300.0f}, &toppingsOnly), kTileCollisionTopping);

    // The topping pick above overwrote column, so the 7 expected after this pick comes from the
    // building hit whose kind is now rejected.
    buildingTag.kind = 9;
    EXPECT_EQ(bed.Pick(Vector2{400.0f, 300.0f}), kPickNothing);
    EXPECT_EQ(bed.column, 7u) << "the position of any hit is written";
}
