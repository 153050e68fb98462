/*
 * Drives Birds and FallingLeaves frame by frame against a small scene and a fake board. Birds
 * reads paired bird_begin_N and bird_end_N locators from a root with CollectPaths. Each Update
 * then spawns copies of the given model that fly those paths, and Hit disposes of a struck bird
 * once. FallingLeaves walks the board's tiles and trees, keeps a timer in each LeafTree and asks
 * the board to play the effect. Both draw from the fixture's ViewRandom, and the last test checks
 * that this never touches the process-wide generator.
 */
#include <gtest/gtest.h>

#include "Core/Random.h"
#include "FlightFixture.h"
#include "Scene/ModelNode.h"
#include "game/worldview/ViewRandom.h"
#include "game/worldview/flight/Birds.h"
#include "game/worldview/flight/FallingLeaves.h"

#include "platform/os/CrtRandom.h"

#include <vector>

namespace
{
struct BirdsFixture : ::testing::Test, FlightFixture
{
    BirdsFixture()
    {
        model = MakeModel("bird_model", "bird_TRANSFORM");
        // Gives the model's first child a wing node with a kind-1 mesh under it. A spawned bird
        // then has a node Hit can strike, and a model node whose visibility the hit test reads.
        model->GetChildNodes()[0]
            ->CreateChildOfKind(0, StringId("wing"))
            ->CreateChildOfKind(1, StringId("mesh"));
    }

    TransformNode* Locator(const char* name, const Vector3& at)
    {
        // Locators go straight under the scene root, which is the root every test hands to
        // CollectPaths and Update.
        auto* node = static_cast<TransformNode*>(scene.GetRoot()->CreateChildOfKind(0, StringId(name)));
        node->SetTranslation(at);
        return node;
    }

    TransformNode* model = nullptr;
    // A fixed seed keeps spawning the same on every run, so the counted bounds below hold.
    ViewRandom random{7};
    BirdTuning tuning{1.0f, 1.0f, 10.0f, 10.0f};
};

// Two tiles with one tree each. Tile 1 is owned and so never drops. Each played effect is logged
// by tile index so the tests can see which tile dropped.
class FakeLeafBoard final : public LeafBoard
{
public:
    uint32_t GetTileCount() const override { return 2; }
    bool DropsLeaves(uint32_t tile) const override { return !owned[tile]; }
    uint32_t GetTreeCount(uint32_t) const override { return 1; }
    LeafTree& GetTree(uint32_t tile, uint32_t) override { return trees[tile]; }
    void PlayLeavesEffect(uint32_t tile, uint32_t) override { drops.push_back(tile); }

    bool owned[2] = {false, true};
    // The board owns the trees, so the timers FallingLeaves keeps in them can be read back after
    // Update.
    LeafTree trees[2];
    std::vector<uint32_t> drops;
};
} // namespace

TEST_F(BirdsFixture, IncompletePairIsSkippedAndBothCompletePathsAreFlown)
{
    Locator("bird_begin_0", {0, 30, 0});
    Locator("bird_end_0", {100, 30, 0});
    Locator("bird_end_1", {0, 0, 0});
    Locator("bird_begin_2", {0, 40, 50});
    Locator("bird_end_2", {100, 40, 50});
    Locator("bird_begin_4", {0, 0, 0}); // after the gap at 3: never reached
    Locator("bird_end_4", {1, 0, 0});
    Birds birds(context, services, random);
    birds.CollectPaths(scene.GetRoot());
    // Index 1 lacks its begin and is skipped, and index 3 has neither locator and ends the scan,
    // so only paths 0 and 2 count.
    EXPECT_EQ(birds.GetPathCount(), 2u);

    bool used[2] = {false, false};
    // 60 frames of 0.5 s give 30 s, three times a bird's 10 s life, so spawning and removal have
    // settled by the time of the count below.
    for (int frame = 0; frame < 60; ++frame)
    {
        birds.Update(0.5f, scene.GetRoot(), model, tuning);
        for (uint32_t i = 0; i < birds.GetFlyingCount(); ++i)
        {
            const float z = static_cast<TransformNode*>(birds.GetBirdNode(i))->GetTranslation().z;
            // Path 0 lies at z 0 and path 2 at z 50, so a z above 25 tells which path a bird is
            // on.
            used[z > 25.0f ? 1 : 0] = true;
        }
    }
    EXPECT_TRUE(used[0] && used[1]);
    // A 100-unit path at 10 per second: a bird every second lives 10 s.
    EXPECT_LE(birds.GetFlyingCount(), 11u);
    EXPECT_GE(birds.GetFlyingCount(), 9u);
}

