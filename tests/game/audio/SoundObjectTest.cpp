/*
 * Exercises sound objects against the recording sound system that AudioTestBed installs. Each test
 * builds 1D or 3D objects from records the bed registers and plays them through PlaySound1D or
 * PlaySound3D. It then reads the recorded channels and groups back through bed.layer. Time moves
 * only through bed.Update or bed.clock, so fades, ends and releases are checked step by step, and
 * bed.layer->Finish or Steal end a channel from the platform side. SoundManager counts and the
 * SoundFader queues are shared state, read after each step.
 */
#include "game/audio/AudioTestBed.h"
#include "game/audio/RumbleSound.h"
#include "game/audio/Sound1D.h"
#include "game/audio/Sound3D.h"
#include "game/audio/SoundFader.h"
#include "game/audio/SoundPlayback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

// Holds a fresh AudioTestBed per test. The helpers wrap new objects in SharedPtr, the form the
// play and fade functions take, and look up recorded channels.
class SoundObjectTest : public ::testing::Test
{
protected:
    // explicitGroup and group go straight to Sound1D; with explicitGroup true and group 6 the
    // object hangs under GameWorld, as the group test expects.
    SharedPtr<SoundObject> Make1D(const Sound1DRecord* record, bool explicitGroup = false, int32_t group = 6)
    {
        return SharedPtr<SoundObject>(new Sound1D(record, explicitGroup, group));
    }
    SharedPtr<SoundObject> Make3D(const Sound3DRecord* record)
    {
        return SharedPtr<SoundObject>(new Sound3D(record));
    }
    // The live channel of the newest play.
    Platform::ChannelHandle Newest() const { return bed.layer->Live().back(); }
    // Uses at, so a handle the recorder never saw throws instead of inserting an empty channel.
    const RecordingSoundSystem::Channel& ChannelOf(Platform::ChannelHandle channel) const
    {
        return bed.layer->channels.at(channel);
    }

    AudioTestBed bed;
};

} // namespace

