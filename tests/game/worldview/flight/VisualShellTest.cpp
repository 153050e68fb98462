/*
 * Exercises VisualShell, which copies the shell model under the tile container when it is built.
 * After Launch, each Update moves the shell along a parabola from the source to the landing point
 * by the context's frame delta. Near the end it plays a scream and on landing an impact sound,
 * then removes its own node and stops its trail. A shell whose ends share a horizontal position is
 * refused by CanFly and does nothing. While the world reports both bird keys held, each Update
 * asks the world to test for birds.
 */
#include <gtest/gtest.h>

#include "FlightFixture.h"
#include "Scene/ParticleSystemNode.h"
#include "game/worldview/flight/VisualShell.h"

#include <cmath>

namespace
{
struct ShellFixture : ::testing::Test, FlightFixture
{
    // Tiles sit at height 0 under the given ends, and the trail names the same effect twice. One
    // test passes an unknown name to get a trail with no effect.
    ShellSetup Setup(const Vector3& from, const Vector3& to, const char* trail = "Canon_Trail_Kangaroo")
    {
        ShellSetup setup;
        setup.parent = container;
        setup.model = model;
        setup.spawnBegin = from;
        setup.spawnEnd = from + Vector3{2.0f, 0.5f, 0.0f};
        setup.sourceTile = {from.x, 0.0f, from.z};
        setup.targetTile = {to.x, 0.0f, to.z};
        setup.landing = to;
        setup.trail = {StringId(trail), StringId(trail)};
        return setup;
    }

    // Counted by name, because every shell copies the same model and so all shell nodes share
    // shell_TRANSFORM.
    int ShellNodes() const
    {
        int count = 0;
        for (SceneNode* child : container->GetChildNodes())
            count += child->GetName() == StringId("shell_TRANSFORM") ? 1 : 0;
        return count;
    }

    // Counts the plays of one sound in the recording, to catch sounds repeated after landing.
    int Played(const char* name) const
    {
        int count = 0;
        for (uint64_t played : audio.PlayedNames())
            count += played == StringId(name).GetValue() ? 1 : 0;
        return count;
    }

    TransformNode* model = MakeModel("shell_TRANSFORM", "shell_mesh");
};
} // namespace

TEST_F(ShellFixture, EqualHeightsFlyOnTheTimingOfTheApexSpeedAndAccelerations)
{
    const Vector3 target{46.6f, 0.0f, 0.0f};
    VisualShell shell(context, Setup({0, 0, 0}, target), services);
    EXPECT_NEAR(shell.GetApexFraction(), 0.5f, 1e-5f);
    EXPECT_NEAR(shell.GetAscentTime(), 1.0381f, 1e-3f);
    EXPECT_NEAR(shell.GetDescentTime(), 1.0381f, 1e-3f);
    EXPECT_EQ(ShellNodes(), 1);
    shell.Update(); // not launched: nothing moves
    EXPECT_EQ(static_cast<TransformNode*>(shell.GetNode())->GetTranslation().x, 0.0f);

    shell.Launch();
    int screamFrame = 0;
    int frame = 0;
    float highest = 0.0f;
    // The 100-frame cap keeps a shell that never finishes from hanging the test.
    while (!shell.IsFinished() && frame < 100)
    {
        ++frame;
        shell.Update();
        highest = std::fmax(highest, shell.GetPosition().y);
        if (screamFrame == 0 && Played("cannonball_scream") == 1)
            screamFrame = frame;
    }
    // 2.076 s in frames of 0.1 s; the scream once 0.84 s or less remain (1.3 s).
    EXPECT_EQ(frame, 21);
    // After 12 frames, 1.2 s have passed and 0.876 s remain, which is above 0.84. After 13 frames
    // only 0.776 s remain, so the scream starts in frame 13.
    EXPECT_EQ(screamFrame, 13);
    EXPECT_NEAR(highest, 40.0f, 0.5f);
    EXPECT_FALSE(audio.moves3D.empty());

    const Vector3 landed = shell.GetPosition();
    // Exact equality: landing sets the position to the target itself, not to the last step along
    // the path.
    EXPECT_EQ(landed.x, target.x);
    EXPECT_EQ(landed.y, target.y);
    EXPECT_EQ(landed.z, target.z);
    EXPECT_EQ(ShellNodes(), 0);
    EXPECT_EQ(shell.GetNode(), nullptr);
    EXPECT_TRUE(particles->Last()->stopped);
    EXPECT_EQ(Played("cannon_impacts"), 1);

    // Updates after landing must play nothing again, which the unchanged counts below check.
    for (int i = 0; i < 3; ++i)
        shell.Update();
    EXPECT_EQ(Played("cannon_impacts"), 1);
    EXPECT_EQ(Played("cannonball_scream"), 1);
}

