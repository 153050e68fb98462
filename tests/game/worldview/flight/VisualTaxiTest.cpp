/*
 * Exercises VisualTaxi, which copies a taxi model under the tile container. After Start it flies
 * the taxi towards the source flight point and plays the faction's pickup animation there. It then
 * flies on through transit to the target and away, until the taxi removes its node. Each update
 * advances by the context's frame delta and reports pickup and drop-off once each to a weakly held
 * listener. It also keeps faction-dependent trails alive and applies emissive materials from the
 * world's light phase. The fixture registers a pickup animation in a fresh AnimationManager and
 * builds the model that animation drives.
 */
#include <gtest/gtest.h>

#include "../../../Drix/Scene/PayloadWriter.h"
#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "FlightFixture.h"
#include "game/worldview/flight/VisualTaxi.h"

#include <cmath>

namespace
{
// Counts the callbacks so the tests can require exactly one of each per landing.
class CountingListener final : public TaxiListener
{
public:
    void OnTaxiPickup() override { ++pickups; }
    void OnTaxiDropOff() override { ++dropOffs; }
    int pickups = 0;
    int dropOffs = 0;
};

float Distance(const Vector3& a, const Vector3& b)
{
    const Vector3 d = a - b;
    return std::sqrt(Dot(d, d));
}

// A taxi model whose "taxi_ANIM" child the pickup animation lowers by 10
// over 1 s, with four trail spawn locators below it; flight points 93.2
// apart at height 20, speed 50 and frames of 0.1 s.
struct TaxiFixture : ::testing::Test, FlightFixture
{
    TaxiFixture()
    {
        // The manager must exist before the animation is registered. The destructor tears it down,
        // so each test starts empty.
        AnimationManager::Create();
        PayloadWriter w;
        w.U32(0).U32(3).U32(2).U32(1);
        w.U64(StringId("taxi_ANIM").GetValue()).U64(StringId("Translation").GetValue());
        w.U32(2).U32(0).U32(1).U32(4 + 36).U32(0);
        w.Floats({0, 0, 0, 0, -5, 0, 0, -10, 0});
        // The written bytes are read back as the animation registered under the kangaroo pickup
        // name, which matches faction 0, the default in Setup.
        ByteReader reader(w.bytes.data(), w.bytes.size());
        AnimationResourceManager::Get()->CreateAnimation(
            1, 0, StringId("kangaroo_taxi_pickup_anim").GetValue(), reader);
        model = MakeModel("taxi_TRANSFORM", "taxi_ANIM");
        SceneNode* anim = model->GetChildNodes()[0];
        // Four spawn locators sit under the animated node; the trail test never expects more than
        // four live trails.
        for (const char* spawn : {"particle_SPAWN1", "particle_SPAWN2", "particle_SPAWN3", "particle_SPAWN4"})
            anim->CreateChildOfKind(0, StringId(spawn));
        // The fixture owns the listener, and taxis get only a WeakPtr to it.
        listener = SharedPtr<CountingListener>(new CountingListener());
    }
    ~TaxiFixture() override { AnimationManager::Destroy(); }

    TaxiSetup Setup(uint32_t faction = 0) const
    {
        TaxiSetup setup;
        setup.parent = container;
        setup.model = model;
        setup.sourceFlightPoint = {0, 20, 0};
        // Both flight points share height 20 and differ only in x, so the offset between tiles is
        // nonzero and the flight is accepted.
        setup.targetFlightPoint = {93.2f, 20, 0};
        setup.sourceTile = {0, 0, 0};
        setup.targetTile = {93.2f, 0, 0};
        setup.speed = 50.0f;
        setup.faction = faction;
        setup.trail = {StringId("Taxi_Trail"), StringId("Taxi_Trail")};
        return setup;
    }

    OwnerPtr<VisualTaxi> Make(uint32_t faction = 0)
    {
        return OwnerPtr<VisualTaxi>(
            new VisualTaxi(context, Setup(faction), services, WeakPtr<TaxiListener>(listener)));
    }

    // Counted by name, because every taxi copies the same model.
    int TaxiNodes() const
    {
        int count = 0;
        for (SceneNode* child : container->GetChildNodes())
            count += child->GetName() == StringId("taxi_TRANSFORM") ? 1 : 0;
        return count;
    }

    TransformNode* model = nullptr;
    SharedPtr<CountingListener> listener;
};
} // namespace