TEST(SoundObject, MinimumDistanceMakesTheGainReachTheThresholdAtTheRange)
{
    // With range 100, threshold 0.25 gives 25 and its reciprocal 4 gives the same 25. Threshold 1
    // gives the whole range of 100, and threshold 0 gives 0.1 rather than a zero distance.
    const struct
    {
        float range, threshold, expected;
    } cases[] = {{100.0f, 0.25f, 25.0f}, {100.0f, 4.0f, 25.0f}, {100.0f, 0.0f, 0.1f}, {100.0f, 1.0f, 100.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ComputeMinDistance(c.range, c.threshold), c.expected, 1e-4f) << c.threshold;
}

TEST_F(SoundObjectTest, ObjectsHangTheirOwnGroupUnderTheGroupOfTheirKind)
{
    // The case table sets each expected parent: menu_back under Menu, interface_generic_undo under
    // Interface, interface_timer with explicit group 6 under GameWorld, and the 3D object under
    // GameWorld. The 0.7 passed for menu_back becomes its group volume.
    const SharedPtr<SoundObject> menu = Make1D(bed.Add1D("menu_back", {0}, 0, 0.7f));
    const SharedPtr<SoundObject> undo = Make1D(bed.Add1D("interface_generic_undo"));
    const SharedPtr<SoundObject> timer = Make1D(bed.Add1D("interface_timer"), true, 6);
    const SharedPtr<SoundObject> shell = Make3D(bed.Add3D("shell_fire"));
    const struct
    {
        const SharedPtr<SoundObject>* sound;
        const char* parent;
    } cases[] = {{&menu, "Menu"}, {&undo, "Interface"}, {&timer, "GameWorld"}, {&shell, "GameWorld"}};
    for (const auto& c : cases)
    {
        const Platform::GroupHandle group = (*c.sound)->GetChannelGroup();
        ASSERT_NE(group, 0u);
        EXPECT_EQ(bed.layer->GroupName(bed.layer->groups.at(group).parent), c.parent);
    }
    EXPECT_FLOAT_EQ(bed.layer->groups.at(menu->GetChannelGroup()).volume, 0.7f) << "the record's volume";

    // A released object releases its group.
    const Platform::GroupHandle group = menu->GetChannelGroup();
    // menu is const, so it is cast to reset the pointer; dropping the only reference destroys the
    // object, and its group must then read released.
    const_cast<SharedPtr<SoundObject>&>(menu) = SharedPtr<SoundObject>();
    EXPECT_TRUE(bed.layer->groups.at(group).released);
}

TEST_F(SoundObjectTest, ARecordsLimitCountsPlaysOfAllItsObjects)
{
    // The limit of 2 belongs to the record and is shared by a and b, counted under the record's
    // name id. A limit of 0 on free means no limit, since five plays in a row all succeed.
    Sound1DRecord* limited = bed.Add1D("unit_walk", {0}, 2);
    Sound1DRecord* free = bed.Add1D("general_click", {0}, 0);
    const SharedPtr<SoundObject> a = Make1D(limited);
    const SharedPtr<SoundObject> b = Make1D(limited);
    EXPECT_NE(PlaySound1D(a, false, 1.0f, 0.0f), 0u);
    EXPECT_NE(PlaySound1D(b, false, 1.0f, 0.0f), 0u);
    EXPECT_EQ(PlaySound1D(a, false, 1.0f, 0.0f), 0u) << "a third play over the limit";
    EXPECT_FALSE(b->CanPlay());

    // Finishing the oldest channel counts only after bed.Update, which lowers the count from 2 to
    // 1 and lets b play again.
    bed.layer->Finish(bed.layer->Live().front());
    bed.Update();
    EXPECT_EQ(SoundManager::GetCount(limited->GetNameId()), 1u);
    EXPECT_NE(PlaySound1D(b, false, 1.0f, 0.0f), 0u) << "a channel has ended";

    const SharedPtr<SoundObject> unlimited = Make1D(free);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(PlaySound1D(unlimited, false, 1.0f, 0.0f), 0u);
}

TEST_F(SoundObjectTest, PlaysRotateThroughTheShuffledWavesAndPlayIdsCountUp)
{
    // Three waves, sub-sounds 10 to 12. The first six plays of a return play ids 1 to 6 and walk
    // the object's shuffled order twice.
    Sound1DRecord* record = bed.Add1D("harvest", {10, 11, 12});
    const SharedPtr<SoundObject> a = Make1D(record);
    const SharedPtr<SoundObject> b = Make1D(record);
    std::vector<int> played;
    for (uint32_t i = 1; i <= 6; ++i)
    {
        EXPECT_EQ(PlaySound1D(a, false, 1.0f, 0.0f), i);
        played.push_back(bed.layer->IndexOf(Newest()));
    }
    std::vector<int> first(played.begin(), played.begin() + 3);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), std::vector<int>{10, 11, 12}.begin()));
    EXPECT_EQ(std::vector<int>(played.begin() + 3, played.end()), first) << "the order repeats";

    // Each object shuffles on its own: over a few objects, not all orders agree.
    bool anotherOrder = false;
    // Up to eight fresh objects are tried, so the check fails only if all eight shuffles match the
    // first order.
    for (int i = 0; i < 8 && !anotherOrder; ++i)
    {
        const SharedPtr<SoundObject> other = Make1D(record);
        std::vector<int> order;
        for (const SoundObject::Wave& wave :
             std::vector<SoundObject::Wave>(other->GetWaves().Begin(), other->GetWaves().End()))
            order.push_back(wave.index);
        anotherOrder = order != first;
    }
    EXPECT_TRUE(anotherOrder);
    (void)b;
}

