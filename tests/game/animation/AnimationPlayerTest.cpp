/*
 * Checks AnimationPlayer and FindNodeByName against a scene that has two transform nodes named
 * "arm" under different parents. The fixture builds an animation named Swing from a byte payload.
 * It also supplies a fake game context whose fixed frame delta drives Update. The tests follow the
 * player's time through Play, Update, Advance, SetTime, Rewind and Rebind, and read the resulting
 * pose from the arm nodes. The last test checks the lookup order of FindNodeByName.
 */
#include <gtest/gtest.h>

#include "../../Drix/Scene/PayloadWriter.h"
#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Resources/ResourceGroup.h"
#include "Scene/Scene.h"
#include "Scene/SceneNodeProperties.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "tests/fakes/FakeGameContext.h"

namespace
{
class PlayerContext final : public FakeGameContext
{
public:
    const ResourceGroup* GetResourceGroup() const override { return group.Get(); }
    // Update advances by this delta times the player's speed. At speed 2 one Update moves time by
    // 0.5 s.
    float GetFrameDelta() const override { return frameDelta; }

    OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(1);
    float frameDelta = 0.25f;
};

// Animations over "arm": translation x 0 -> 10 over 1 s (3 frames at 2 per
// second), and visibility off from frame 1.
struct PlayerFixture : ::testing::Test
{
    // Node properties are registered and the animation manager is created before the animation
    // resource is built. The destructor destroys the manager again.
    PlayerFixture()
    {
        RegisterSceneNodeProperties();
        AnimationManager::Create();
        const uint64_t arm = StringId("arm").GetValue();
        PayloadWriter w;
        w.U32(0).U32(3).U32(2).U32(1);
        w.U64(arm).U64(StringId("Translation").GetValue()).U32(2).U32(0).U32(1).U32(4 + 36).U32(0);
        w.Floats({0, 0, 0, 5, 0, 0, 10, 0, 0});
        ByteReader reader(w.bytes.data(), w.bytes.size());
        AnimationResourceManager::Get()->CreateAnimation(1, 0, StringId("Swing").GetValue(), reader);
        // The "holder" arm is created first, so a walk from the root binds to it before the arm
        // under "other".
        SceneNode* holder = scene.GetRoot()->CreateChildOfKind(0, StringId("holder"));
        armNode = static_cast<TransformNode*>(holder->CreateChildOfKind(0, StringId("arm")));
        SceneNode* other = scene.GetRoot()->CreateChildOfKind(0, StringId("other"));
        otherArm = static_cast<TransformNode*>(other->CreateChildOfKind(0, StringId("arm")));
    }
    ~PlayerFixture() override { AnimationManager::Destroy(); }

    PlayerContext context;
    Scene scene{StringId("s"), nullptr, nullptr};
    TransformNode* armNode = nullptr;
    TransformNode* otherArm = nullptr;
};
} // namespace

TEST_F(PlayerFixture, PlaysOnlyAfterPlayAndFinishesAtItsLength)
{
    AnimationPlayer player(context, scene.GetRoot(), StringId("Swing"), 2.0f, 1.0f, false);
    // One track, bound on the first "arm" of the walk.
    EXPECT_EQ(player.GetController().GetBindingCount(), 1u);
    player.Update();
    EXPECT_EQ(player.GetTime(), 0.0f);

    player.Play();
    player.Update(); // 0.25 s at speed 2
    EXPECT_FLOAT_EQ(player.GetTime(), 0.5f);
    EXPECT_NEAR(armNode->GetTranslation().x, 5.0f, 1e-4f);
    EXPECT_FALSE(player.IsFinished());
    // Advance is also scaled by speed. 0.5 + 0.24 × 2 = 0.98 is still short of the 1 s length, and
    // a further 0.01 × 2 brings time to 1.0, which finishes the animation.
    player.Advance(0.24f);
    EXPECT_FALSE(player.IsFinished());
    player.Advance(0.01f);
    EXPECT_TRUE(player.IsFinished());

    // Rewind returns the time to 0 and applies the pose at time 0 again.
    player.Rewind();
    EXPECT_EQ(player.GetTime(), 0.0f);
    EXPECT_NEAR(armNode->GetTranslation().x, 0.0f, 1e-4f);

    AnimationPlayer looping(context, scene.GetRoot(), StringId("Swing"), 1.0f, 1.0f, true);
    // A looping player never reports finished, even past its length.
    looping.SetTime(100.0f);
    EXPECT_FALSE(looping.IsFinished());
}

TEST_F(PlayerFixture, RebindKeepsTimeAndSpeed)
{
    AnimationPlayer player(context, FindNodeByName(scene.GetRoot(), StringId("holder")), StringId("Swing"),
                           1.0f, 1.0f, false);
    player.Play();
    player.SetSpeed(0.5f);
    // At speed 0.5, one second of Advance moves time to 0.5.
    player.Advance(1.0f); // time 0.5
    player.Rebind(FindNodeByName(scene.GetRoot(), StringId("other")));
    EXPECT_FLOAT_EQ(player.GetTime(), 0.5f);
    player.Advance(0.5f); // time 0.75 on the new node
    // After Rebind only the arm under "other" is driven. At time 0.75 its x is 7.5, while the
    // first arm keeps the x of 5 it had at time 0.5.
    EXPECT_NEAR(otherArm->GetTranslation().x, 7.5f, 1e-4f);
    EXPECT_NEAR(armNode->GetTranslation().x, 5.0f, 1e-4f);
}

TEST_F(PlayerFixture, MissingAnimationBindsNothing)
{
    AnimationPlayer player(context, scene.GetRoot(), StringId("NoSuchAnimation"), 1.0f, 1.0f, false);
    player.Play();
    player.Update();
    player.SetTime(3.0f);
    // With no animation found the length is 0, so SetTime(3) leaves the time at 0. The player
    // counts as finished unless it loops.
    EXPECT_EQ(player.GetLength(), 0.0f);
    EXPECT_EQ(player.GetTime(), 0.0f);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_EQ(player.GetController().GetBindingCount(), 0u);
    AnimationPlayer looping(context, scene.GetRoot(), StringId("NoSuchAnimation"), 1.0f, 1.0f, true);
    EXPECT_FALSE(looping.IsFinished());
}

TEST(FindNodeByName, FindsTransformChildrenFirstThenSearchesDepthFirst)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    SceneNode* root = scene.GetRoot();
    SceneNode* model = root->CreateChildOfKind(1, StringId("m"));
    SceneNode* deep = model->CreateChildOfKind(0, StringId("target"));
    // Kind-1 children are skipped as matches, but their subtrees are still searched: the kind-0
    // "target" under model m is found.
    root->CreateChildOfKind(1, StringId("target")); // a model: never found
    EXPECT_EQ(FindNodeByName(root, StringId("target")), deep);
    // Once a kind-0 "target" hangs directly under the root, it wins over the deeper match.
    SceneNode* direct = root->CreateChildOfKind(0, StringId("target"));
    EXPECT_EQ(FindNodeByName(root, StringId("target")), direct);
    EXPECT_EQ(FindNodeByName(root, StringId("none")), nullptr);
}