TEST_F(ShellFixture, BarrelPointsUpAlongThePathAndFlightGoesFromSourceToTarget)
{
    const Vector3 ends[][2] = {
        {{0, 0, 0}, {46.6f, 12, -27}},    // source lower
        {{0, 18, 0}, {-23.3f, 0, 13.5f}}, // source higher: the path runs backwards
        {{5, 6, 5}, {28.3f, 6, 5}},
    };
    for (const auto& end : ends)
    {
        VisualShell shell(context, Setup(end[0], end[1]), services);
        EXPECT_LE(shell.GetBarrelAngle(), 0.0f);
        EXPECT_LT(shell.GetBarrelAngle(), -0.5f); // a high arc starts steeply
        shell.Launch();
        // A 0.01 s step keeps the first move short, so it can be compared with the source. The
        // delta also stays set for the later ends.
        context.frameDelta = 0.01f;
        shell.Update();
        const Vector3 first = shell.GetPosition();
        // The first step leaves the source towards the target.
        EXPECT_LT(std::fabs(first.x - end[0].x), 1.0f);
        EXPECT_GT(first.y, end[0].y);
        while (!shell.IsFinished())
            shell.Update();
        // Only x is compared, and exactly, whichever direction the path was built in.
        EXPECT_EQ(shell.GetPosition().x, end[1].x);
    }
}

TEST_F(ShellFixture, TargetAtTheSourcesHorizontalPositionIsRefused)
{
    const ShellSetup setup = Setup({4, 0, 4}, {4, 12, 4});
    EXPECT_FALSE(VisualShell::CanFly(setup));
    // Built even though refused: it must be finished at once and create no node, sound or trail.
    VisualShell shell(context, setup, services);
    EXPECT_TRUE(shell.IsFinished());
    shell.Launch();
    shell.Update();
    EXPECT_EQ(ShellNodes(), 0);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(particles->instances.empty());
}

TEST_F(ShellFixture, TwoShellsInFlightEachRemoveOnlyTheirOwnNodeAndSkipTrailsThatAreGone)
{
    // Both nodes share one name. The second shell's trail has no effect: its node removes itself at the
    // first scene update and the shell must not touch it afterwards.
    // The later shell lands first: a search by name would find the other's.
    VisualShell far(context, Setup({0, 0, 0}, {93.2f, 20, 0}, "Unknown"), services);
    VisualShell near(context, Setup({0, 0, 0}, {23.3f, 0, 0}), services);
    near.Launch();
    EXPECT_EQ(ShellNodes(), 2);
    SceneNode* farNode = far.GetNode();
    for (int frame = 0; !near.IsFinished(); ++frame)
    {
        if (frame == 5)
            far.Launch(); // a flight takes the same time whatever its length

        near.Update();
        far.Update();
        // Scene updates let the unknown trail's node remove itself, and the shells must leave it
        // alone afterwards.
        scene.Update();
    }
    EXPECT_EQ(ShellNodes(), 1);
    // The survivor is the far shell's own node, checked by pointer since both nodes carry one
    // name.
    EXPECT_EQ(container->GetChildNodes()[0], farNode);
    while (!far.IsFinished())
    {
        far.Update();
        scene.Update();
    }
    EXPECT_EQ(ShellNodes(), 0);
    EXPECT_EQ(Played("cannon_impacts"), 2);
}

TEST_F(ShellFixture, BirdsAreTestedOnlyWhileBothKeysAreHeld)
{
    VisualShell shell(context, Setup({0, 0, 0}, {46.6f, 0, 0}), services);
    shell.Launch();
    shell.Update();
    EXPECT_EQ(world.birdTests, 0);
    // Holding the keys makes the next Update call HitBirdsInBox exactly once.
    world.keysHeld = true;
    shell.Update();
    EXPECT_EQ(world.birdTests, 1);
}
