/*
 * Tests the world view camera: pan control through a response curve, rig motion with acceleration
 * and scene-box limits, the near/far view toggle, camera shakes and the ground-point helper.
 * CameraFixture builds a scene with three nested transform nodes (rig, shake, camera) and
 * registers three one-second translation animations for them. Run() calls control.Update, then
 * UpdateShake, then UpdateMotion each frame. The control therefore sets the target velocity before
 * motion applies it over the context's 0.25 s frame delta. FakeCameraInput supplies cursor
 * position, held and pressed actions and the menu flag, all set directly by each test.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "../../../Drix/Scene/PayloadWriter.h"
#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Resources/ResourceGroup.h"
#include "Scene/Scene.h"
#include "Scene/SceneNodeProperties.h"
#include "Scene/TransformNode.h"
#include "fakes/FakeGameContext.h"
#include "game/animation/AnimationPlayer.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/ProgressReader.h"
#include "game/worldview/camera/CameraControl.h"
#include "game/worldview/camera/CameraMoves.h"
#include "game/worldview/camera/CameraRig.h"

namespace
{
// Reports no emo points for any input, so the match facade never sees a reward.
class NoProgress : public ProgressReader
{
public:
    uint32_t GetEmoPointsRewarded(uint32_t) const override { return 0; }
};

// Gives the match and the rig a root resource group and a fixed frame delta of 0.25 s per update.
class CameraContext final : public FakeGameContext
{
public:
    const ResourceGroup* GetResourceGroup() const override { return group.Get(); }
    float GetFrameDelta() const override { return frameDelta; }

    OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(1);
    float frameDelta = 0.25f;
};

// An 800 x 600 window with the cursor in the middle unless moved.
class FakeCameraInput : public CameraInput
{
public:
    bool menuActive = false;
    float cursorX = 400.0f;
    float cursorY = 300.0f;
    std::set<uint32_t> held;
    std::set<uint32_t> pressed;

    bool IsMenuActive() const override { return menuActive; }
    uint32_t GetViewWidth() const override { return 800; }
    uint32_t GetViewHeight() const override { return 600; }
    float GetCursorX() const override { return cursorX; }
    float GetCursorY() const override { return cursorY; }
    // Held actions drive panning in these tests, and pressed actions drive the one-shot view
    // toggle.
    bool IsActionHeld(uint32_t action) const override { return held.count(action) != 0; }
    bool IsActionPressed(uint32_t action) const override { return pressed.count(action) != 0; }
};

// A one-second animation (3 frames at 2 per second) of one node's translation.
void AddTranslationAnimation(const char* name, const char* node, std::initializer_list<float> keys)
{
    // Writes a header and one track targeting the node's Translation property, then the nine key
    // floats, which are three frames of x, y, z. The payload is registered with the animation
    // resource manager under the given name.
    PayloadWriter w;
    w.U32(0).U32(3).U32(2).U32(1);
    w.U64(StringId(node).GetValue())
        .U64(StringId("Translation").GetValue())
        .U32(2)
        .U32(0)
        .U32(1)
        .U32(4 + 36)
        .U32(0);
    w.Floats(keys);
    ByteReader reader(w.bytes.data(), w.bytes.size());
    AnimationResourceManager::Get()->CreateAnimation(1, 0, StringId(name).GetValue(), reader);
}

// The rig "camera_TRANSFORM" holding "camera_SHAKE" holding "Camera", a
// shake that holds the shake node at (2, 4, 6), and the two view animations
// that raise and lower the camera.
struct CameraFixture : ::testing::Test
{
    // Scene node properties and the animation manager are set up before the animations are added,
    // and the destructor destroys the manager again.
    CameraFixture()
    {
        RegisterSceneNodeProperties();
        AnimationManager::Create();
        AddTranslationAnimation("camshake_test", "camera_SHAKE", {2, 4, 6, 2, 4, 6, 2, 4, 6});
        AddTranslationAnimation("camera_out", "Camera", {0, 0, 0, 0, 5, 0, 0, 10, 0});
        AddTranslationAnimation("camera_in", "Camera", {0, 10, 0, 0, 5, 0, 0, 0, 0});
        // Attaches the match to the context so that the view toggle's camera-follow value can be
        // read from the match.
        context.match = &match;
    }
    ~CameraFixture() override { AnimationManager::Destroy(); }

    // Creates a named child under parent and treats it as a TransformNode.
    static TransformNode* Child(SceneNode* parent, const char* name)
    {
        return static_cast<TransformNode*>(parent->CreateChildOfKind(0, StringId(name)));
    }

    // Frames of control, shake and motion.
    void Run(CameraRig& target, uint32_t frames, const CameraCurve& curve, uint32_t mask = 3)
    {
        for (uint32_t i = 0; i < frames; ++i)
        {
            control.Update(target, mask, curve);
            target.UpdateShake();
            target.UpdateMotion();
        }
    }

    CameraContext context;
    NullMatchAudio audio;
    NoProgress progress;
    // Members initialise in declaration order, so the match is built after the context, audio and
    // progress it takes. The scene comes before rig, shake and camera, which each hang off the
    // node declared above them.
    MatchFacade match{&context, 2, audio, progress};
    Scene scene{StringId("s"), nullptr, nullptr};
    TransformNode* rig = Child(scene.GetRoot(), "camera_TRANSFORM");
    TransformNode* shake = Child(rig, "camera_SHAKE");
    TransformNode* camera = Child(shake, "Camera");
    FakeCameraInput input;
    // Reaches any velocity in one frame.
    CameraRig cameraRig{context, rig, 1e6f};
    CameraControl control{input};
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

// The view is 800 x 600 and the curve's last value, 100, is the full speed. A cursor at pixel 0
// pans at -100 in x and +100 in z, while a cursor 3 pixels in does not pan, so edge panning only
// starts nearer than 3 pixels to an edge. A key opposite an edge cancels it. With curve {2, 2,
// 100} one key gives -25 and key plus edge gives -100, so doubling the input quadruples the speed
// here.
TEST_F(CameraFixture, EdgesAndPanKeysSteerThroughTheCurve)
{
    using A = CameraControl;
    const struct
    {
        const char* what;
        float x, y;
        std::set<uint32_t> keys;
        CameraCurve curve;
        float vx, vz;
    } cases[] = {
        {"rest", 400, 300, {}, {1, 1, 100}, 0, 0},
        {"top-left corner", 0, 0, {}, {1, 1, 100}, -100, 100},
        {"3 pixels from the edges", 3, 3, {}, {1, 1, 100}, 0, 0},
        {"bottom-right", 798, 598, {}, {1, 1, 100}, 100, -100},
        {"3 pixels from the far edges", 797, 597, {}, {1, 1, 100}, 0, 0},
        {"keys", 400, 300, {A::kActionPanRight, A::kActionPanBack}, {1, 1, 100}, 100, -100},
        {"key against edge", 0, 300, {A::kActionPanRight}, {1, 1, 100}, 0, 0},
        {"key with edge, clamped after the curve",
         0,
         0,
         {A::kActionPanLeft, A::kActionPanForward},
         {1, 1, 100},
         -100,
         100},
        {"soft curve", 400, 300, {A::kActionPanLeft}, {2, 2, 100}, -25, 0},
        {"soft curve doubled", 0, 300, {A::kActionPanLeft}, {2, 2, 100}, -100, 0},
        {"steep curve keeps small deflections still", 400, 300, {A::kActionPanLeft}, {120, 40, 100}, 0, 0},
    };
    for (const auto& c : cases)
    {
        input.cursorX = c.x;
        input.cursorY = c.y;
        input.held = c.keys;
        // One frame per case is enough because the fixture rig reaches its target velocity at
        // once.
        Run(cameraRig, 1, c.curve);
        EXPECT_NEAR(cameraRig.GetVelocityX(), c.vx, 1e-3f) << c.what;
        EXPECT_NEAR(cameraRig.GetVelocityZ(), c.vz, 1e-3f) << c.what;
    }

    // Panning needs the pan bit in both masks, and no menu over the match.
    input.held = {A::kActionPanRight};
    // Three frames in turn, each missing one requirement: the pan bit in the Update mask, the pan
    // bit in the rig's own mask, and no menu being open. Each must leave the velocity at 0.
    Run(cameraRig, 1, {1, 1, 100}, CameraRig::kControlViewToggle);
    EXPECT_EQ(cameraRig.GetVelocityX(), 0.0f);
    cameraRig.SetControlMask(CameraRig::kControlViewToggle);
    Run(cameraRig, 1, {1, 1, 100});
    EXPECT_EQ(cameraRig.GetVelocityX(), 0.0f);
    cameraRig.SetControlMask(3);
    input.menuActive = true;
    Run(cameraRig, 1, {1, 1, 100});
    EXPECT_EQ(cameraRig.GetVelocityX(), 0.0f);
}

// Curves with zero width, zero depth or a negative width each get a fresh control. Over three
// frames that control must leave the rig still and print "does not pan" to stderr exactly once.
TEST_F(CameraFixture, ACurveWithoutWidthOrDepthDoesNotPanAndSaysSoOnce)
{
    input.held = {CameraControl::kActionPanRight};
    for (const CameraCurve curve : {CameraCurve{0, 1, 100}, CameraCurve{1, 0, 100}, CameraCurve{-1, 1, 100}})
    {
        CameraControl fresh(input);
        testing::internal::CaptureStderr();
        for (int frame = 0; frame < 3; ++frame)
        {
            fresh.Update(cameraRig, 3, curve);
            cameraRig.UpdateMotion();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(cameraRig.GetVelocityX(), 0.0f);
        EXPECT_NE(said.find("does not pan"), std::string::npos);
        EXPECT_EQ(said.find("does not pan"), said.rfind("does not pan")) << "reported once";
    }
}

// At 40 per second and 0.25 s per frame the rig gains 10 per frame. Velocities 10..100 over 10
// frames, then 11 frames at 100, then 90 down to 0 give (550 + 1100 + 450) x 0.25 = 525 in x.
TEST_F(CameraFixture, TheRigAcceleratesBoundedlyAndStopsOneTileInsideTheSceneBox)
{
    CameraRig slow(context, rig, 40.0f); // 10 per frame of 0.25 s
    input.held = {CameraControl::kActionPanRight};
    Run(slow, 1, {1, 1, 100});
    EXPECT_FLOAT_EQ(slow.GetVelocityX(), 10.0f);
    EXPECT_FLOAT_EQ(rig->GetTranslation().x, 2.5f);
    Run(slow, 20, {1, 1, 100});
    EXPECT_FLOAT_EQ(slow.GetVelocityX(), 100.0f);

    // Let go: the rig comes to rest at the same rate, without a jump.
    input.held.clear();
    Run(slow, 1, {1, 1, 100});
    EXPECT_FLOAT_EQ(slow.GetVelocityX(), 90.0f);
    Run(slow, 20, {1, 1, 100});
    EXPECT_EQ(slow.GetVelocityX(), 0.0f);
    EXPECT_FLOAT_EQ(rig->GetTranslation().x, 525.0f) << "an empty scene box holds nothing back";

    // The three cases run one after another on the same rig node, so each starts where the last
    // one stopped. In the 200 x 300 box the limits sit 23.3 in from each x edge and 27 in from
    // each z edge. In the box 30 wide, the lower x limit of 23.3 lies above the upper one of 6.7,
    // and 23.3 wins. In that box's 40 of depth the z limits are -13 and -27, and -13 wins.
    const struct
    {
        Aabb box;
        std::set<uint32_t> keys;
        Vector3 stop;
    } cases[] = {
        {Aabb({0, 0, -300}, {200, 10, 0}),
         {CameraControl::kActionPanRight, CameraControl::kActionPanBack},
         {176.7f, 0, -273}},
        {Aabb({0, 0, -300}, {200, 10, 0}),
         {CameraControl::kActionPanLeft, CameraControl::kActionPanForward},
         {23.3f, 0, -27}},
        // Narrower than two tiles: the lower limit wins.
        {Aabb({0, 0, -40}, {30, 10, 0}), {CameraControl::kActionPanLeft}, {23.3f, 0, -13}},
    };
    for (const auto& c : cases)
    {
        cameraRig.SetSceneBox(c.box);
        input.held = c.keys;
        Run(cameraRig, 40, {1, 1, 100});
        ExpectNear(rig->GetTranslation(), c.stop);
    }
}

// The first press sets camera follow to 1 and starts camera_out. The press stays in the pressed
// set, so the next Run presses again while the view is still moving and is ignored. Four updates
// of the view animation finish the clip, leaving the camera at its last key, y = 10.
TEST_F(CameraFixture, TheViewTogglesBetweenNearAndFarOnceEachAnimationEnds)
{
    input.pressed = {CameraControl::kActionToggleView};
    Run(cameraRig, 1, {1, 1, 100});
    EXPECT_EQ(match.GetCameraFollow(), 1u);
    ASSERT_TRUE(cameraRig.IsViewChanging());

    // Pressed again while the view moves: no change.
    Run(cameraRig, 1, {1, 1, 100});
    EXPECT_EQ(match.GetCameraFollow(), 1u);
    for (int frame = 0; frame < 4; ++frame)
        cameraRig.GetViewAnimation()->Update();
    EXPECT_FALSE(cameraRig.IsViewChanging());
    EXPECT_NEAR(camera->GetTranslation().y, 10.0f, 1e-3f) << "camera_out played";

    // Without the toggle bit nothing changes; with it the view comes back in.
    Run(cameraRig, 1, {1, 1, 100}, CameraRig::kControlPan);
    EXPECT_EQ(match.GetCameraFollow(), 1u);
    Run(cameraRig, 1, {1, 1, 100});
    EXPECT_EQ(match.GetCameraFollow(), 0u);
    for (int frame = 0; frame < 4; ++frame)
        cameraRig.GetViewAnimation()->Update();
    EXPECT_NEAR(camera->GetTranslation().y, 0.0f, 1e-3f) << "camera_in played";
}

// Intensity 0.5 scales the shake keys (2, 4, 6) to (1, 2, 3). A fade over 1 s loses 0.5 x 0.25 =
// 0.125 in one frame, leaving 0.375 and an offset of (0.75, 1.5, 2.25).
TEST_F(CameraFixture, ShakesScaleByIntensityAndFadeOut)
{
    cameraRig.StartShake(StringId("camshake_test"), false, 0.5f);
    ASSERT_TRUE(cameraRig.IsShaking());
    cameraRig.UpdateShake();
    ExpectNear(shake->GetTranslation(), Vector3{1, 2, 3});

    // Over one second from 0.5: a quarter gone after one frame.
    cameraRig.FadeOutShake(1.0f);
    cameraRig.UpdateShake();
    EXPECT_FLOAT_EQ(cameraRig.GetShakeIntensity(), 0.375f);
    ExpectNear(shake->GetTranslation(), Vector3{0.75f, 1.5f, 2.25f});

    // A fade of 0 ends the shake at the next update; the intensity stays.
    cameraRig.FadeOutShake(0.0f);
    cameraRig.UpdateShake();
    EXPECT_FALSE(cameraRig.IsShaking());
    EXPECT_FLOAT_EQ(cameraRig.GetShakeIntensity(), 0.375f);

    // A new shake starts afresh at its own intensity.
    cameraRig.StartShake(StringId("camshake_test"), true, 1.0f);
    cameraRig.UpdateShake();
    ExpectNear(shake->GetTranslation(), Vector3{2, 4, 6});
}

// The ground point is where the ray from point along forward meets y = 0. From (10, 20, 5) heading
// down at 45 degrees it drops 20 and moves 20 in z, reaching (10, 0, 25). A point already on the
// ground and a level forward both return the point unchanged.
TEST(CameraMovesTest, TheRigMovesToTheGroundPointInView)
{
    const float r = 0.70710678f;
    const struct
    {
        Vector3 point;
        Vector3 forward;
        Vector3 ground;
    } cases[] = {
        {{10, 20, 5}, {0, -r, r}, {10, 0, 25}},
        {{10, 0, 5}, {0, -r, r}, {10, 0, 5}},
        {{10, 20, 5}, {0, 0, 1}, {10, 20, 5}}, // a level axis never meets the ground
    };
    for (const auto& c : cases)
        ExpectNear(GroundPointInView(c.point, c.forward), c.ground);

    // The move keeps the start's height of 150 and takes x and z from the ground point of (10, 20,
    // 5), giving (10, 150, 25).
    const SharedPtr<GameEvent> event = MakeCameraMoveEvent({1, 150, 2}, {0, -r, r}, {10, 20, 5});
    ASSERT_EQ(event->GetEventType(), CameraMoveEvent::kType);
    const auto& move = static_cast<const CameraMoveEvent&>(*event);
    ExpectNear(move.GetFrom(), {1, 150, 2});
    ExpectNear(move.GetTo(), {10, 150, 25});
}