TEST_F(BirdsFixture, NoBirdWithoutACompletePathALengthOrASpeed)
{
    struct Case
    {
        bool path;
        Vector3 end;
        float speed;
    };
    // The cases are: no locators at all; a path whose end sits on its begin at the origin, so it
    // has no length; and a sound path flown at speed zero.
    const Case cases[] = {{false, {100, 0, 0}, 10.0f}, {true, {0, 0, 0}, 10.0f}, {true, {100, 0, 0}, 0.0f}};
    for (const Case& c : cases)
    {
        // A fresh level per case keeps one case's locators out of the next.
        Scene level(StringId("level"), nullptr, nullptr);
        if (c.path)
        {
            level.GetRoot()->CreateChildOfKind(0, StringId("bird_begin_0"));
            static_cast<TransformNode*>(level.GetRoot()->CreateChildOfKind(0, StringId("bird_end_0")))
                ->SetTranslation(c.end);
        }
        Birds birds(context, services, random);
        birds.CollectPaths(level.GetRoot());
        const BirdTuning still{1.0f, 1.0f, c.speed, c.speed};
        for (int frame = 0; frame < 10; ++frame)
            birds.Update(0.5f, level.GetRoot(), model, still);
        EXPECT_EQ(birds.GetFlyingCount(), 0u);
        // The root still holds only the locators, so no bird node remains under it.
        EXPECT_EQ(level.GetRoot()->GetChildNodes().Size(), c.path ? 2u : 0u);
    }
}

TEST_F(BirdsFixture, ABirdHitTwiceExplodesOnce)
{
    Locator("bird_begin_0", {0, 30, 0});
    Locator("bird_end_0", {100, 30, 0});
    Birds birds(context, services, random);
    birds.CollectPaths(scene.GetRoot());
    // The loop stops at the first bird, so exactly one is in flight when it is struck.
    for (int frame = 0; frame < 3 && birds.GetFlyingCount() == 0; ++frame)
        birds.Update(0.6f, scene.GetRoot(), model, tuning);
    ASSERT_EQ(birds.GetFlyingCount(), 1u);
    // The bird's first child is the copy of bird_TRANSFORM, whose first child is the wing added in
    // the constructor.
    SceneNode* wing = birds.GetBirdNode(0)->GetChildNodes()[0]->GetChildNodes()[0];

    EXPECT_TRUE(birds.Hit(wing, true));
    EXPECT_FALSE(static_cast<ModelNode*>(wing->GetModelNodes()[0])->IsVisible());
    // A second hit on the same bird is refused and adds no sound or effect, as the recorded lists
    // below show.
    EXPECT_FALSE(birds.Hit(wing, true));
    EXPECT_EQ(audio.PlayedNames(), (std::vector<uint64_t>{StringId("easter_egg_bird_dying").GetValue(),
                                                          StringId("easter_egg_bird_explosion").GetValue(),
                                                          StringId("easter_egg_bird_bonus").GetValue(),
                                                          StringId("easter_egg_bird_laser").GetValue()}));
    EXPECT_EQ(particles->instances.size(), 1u);
}

TEST(FallingLeaves, OwnedTilesNeverDropAndATimerInsideTheGapWaitsANewInterval)
{
    ViewRandom random(3);
    FallingLeaves leaves(random);
    FakeLeafBoard board;
    const LeafTuning tuning{2.0f, 2.0f, 100.0f}; // the gap is never reached
    for (int frame = 0; frame < 100; ++frame)
        leaves.Update(0.1f, board, tuning);
    EXPECT_TRUE(board.drops.empty());
    // The free tile's timer fired and was reset to a whole interval.
    EXPECT_EQ(board.trees[0].next, 2.0f);
    EXPECT_LT(board.trees[0].elapsed, 2.0f + 1e-3f);
    EXPECT_EQ(board.trees[1].next, -1.0f); // owned: never drawn

    const LeafTuning open{2.0f, 2.0f, 1.0f};
    for (int frame = 0; frame < 100; ++frame)
        leaves.Update(0.1f, board, open);
    // Every logged drop is tile 0: opening the gap still leaves the owned tile silent.
    EXPECT_EQ(board.drops, (std::vector<uint32_t>(board.drops.size(), 0u)));
    EXPECT_GE(board.drops.size(), 4u);
}

TEST_F(BirdsFixture, AMinuteOfBirdsAndLeavesLeavesTheProcessWideGeneratorAlone)
{
    Locator("bird_begin_0", {0, 30, 0});
    Locator("bird_end_0", {100, 30, 0});
    Birds birds(context, services, random);
    birds.CollectPaths(scene.GetRoot());
    FallingLeaves leaves(random);
    FakeLeafBoard board;
    const BirdTuning varied{0.5f, 3.0f, 5.0f, 20.0f};
    // Seeding here and again below makes both RandomInt calls follow the same seed, so they match
    // only if nothing in the loop drew from the process-wide generator.
    Platform::SeedRand(1234);
    for (int frame = 0; frame < 600; ++frame)
    {
        birds.Update(0.1f, scene.GetRoot(), model, varied);
        leaves.Update(0.1f, board, LeafTuning{1.0f, 4.0f, 0.5f});
        scene.Update();
    }
    const int after = RandomInt(0, 32767);
    Platform::SeedRand(1234);
    EXPECT_EQ(after, RandomInt(0, 32767));
    // Leaves must have dropped, so the leaf timers really ran and the check above is not an empty
    // one.
    EXPECT_FALSE(board.drops.empty());
}
