/*
 * Tests frame selection, track binding and blending, clip loading and clip lookup across resource
 * groups. ClipWriter builds clip blocks as bytes. AddClip registers them with the resource manager
 * while a Managers object keeps the AnimationManager alive. An AnimationController then writes
 * sampled values into a reflected Target through the ScalarProperty getters and setters.
 */
#include <gtest/gtest.h>

#include "../Scene/PayloadWriter.h"
#include "Animation/AnimationClip.h"
#include "Animation/AnimationController.h"
#include "Animation/AnimationManager.h"
#include "Animation/AnimationResource.h"
#include "Animation/AnimationResourceManager.h"
#include "Reflection/ScalarProperty.h"
#include "Resources/ResourceGroup.h"

namespace
{
// A reflected target with a float and a Vector3 property.
class Target final : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(Target)

public:
    // Starts at -1, which no clip here produces, so a written 0 can be told from an untouched
    // field.
    float value = -1.0f;
    Vector3 position;
};
DRIX_DEFINE_REFLECTED_TYPE(Target, ReflectedObject, "AnimationTestTarget")

const ScalarProperty<Target, float> kValue(
    StringId("Value").GetValue(), [](const Target& t) { return t.value; },
    [](Target& t, const float& v) { t.value = v; });
// Property id and accessors that bind Vector3 tracks to Target::position.
const ScalarProperty<Target, Vector3> kPosition(
    StringId("Position").GetValue(), [](const Target& t) { return t.position; },
    [](Target& t, const Vector3& v) { t.position = v; });

// A clip block: frames at a rate, with the tracks given.
struct ClipWriter
{
    PayloadWriter w;
    // Number of Track calls, written into the block header.
    uint32_t tracks = 0;
    // Track records gathered before the header, since the header needs the final track count.
    PayloadWriter body;

    // Writes node, property, kind, variant and interpolation, then a byte size, a zero word and
    // the floats. The size covers that zero word plus the floats, so three elements give 4 + 12 =
    // 16.
    ClipWriter& Track(uint64_t node, uint64_t property, uint32_t kind, uint32_t interpolation,
                      std::initializer_list<float> elements, uint32_t variant = 0)
    {
        body.U64(node).U64(property).U32(kind).U32(variant).U32(interpolation);
        body.U32(static_cast<uint32_t>(4 + elements.size() * 4)).U32(0).Floats(elements);
        ++tracks;
        return *this;
    }
    // Header of a zero word, frame count, rate and track count, followed by the gathered track
    // records.
    std::vector<uint8_t> Bytes(uint32_t frames, uint32_t rate)
    {
        PayloadWriter out;
        out.U32(0).U32(frames).U32(rate).U32(tracks);
        out.bytes.insert(out.bytes.end(), body.bytes.begin(), body.bytes.end());
        return out.bytes;
    }
};

// Creates the AnimationManager for one test and destroys it when the test's scope ends.
struct Managers
{
    Managers() { AnimationManager::Create(); }
    ~Managers() { AnimationManager::Destroy(); }
    AnimationResourceManager& Resources() { return *AnimationResourceManager::Get(); }
};

// Loads the block into the given group and scope under the hashed name. It flags a failed load,
// then returns the handle found there, which is null after a failure.
RefPtr<ResourceHandle> AddClip(Managers& managers, uint64_t group, uint64_t scope, const char* name,
                               std::vector<uint8_t> bytes)
{
    ByteReader reader(bytes.data(), bytes.size());
    EXPECT_TRUE(managers.Resources().CreateAnimation(group, scope, StringId(name).GetValue(), reader));
    return managers.Resources().GetScope(group, scope)->Find(StringId(name).GetValue());
}

const StringId kNode("Node");
} // namespace