TEST_F(SoundObjectTest, ChannelsStartPausedAndConfiguredThenUnpause)
{
    const SharedPtr<SoundObject> sound = Make3D(bed.Add3D("tile_critical"));
    // Position first, then head-relative false and loop true, a volume factor of 0.8 and no fade;
    // the channel must come out configured and already unpaused.
    const uint32_t id = PlaySound3D(sound, {1.0f, 2.0f, 3.0f}, false, true, 0.8f, 0.0f);
    ASSERT_NE(id, 0u);
    const RecordingSoundSystem::Channel& channel = ChannelOf(Newest());
    EXPECT_EQ(channel.group, sound->GetChannelGroup());
    EXPECT_TRUE(channel.mode.loop);
    EXPECT_EQ(channel.mode.space, Platform::SoundSpace::WorldRelative);
    EXPECT_EQ(channel.mode.priority, 128);
    EXPECT_FLOAT_EQ(channel.mode.minDistance, 25.0f);
    EXPECT_FLOAT_EQ(channel.mode.maxDistance, 10000.0f);
    EXPECT_FLOAT_EQ(channel.volume, 0.4f) << "wave volume 0.5 times the factor";
    EXPECT_EQ(channel.position.z, 3.0f);
    EXPECT_FALSE(channel.paused);

    // SetPosition moves only a channel whose play id the object holds; id + 7 is not one, so x
    // stays at 4.
    static_cast<Sound3D*>(sound.Get())->SetPosition(id, {4.0f, 5.0f, 6.0f});
    EXPECT_EQ(channel.position.x, 4.0f);
    static_cast<Sound3D*>(sound.Get())->SetPosition(id + 7, {9.0f, 9.0f, 9.0f});
    EXPECT_EQ(channel.position.x, 4.0f) << "a play id it does not hold";
    // Range 100 with threshold 4 resolves to the same 25 as 0.25, so the open channel's minimum
    // distance is unchanged.
    static_cast<Sound3D*>(sound.Get())->SetRangeAndThreshold(100.0f, 4.0f);
    EXPECT_FLOAT_EQ(channel.mode.minDistance, 25.0f);

    PlaySound3D(sound, {}, true, false, 1.0f, 0.0f);
    EXPECT_EQ(ChannelOf(Newest()).mode.space, Platform::SoundSpace::HeadRelative);

    // A 2D object given a position plays 2D.
    const SharedPtr<SoundObject> flat = Make1D(bed.Add1D("general_click"));
    // A Sound1D given a 3D call ignores the position: the channel is TwoD and stays at x 0.
    EXPECT_NE(PlaySound3D(flat, {7.0f, 7.0f, 7.0f}, false, false, 1.0f, 0.0f), 0u);
    EXPECT_EQ(ChannelOf(Newest()).mode.space, Platform::SoundSpace::TwoD);
    EXPECT_EQ(ChannelOf(Newest()).position.x, 0.0f);
}

TEST_F(SoundObjectTest, FadesFollowTheirCurvesAndAFadeOutEndsTheChannel)
{
    const SharedPtr<SoundObject> sound = Make1D(bed.Add1D("ambient"));
    // A factor of 2.0 on the wave volume 0.5 gives a target of 1.0. The 1 s fade-in starts the
    // unpaused channel at 0.
    const uint32_t id = PlaySound1D(sound, true, 2.0f, 1.0f);
    const Platform::ChannelHandle channel = Newest();
    EXPECT_EQ(ChannelOf(channel).volume, 0.0f);
    EXPECT_FALSE(ChannelOf(channel).paused);
    bed.Update(0.5);
    EXPECT_NEAR(ChannelOf(channel).volume, 1.0f / 8.0f, 1e-5f) << "t^3 of the target 1.0";
    // After 1.1 s in total the 1 s fade is over, so the volume is the full target and the fade-in
    // has left the fader's list.
    bed.Update(0.6);
    EXPECT_FLOAT_EQ(ChannelOf(channel).volume, 1.0f);
    EXPECT_EQ(SoundFader::Get().GetFadeInCount(), 0u);

    FadeOutSound(sound, id + 1, 1.0f);
    EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 0u) << "a play id it does not hold";
    FadeOutSound(sound, id, 1.0f);
    // At 0.125 s into a 1 s fade-out, t^(1/3) is 0.5, so the volume has halved from 1.0.
    bed.Update(0.125);
    EXPECT_NEAR(ChannelOf(channel).volume, 0.5f, 1e-5f) << "1 - t^(1/3) of the start volume";
    // Paused timers hold the fade.
    PauseAllTimers(true);
    bed.Update(5.0);
    EXPECT_NEAR(ChannelOf(channel).volume, 0.5f, 1e-5f);
    PauseAllTimers(false);
    // The remaining 0.875 s runs out inside this 1 s step, so the fade ends the channel and the
    // object stops playing.
    bed.Update(1.0);
    EXPECT_TRUE(ChannelOf(channel).ended);
    EXPECT_FALSE(sound->IsPlaying());

    // No fade-in below a millisecond: the channel starts at its volume.
    PlaySound1D(sound, false, 1.0f, 0.0005f);
    EXPECT_FLOAT_EQ(ChannelOf(Newest()).volume, 0.5f);
    EXPECT_FALSE(ChannelOf(Newest()).paused);
}

TEST_F(SoundObjectTest, AFadeOutTakesOverAFadeInFromTheCurrentVolume)
{
    const SharedPtr<SoundObject> sound = Make1D(bed.Add1D("ambient"));
    // After 1 s, the 2 s fade-in has reached (1/2)^3 of the target 1.0. The fade-out replaces it
    // at once and starts from that 0.125, not from the target.
    const uint32_t id = PlaySound1D(sound, true, 2.0f, 2.0f);
    const Platform::ChannelHandle channel = Newest();
    bed.Update(1.0);
    const float reached = ChannelOf(channel).volume;
    EXPECT_NEAR(reached, 0.125f, 1e-5f);
    FadeOutSound(sound, id, 1.0f);
    EXPECT_EQ(SoundFader::Get().GetFadeInCount(), 0u);
    bed.Update(0.001);
    EXPECT_LT(ChannelOf(channel).volume, reached);
    bed.Update(1.0);
    EXPECT_TRUE(ChannelOf(channel).ended);
}