TEST_F(TaxiFixture, PassesEveryPhaseCallingEachCallbackOnceAndVanishesAt350)
{
    OwnerPtr<VisualTaxi> taxi = Make();
    taxi->Start();
    // Start places the taxi 100 back along the flight direction from the source flight point,
    // which sits at local x 0.
    EXPECT_FLOAT_EQ(taxi->GetLocalPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(taxi->GetApproachVelocity().x, 50.0f);

    TaxiPhase last = taxi->GetPhase();
    int frame = 0;
    int pickupFrame = 0;
    // The frame cap keeps a taxi that never finishes from hanging the test.
    while (!taxi->IsFinished() && frame < 1000)
    {
        const Vector3 before = taxi->GetLocalPosition();
        const TaxiPhase phase = taxi->GetPhase();
        const int pickups = listener->pickups;
        ++frame;
        taxi->Update();
        if (listener->pickups != pickups)
        {
            pickupFrame = frame;
            // Called in the frame that passes half the animation.
            EXPECT_GE(taxi->GetPickupAnimationTime(), 0.5f);
            EXPECT_LT(taxi->GetPickupAnimationTime() - 0.1f, 0.5f);
        }
        if (phase == TaxiPhase::Approach && taxi->GetPhase() == TaxiPhase::Pickup)
        {
            // Arrives when 23 or less remain, placed exactly 23 before the flight point.
            EXPECT_EQ(frame, 16);
            EXPECT_FLOAT_EQ(taxi->GetLocalPosition().x, -23.0f);
            EXPECT_NEAR(taxi->GetPickupAnimationTime(), 0.04f, 1e-5f);
        }
        if (phase == TaxiPhase::Pickup && taxi->GetPhase() == TaxiPhase::Transit)
        {
            // Lowered by 10 where the animation ended, then 0.04 s of flight.
            const Vector3 landed{-23.0f, 10.0f, 0.0f};
            EXPECT_NEAR(Distance(taxi->GetLocalPosition(), landed), 2.0f, 1e-3f);
            EXPECT_GT(taxi->GetLocalPosition().y, 10.0f);
        }
        if (taxi->GetPhase() == TaxiPhase::Finished)
        {
            // Deleted in the first update that starts 350 or more away.
            EXPECT_GE(Distance(before, {93.2f, 20, 0}), 350.0f);
            // The previous frame started under 350 away and moves at most 50 × 0.1 = 5, so this
            // one starts below 355.
            EXPECT_LT(Distance(before, {93.2f, 20, 0}), 355.0f);
        }
        // Phases only move forward, in the order of the enum's values.
        EXPECT_GE(static_cast<uint32_t>(taxi->GetPhase()), static_cast<uint32_t>(last));
        last = taxi->GetPhase();
    }
    // The animation time is 0.04 at arrival in frame 16 and gains 0.1 per frame. It therefore goes
    // from 0.44 to 0.54 and passes 0.5 in frame 21.
    EXPECT_EQ(pickupFrame, 21);
    EXPECT_EQ(last, TaxiPhase::Finished);
    EXPECT_EQ(listener->pickups, 1);
    EXPECT_EQ(listener->dropOffs, 1);
    EXPECT_EQ(TaxiNodes(), 0);
    // Every trail created during the flight has been stopped.
    for (ParticleSystemInstance* trail : particles->instances)
        EXPECT_TRUE(static_cast<FakeParticleInstance*>(trail)->stopped);
    taxi->Update(); // finished: nothing left to touch
}

// The listener moves the soldiers on the board, so each landing tells it
// exactly once whatever the frames: a long frame (a hitch, a faster match
// clock) can land the airship with its animation already past the middle.
TEST_F(TaxiFixture, EachLandingTellsTheListenerOnceWhateverTheFrameLength)
{
    // Deltas run from 0.1 s up to 4 s, longer than the 1 s animation, so a landing can complete
    // inside a single update.
    for (const float delta : {0.1f, 0.45f, 0.6f, 0.9f, 1.0f, 2.5f, 4.0f})
    {
        listener->pickups = 0;
        listener->dropOffs = 0;
        context.frameDelta = delta;
        OwnerPtr<VisualTaxi> taxi = Make();
        taxi->Start();
        // 1000 frames is ample even at 0.1 s; finishing is asserted after the loop rather than in
        // its condition.
        for (int frame = 0; frame < 1000 && !taxi->IsFinished(); ++frame)
            taxi->Update();
        EXPECT_TRUE(taxi->IsFinished()) << delta;
        EXPECT_EQ(listener->pickups, 1) << delta;
        EXPECT_EQ(listener->dropOffs, 1) << delta;
    }
}

TEST_F(TaxiFixture, TrailsPerFactionFromTheSecondUpdate)
{
    // Live trails for factions 0 to 4 after the second update; faction 4 gets none.
    const uint32_t expected[] = {4, 3, 3, 2, 0};
    for (uint32_t faction = 0; faction < 5; ++faction)
    {
        OwnerPtr<VisualTaxi> taxi = Make(faction);
        taxi->Start();
        taxi->Update();
        // The first update after Start shows no live trail for any faction.
        EXPECT_EQ(taxi->GetLiveTrailCount(), 0u);
        taxi->Update();
        EXPECT_EQ(taxi->GetLiveTrailCount(), expected[faction]) << faction;
    }
}

TEST_F(TaxiFixture, StandingClockChangesNothingAndLightsSwitchOncePerPhaseChange)
{
    OwnerPtr<VisualTaxi> taxi = Make();
    taxi->Start();
    world.lightPhase = 2;
    // With a zero delta, two updates must neither move the taxi, nor switch a material, nor start
    // a trail.
    context.frameDelta = 0.0f;
    taxi->Update();
    taxi->Update();
    EXPECT_FLOAT_EQ(taxi->GetLocalPosition().x, -100.0f);
    EXPECT_TRUE(world.materials.empty());
    EXPECT_EQ(taxi->GetLiveTrailCount(), 0u);

    context.frameDelta = 0.1f;
    const uint32_t phases[] = {2, 1, 0, 4, 3, 0, 1};
    // Each update reads the world's light phase. The seven values below must produce only the
    // three switches listed, named for faction 0's kangaroo taxi.
    for (uint32_t phase : phases)
    {
        world.lightPhase = phase;
        taxi->Update();
    }
    const std::vector<StringId> switched = {StringId("kangaroo_taxi_emissive_on"),
                                            StringId("kangaroo_taxi_emissive_off"),
                                            StringId("kangaroo_taxi_emissive_on")};
    EXPECT_EQ(world.materials, switched);
}

TEST_F(TaxiFixture, TargetAtTheSourcesHorizontalPositionIsRefused)
{
    TaxiSetup setup = Setup();
    // The same flight point and tile make the horizontal offset zero, which CanFly rejects.
    setup.targetFlightPoint = setup.sourceFlightPoint;
    setup.targetTile = setup.sourceTile;
    EXPECT_FALSE(VisualTaxi::CanFly(setup));
    VisualTaxi taxi(context, setup, services, WeakPtr<TaxiListener>(listener));
    taxi.Start();
    taxi.Update();
    EXPECT_TRUE(taxi.IsFinished());
    // Start and Update on a refused taxi leave no node in the container.
    EXPECT_EQ(TaxiNodes(), 0);
}

TEST_F(TaxiFixture, TwoTaxisInFlightEachRemoveOnlyTheirOwnNode)
{
    // The later taxi lands first: a search by name would find the other's.
    OwnerPtr<VisualTaxi> late = Make();
    // The late taxi was built first, so its node was created before the early one's.
    OwnerPtr<VisualTaxi> early = Make();
    early->Start();
    SceneNode* lateNode = late->GetNode();
    for (int frame = 0; !early->IsFinished(); ++frame)
    {
        // Started ten frames later and updated only from then on, so it lands after the early
        // taxi.
        if (frame == 10)
            late->Start();
        early->Update();
        if (frame >= 10)
            late->Update();
        scene.Update();
        // Trails whose effect ended remove themselves; the taxis skip them.
        if (frame == 30)
        {
            // Marking every fake trail inactive lets the next scene update remove the trail nodes
            // while the taxis are still flying.
            for (ParticleSystemInstance* trail : particles->instances)
                static_cast<FakeParticleInstance*>(trail)->active = false;
        }
    }
    EXPECT_EQ(TaxiNodes(), 1);
    // Checked by pointer: the survivor must be the late taxi's own node.
    EXPECT_EQ(container->GetChildNodes()[0], lateNode);
    while (!late->IsFinished())
    {
        late->Update();
        scene.Update();
    }
    EXPECT_EQ(TaxiNodes(), 0);
    // Both taxis share the listener, so each picked up and dropped off once.
    EXPECT_EQ(listener->pickups, 2);
    EXPECT_EQ(listener->dropOffs, 2);
}

// The heading turns the model's -x, its nose, onto the direction from the
// source tile to the target tile, whichever quadrant that lies in.
TEST_F(TaxiFixture, HeadingTurnsTheNoseOntoTheDirectionOfFlight)
{
    const Vector3 directions[] = {{1, 0, 0},  {0, 0, 1},        {-1, 0, 0},
                                  {0, 0, -1}, {0.6f, 0, -0.8f}, {-0.8f, 0, 0.6f}};
    for (const Vector3& direction : directions)
    {
        TaxiSetup setup = Setup();
        // Tile and flight point move together, which keeps the flight level and its horizontal
        // offset nonzero.
        setup.targetTile = setup.sourceTile + direction * 50.0f;
        setup.targetFlightPoint = setup.sourceFlightPoint + direction * 50.0f;
        VisualTaxi taxi(context, setup, services, WeakPtr<TaxiListener>(listener));
        const auto* node = static_cast<const TransformNode*>(taxi.GetNode());
        // The constructor already creates and orients the node before Start is called.
        ASSERT_NE(node, nullptr);
        // Only the rotation is applied to the nose vector, and within 1e-5 it must equal the unit
        // direction, diagonals included.
        const Vector3 nose = node->GetRotation().ToMatrix().TransformPoint({-1, 0, 0});
        EXPECT_NEAR(Distance(nose, direction), 0.0f, 1e-5f) << direction.x << ", " << direction.z;
    }
}