TEST(AnimationSampling, FrameSelection)
{
    // 31 frames at 30 per second last 1 s.
    struct Case
    {
        const char* what;
        float tau;
        bool loop;
        uint32_t rate;
        uint32_t count;
        uint32_t frame;
        uint32_t next;
        float t;
    };
    // Length of the cases' clip in seconds: 31 frames at 30 per second span 30 intervals.
    const float e = 1.0f;
    const Case cases[] = {
        {"start", 0.0f, false, 30, 31, 0, 1, 0.0f},
        {"middle of a frame", 0.05f, false, 30, 31, 1, 2, 0.5f},
        {"past the end", 5.0f, false, 30, 31, 29, 30, 1.0f - 1.1920928955078125e-05f * 30},
        {"looping 2.5 e as 0.5 e", 2.5f * e, true, 30, 31, 15, 16, 0.0f},
        {"negative time", -3.0f, false, 30, 31, 0, 1, 0.0f},
        {"negative looping time", -0.5f, true, 30, 31, 0, 1, 0.0f},
        {"frame rate 0", 0.5f, true, 0, 31, 0, 0, 0.0f},
        {"one looping frame", 0.5f, true, 30, 1, 0, 0, 0.0f},
        {"one frame", 7.0f, false, 30, 1, 0, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        // Clip end is (count - 1) / rate, which is 1 s for 31 frames at 30. It is 0 when there is
        // one frame or the rate is 0.
        const float end =
            c.count > 1 && c.rate > 0 ? (1.0f / static_cast<float>(c.rate)) * (c.count - 1) : 0.0f;
        const FrameSelection frames = SelectClipFrames(c.tau, end, c.loop, c.rate, c.count);
        EXPECT_EQ(frames.frame, c.frame) << c.what;
        EXPECT_EQ(frames.next, c.next) << c.what;
        // The tolerance absorbs float rounding: 0.05 s × 30 = 1.5 frames gives frame 1 with t 0.5.
        // Looping 2.5 s wraps to 0.5 s, which is exactly frame 15 with t 0.
        EXPECT_NEAR(frames.t, c.t, 2e-3f) << c.what;
    }
}

TEST(AnimationSampling, TracksBindByValueTypeAndTheLastInstanceWins)
{
    Managers managers;
    const StringId value("Value");
    const StringId position("Position");
    // Linear float 0, 10, 20; step float on the same key in a second clip.
    RefPtr<ResourceHandle> linear =
        AddClip(managers, 1, 0, "Linear",
                ClipWriter()
                    .Track(kNode.GetValue(), value.GetValue(), 1, 1, {0, 10, 20})
                    .Track(kNode.GetValue(), position.GetValue(), 2, 1, {0, 0, 0, 2, 4, 6, 4, 8, 12})
                    .Bytes(3, 2));
    AnimationController controller;
    // Three frames at 2 per second end at (3 - 1) / 2 = 1 s.
    AnimationClipInstance* first = controller.AddClip(linear, 0.0f, 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(first->GetEnd(), 1.0f);
    // The value track holds floats, so asking about it as a Vector3 fails.
    EXPECT_FALSE(controller.AnimatesTarget(kNode, value, ValueType::Vector3));
    ASSERT_TRUE(controller.AnimatesTarget(kNode, value, ValueType::Float));
    Target target;
    controller.BindTarget(kNode, value, &target, &kValue);
    controller.BindTarget(kNode, position, &target, &kPosition);
    // A bound track is no longer reported as animatable.
    EXPECT_FALSE(controller.AnimatesTarget(kNode, value, ValueType::Float)); // bound already
    EXPECT_TRUE(controller.GetUnboundTrackKeys().IsEmpty());

    // 0.25 s × 2 = 0.5 frames. The value is 0 + 0.5 × 10 = 5, and z lies halfway between frame 0's
    // 0 and frame 1's 6.
    controller.Update(0.25f); // frame 0, t = 0.5
    EXPECT_FLOAT_EQ(target.value, 5.0f);
    EXPECT_FLOAT_EQ(target.position.z, 3.0f);
    controller.Update(10.0f); // past the end: the last frame for interpolating tracks
    EXPECT_NEAR(target.value, 20.0f, 1e-3f);

    RefPtr<ResourceHandle> step =
        AddClip(managers, 1, 0, "Step",
                ClipWriter().Track(kNode.GetValue(), value.GetValue(), 1, 0, {7, 8, 9}).Bytes(3, 2));
    // Both instances animate the same node and property. The later one's value, 8, wins over the
    // first clip's 20.
    AnimationClipInstance* second = controller.AddClip(step, 10.0f, 1.0f, 1.0f, false);
    controller.Update(0.0f);
    // The step track past its end shows frame N - 2.
    EXPECT_FLOAT_EQ(target.value, 8.0f);
    // At weight 0 the second instance drops out, and the first clip's final value shows again.
    second->SetWeight(0.0f);
    controller.Update(0.0f);
    EXPECT_NEAR(target.value, 20.0f, 1e-3f);

    controller.Reset();
    EXPECT_FLOAT_EQ(target.value, 0.0f);
    // The instance can still be found by its clip's name after Reset.
    EXPECT_EQ(controller.GetClip(StringId("Step")), second);
}

TEST(AnimationClipLoad, MalformedBlocksAreRejected)
{
    Managers managers;
    const AnimationManager& tracks = *AnimationManager::Get();
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Two elements for a three-frame clip, also reused below cut short by 3 bytes.
    std::vector<uint8_t> shortTrack = ClipWriter().Track(1, 2, 1, 1, {0, 1}).Bytes(3, 30);
    const Case cases[] = {
        {"empty", {}},
        {"track count past the bytes", PayloadWriter().U32(0).U32(3).U32(30).U32(1000).bytes},
        {"fewer elements than frames", shortTrack},
        {"unregistered kind", ClipWriter().Track(1, 2, 1, 2, {0, 1, 2}).Bytes(3, 30)},
        {"unregistered variant", ClipWriter().Track(1, 2, 1, 1, {0, 1, 2}, 1).Bytes(3, 30)},
        {"no element for frame 0", ClipWriter().Track(1, 2, 1, 1, {}).Bytes(0, 30)},
        {"cut track", std::vector<uint8_t>(shortTrack.begin(), shortTrack.end() - 3)},
    };
    for (const Case& c : cases)
    {
        AnimationClip clip(StringId("c"));
        ByteReader reader(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(clip.Load(reader, tracks)) << c.what;
        // A failed load leaves the clip with no tracks, whichever stage rejected the block.
        EXPECT_TRUE(clip.GetTracks().IsEmpty()) << c.what;
    }
    // The loader keeps no clip for a failed block.
    ByteReader reader(shortTrack.data(), shortTrack.size());
    // The same short block is refused by the resource manager, and nothing is kept under id 5.
    EXPECT_FALSE(managers.Resources().CreateAnimation(1, 0, 5, reader));
    EXPECT_FALSE(managers.Resources().GetScope(1, 0)->Find(5));
}

TEST(AnimationResources, FindAnimationSearchesClipScopeThenScopeZeroThenParents)
{
    Managers managers;
    OwnerPtr<ResourceGroup> parent = ResourceGroup::CreateRoot(1);
    ResourceGroup* child = parent->CreateChild(2);
    // Two frames at 30 per second with a single float track.
    const std::vector<uint8_t> block = ClipWriter().Track(1, 2, 1, 1, {0, 1}).Bytes(2, 30);
    const StringId walk("Walk");

    RefPtr<ResourceHandle> inParent = AddClip(managers, 1, 0, "Walk", block);
    // The child group has no clip of its own yet, so the lookup falls back to the parent group's
    // scope 0.
    EXPECT_EQ(managers.Resources().FindAnimation(child, walk).Get(), inParent.Get());
    // A clip in the child's group under the clip name's own scope is preferred over the parent's.
    RefPtr<ResourceHandle> inChild = AddClip(managers, 2, walk.GetValue(), "Walk", block);
    EXPECT_EQ(managers.Resources().FindAnimation(child, walk).Get(), inChild.Get());
    EXPECT_FALSE(managers.Resources().FindAnimation(child, StringId("Run")));

    // Unloading the child's group leaves the instance without a clip.
    AnimationController controller;
    AnimationClipInstance* instance = controller.AddClip(inChild, 0.0f, 1.0f, 1.0f, true);
    managers.Resources().OnGroupUnloaded(2);
    // Unloading group 2 clears the instance's clip pointer while the instance itself stays in the
    // controller.
    EXPECT_EQ(instance->GetClip(), nullptr);
    // Update runs with an instance that has no clip, and the lookup afterwards falls back to the
    // parent's clip again.
    controller.Update(1.0f);
    EXPECT_EQ(managers.Resources().FindAnimation(child, walk).Get(), inParent.Get());
}