TEST_F(SoundObjectTest, EveryKindOfEndReleasesThePlayOnce)
{
    // A limit of 3 keeps the plays below from being refused, so only the ends move the count.
    Sound1DRecord* record = bed.Add1D("unit_walk", {0}, 3);
    const SharedPtr<SoundObject> sound = Make1D(record);
    const StringId key = record->GetNameId();

    // Stopped: the end comes inside the stop.
    PlaySound1D(sound, true, 1.0f, 0.0f);
    // Two plays of one object leave one entry in the active list.
    PlaySound1D(sound, true, 1.0f, 0.0f);
    EXPECT_EQ(SoundManager::GetActive().Size(), 1u);
    StopAllSounds();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(SoundManager::GetCount(key), 0u);
    EXPECT_TRUE(SoundManager::GetActive().IsEmpty());

    // Stolen while fading in: one end, and the fade forgets it.
    PlaySound1D(sound, true, 1.0f, 1.0f);
    // Steal ends the channel from the platform side in the middle of a fade-in. The count drops at
    // once, and the next update drops the fade as well.
    bed.layer->Steal(Newest());
    EXPECT_EQ(SoundManager::GetCount(key), 0u);
    bed.Update(0.1);
    EXPECT_EQ(SoundFader::Get().GetFadeInCount(), 0u);

    // No voice for it: the play is dropped, not kept as playing for good.
    bed.layer->playResult = Platform::SoundResult::NoVoice;
    EXPECT_NE(PlaySound1D(sound, false, 1.0f, 0.0f), 0u);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(SoundManager::GetCount(key), 0u);
    EXPECT_TRUE(SoundManager::GetActive().IsEmpty());
}

TEST_F(SoundObjectTest, AnObjectLetGoOfFinishesItsPlays)
{
    SharedPtr<SoundObject> sound = Make1D(bed.Add1D("general_click"));
    const Platform::GroupHandle group = sound->GetChannelGroup();
    PlaySound1D(sound, false, 1.0f, 0.0f);
    // Dropping the last reference while a channel plays keeps the group until the channel has
    // finished and updates have run.
    sound = SharedPtr<SoundObject>();
    EXPECT_FALSE(bed.layer->groups.at(group).released) << "kept while it plays";
    bed.layer->Finish(bed.layer->Live().front());
    bed.Update();
    bed.Update();
    EXPECT_TRUE(bed.layer->groups.at(group).released);
}

