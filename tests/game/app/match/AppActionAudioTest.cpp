#include "game/app/match/AppActionAudio.h"

#include <gtest/gtest.h>

#include "game/audio/AudioTestBed.h"
#include "game/audio/GameMatchAudio.h"

namespace
{
// The actions' plays reach the audio system through the match's audio: each
// handle moves, fades and asks about its own play, a loop fades in, a 3D play
// sits in the world or at the listener, and a missing record plays nothing.
TEST(AppActionAudioTest, PlaysThroughTheMatchAudioByHandle)
{
    AudioTestBed bed;
    bed.Add1D("general_rumble", {1});
    bed.Add1D("interface_click", {2});
    bed.Add3D("tile_critical", {3});
    bed.Index();
    GameMatchAudio match;
    AppActionAudio audio;
    EXPECT_EQ(audio.Play1D(MakeStringId("interface_click"), 1.0f), 0u) << "no audio yet";
    audio.SetAudio(&match);
    ActionAudio& actions = audio;

    EXPECT_EQ(actions.Play1D(MakeStringId("no_such_sound"), 1.0f), 0u);
    EXPECT_EQ(actions.Play3D(MakeStringId("no_such_sound"), Vector3()), 0u);
    EXPECT_FALSE(actions.IsPlaying(0));

    const uint32_t rumble = actions.PlayLoop1D(MakeStringId("general_rumble"), 1.0f);
    const Platform::ChannelHandle rumbleChannel = bed.layer->Live().back();
    const uint32_t first = actions.Play3D(MakeStringId("tile_critical"), Vector3(1.0f, 2.0f, 3.0f));
    const Platform::ChannelHandle firstChannel = bed.layer->Live().back();
    const uint32_t second = actions.Play3DAtListener(MakeStringId("tile_critical"), 0.5f);
    const Platform::ChannelHandle secondChannel = bed.layer->Live().back();
    ASSERT_NE(rumble, 0u);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);

    const RecordingSoundSystem::Channel& loop = bed.layer->channels.at(rumbleChannel);
    EXPECT_TRUE(loop.mode.loop);
    EXPECT_EQ(loop.volume, 0.0f) << "fading in";
    EXPECT_EQ(bed.layer->channels.at(firstChannel).mode.space, Platform::SoundSpace::WorldRelative);
    EXPECT_EQ(bed.layer->channels.at(firstChannel).position.y, 2.0f);
    EXPECT_EQ(bed.layer->channels.at(secondChannel).mode.space, Platform::SoundSpace::HeadRelative);

    // Moving one play leaves the other of the same record where it is.
    actions.SetPosition(first, Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(bed.layer->channels.at(firstChannel).position.x, 5.0f);
    EXPECT_EQ(bed.layer->channels.at(secondChannel).position.x, 0.0f);

    actions.Stop(first);
    bed.Update(0.1);
    bed.Update(0.1);
    EXPECT_TRUE(bed.layer->channels.at(firstChannel).ended);
    EXPECT_FALSE(actions.IsPlaying(first));
    EXPECT_TRUE(actions.IsPlaying(second));

    actions.FadeOut(rumble, 0.5f);
    bed.Update(0.25);
    EXPECT_TRUE(actions.IsPlaying(rumble));
    bed.Update(0.5);
    EXPECT_TRUE(bed.layer->channels.at(rumbleChannel).ended);
    EXPECT_FALSE(actions.IsPlaying(rumble));
    EXPECT_FALSE(bed.layer->channels.at(secondChannel).ended);
}
} // namespace