TEST_F(SoundObjectTest, AMusicPlayIsInFlightWhileItsTrackLoadsAndEndsWhenDropped)
{
    // A single-wave object on the first music stream.
    SharedPtr<SoundObject> track(new SoundObject(MakeStringId("music_a.wav"), 1.0f, 0.0f, 0.0f, 2, 0,
                                                 Vector<SoundObject::Wave>(), false));
    // With an empty wave list there is nothing to play, so the id is 0.
    EXPECT_EQ(PlaySound1D(track, false, 1.0f, 0.0f), 0u) << "no wave, no play";

    Vector<SoundObject::Wave> one;
    one.PushBack({3, 1.0f});
    SharedPtr<SoundObject> first(
        new SoundObject(MakeStringId("music_a.wav"), 1.0f, 0.0f, 0.0f, 2, 0, one, false));
    SharedPtr<SoundObject> second(
        new SoundObject(MakeStringId("music_b.wav"), 1.0f, 0.0f, 0.0f, 2, 0, one, false));
    // With openAtOnce false, stream opens wait for FinishOpens, so a play can be in flight with no
    // channel yet.
    bed.layer->openAtOnce = false;
    EXPECT_NE(PlaySound1D(first, false, 1.0f, 0.0f), 0u);
    EXPECT_TRUE(first->IsPlaying()) << "its track is still loading";
    // second asks for the same stream as first, so it replaces first's pending play.
    PlaySound1D(second, false, 1.0f, 0.0f);
    EXPECT_FALSE(first->IsPlaying()) << "dropped for the newer request on its stream";
    bed.layer->FinishOpens();
    bed.Update();
    ASSERT_EQ(bed.layer->Live().size(), 1u);
    // The music channel is created with priority 0.
    EXPECT_EQ(ChannelOf(Newest()).mode.priority, 0);
    EXPECT_TRUE(second->IsPlaying());

    // Stopping every sound also drops a play whose track is still loading.
    bed.layer->openAtOnce = false;
    // Stream 3 is the other stream, so this request does not drop second. StopAllSounds then ends
    // both, including the one still loading.
    SharedPtr<SoundObject> third(
        new SoundObject(MakeStringId("music_c.wav"), 1.0f, 0.0f, 0.0f, 3, 0, one, false));
    PlaySound1D(third, false, 1.0f, 0.0f);
    EXPECT_TRUE(third->IsPlaying());
    StopAllSounds();
    EXPECT_FALSE(third->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    bed.layer->FinishOpens();
    bed.Update();
    EXPECT_TRUE(bed.layer->Live().empty()) << "nothing starts after the stop";
}

TEST_F(SoundObjectTest, WithoutARecordOrWithoutAudioNothingPlays)
{
    // A null record still gives an object, but nothing plays or turns active; a null pointer plays
    // nothing either.
    const SharedPtr<SoundObject> missing = Make1D(nullptr);
    EXPECT_EQ(PlaySound1D(missing, false, 1.0f, 0.0f), 0u);
    EXPECT_TRUE(SoundManager::GetActive().IsEmpty());
    EXPECT_EQ(PlaySound1D(SharedPtr<SoundObject>(), false, 1.0f, 0.0f), 0u);

    Sound1DRecord* record = bed.Add1D("general_click");
    // After AudioDestroy, new objects get group 0, and each entry point is called once more with
    // no audio present.
    AudioDestroy();
    EXPECT_FALSE(AudioIsInitialised());
    const SharedPtr<SoundObject> sound = Make1D(record);
    EXPECT_EQ(sound->GetChannelGroup(), 0u);
    EXPECT_EQ(PlaySound1D(sound, false, 1.0f, 0.0f), 0u);
    FadeOutSound(sound, 1, 1.0f);
    StopAllSounds();
    AudioUpdate(0.1f);
}

TEST_F(SoundObjectTest, RumbleFadesInOnceAndOutAfterItsDelayOrWhenItGoes)
{
    // RumbleSound finds the general_rumble record through bed.Index, so the record is added first.
    bed.Add1D("general_rumble");
    bed.Index();
    {
        RumbleSound rumble;
        rumble.StopAfterDelay(); // not playing: no timer
        rumble.Update();
        EXPECT_TRUE(bed.layer->Live().empty());
        // The first Start queues one fade-in on a looping channel; a second Start while it is on
        // changes nothing.
        rumble.Start();
        rumble.Start();
        ASSERT_EQ(bed.layer->Live().size(), 1u) << "a second start changes nothing";
        const Platform::ChannelHandle channel = Newest();
        EXPECT_TRUE(ChannelOf(channel).mode.loop);
        EXPECT_EQ(SoundFader::Get().GetFadeInCount(), 1u);
        bed.Update(1.5);
        // StopAfterDelay arms a timer. With the clock 0.1 s further on, Update queues the
        // fade-out, which ends the channel within 3.1 s.
        rumble.StopAfterDelay();
        bed.clock.Advance(0.1);
        rumble.Update();
        EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 1u);
        bed.Update(3.1);
        EXPECT_TRUE(ChannelOf(channel).ended);
    }
    EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 0u) << "faded out already: no second fade";

    // Going while still on fades it out over 3 s.
    {
        // Destroying a rumble that is still on queues its fade-out.
        RumbleSound rumble;
        rumble.Start();
    }
    EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 1u);
    bed.Update(3.1);
    EXPECT_TRUE(bed.layer->Live().empty());

    // Started again after its fade-out, it is a new loop, faded when it goes.
    {
        // After a fade-out has ended the loop, Start must open a new channel, and destroying the
        // rumble must fade that one.
        RumbleSound rumble;
        rumble.Start();
        rumble.StopAfterDelay();
        bed.clock.Advance(0.1);
        rumble.Update();
        bed.Update(3.1);
        ASSERT_TRUE(bed.layer->Live().empty());
        rumble.Start();
        ASSERT_EQ(bed.layer->Live().size(), 1u);
    }
    EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 1u);
    bed.Update(3.1);
    EXPECT_TRUE(bed.layer->Live().empty());
}
