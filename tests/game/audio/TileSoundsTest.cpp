/*
 * Checks TileSounds against the recording sound system. The fixture registers each tile 3D record
 * and the rumble record under its own sub-sound index, so Playing tells by index which records
 * have live channels in sound_3d.bank. Each test calls Init, then plays tile sounds, layer sounds
 * by kind or the rumble, and reads channel spaces and positions. Channel ends arrive through
 * Finish followed by bed.Update.
 */
#include "game/audio/TileSounds.h"
#include "game/audio/AudioTestBed.h"
#include "game/audio/SoundFader.h"

#include <gtest/gtest.h>

namespace
{

class TileSoundsTest : public ::testing::Test
{
protected:
    TileSoundsTest()
    {
        // Bank indices tell the sounds apart.
        bed.Add3D("empire_harvester_harvest", {1});
        bed.Add3D("empire_harvester_power", {2});
        bed.Add3D("empire_harvest_power_last", {3});
        bed.Add3D("tile_critical", {4});
        bed.Add3D("tile_broken_self_collapse", {5});
        bed.Add3D("tile_broken_side_collapse", {6});
        bed.Add1D("general_rumble", {7});
        bed.Index();
    }
    // The live channels of the 3D bank playing sub-sound `index`.
    std::vector<Platform::ChannelHandle> Playing(int index) const
    {
        std::vector<Platform::ChannelHandle> channels;
        for (Platform::ChannelHandle channel : bed.LiveOf("sound_3d.bank"))
            if (bed.layer->IndexOf(channel) == index)
                channels.push_back(channel);
        return channels;
    }
    const RecordingSoundSystem::Channel& Channel(Platform::ChannelHandle channel) const
    {
        return bed.layer->channels.at(channel);
    }

    AudioTestBed bed;
};

} // namespace

TEST_F(TileSoundsTest, ATileSoundPlaysOnceAtATimeAtTheListener)
{
    TileSounds sounds;
    sounds.PlayTileSound(0); // before Init: nothing
    EXPECT_FALSE(sounds.IsTileSoundPlaying(0));
    sounds.Init(1, false);
    // After Init, two PlayTileSound(0) calls in one frame yield one head-relative channel of
    // sub-sound 4. It can play again only after that channel has ended.
    sounds.PlayTileSound(0);
    sounds.PlayTileSound(0);
    const std::vector<Platform::ChannelHandle> critical = Playing(4);
    ASSERT_EQ(critical.size(), 1u) << "two tiles down to one layer in one frame";
    EXPECT_EQ(Channel(critical[0]).mode.space, Platform::SoundSpace::HeadRelative);
    EXPECT_TRUE(sounds.IsTileSoundPlaying(0));

    bed.layer->Finish(critical[0]);
    bed.Update();
    EXPECT_FALSE(sounds.IsTileSoundPlaying(0));
    sounds.PlayTileSound(0);
    EXPECT_EQ(Playing(4).size(), 1u) << "played again once the first has ended";
}

TEST_F(TileSoundsTest, EachDroppedLayerAddsAPlayOfTheLayerSound)
{
    TileSounds sounds;
    sounds.Init(1, false);
    const Vector3 at{5.0f, 0.0f, 7.0f};
    for (int layer = 0; layer < 3; ++layer)
        sounds.Play(1, at);
    sounds.Play(2, at);
    sounds.Play(2, at);
    sounds.Play(3, at);
    sounds.Play(99, at);
    EXPECT_EQ(Playing(2).size(), 3u);
    EXPECT_EQ(Playing(3).size(), 1u);
    EXPECT_EQ(bed.LiveOf("sound_3d.bank").size(), 4u);
    EXPECT_FALSE(sounds.IsPlaying(3));
}

TEST_F(TileSoundsTest, AHeadRelativeHarvestStaysAtTheListener)
{
    TileSounds sounds;
    // With Init's flag true, kind 0 plays head-relative at x 0 and SetPosition leaves it there,
    // while the kind-1 channel is world-relative and follows SetPosition.
    sounds.Init(1, true);
    sounds.Play(0, {3.0f, 0.0f, 3.0f});
    sounds.Play(1, {3.0f, 0.0f, 3.0f});
    const Platform::ChannelHandle harvest = Playing(1).at(0);
    const Platform::ChannelHandle layer = Playing(2).at(0);
    EXPECT_EQ(Channel(harvest).mode.space, Platform::SoundSpace::HeadRelative);
    EXPECT_EQ(Channel(harvest).position.x, 0.0f);
    EXPECT_EQ(Channel(layer).mode.space, Platform::SoundSpace::WorldRelative);

    sounds.SetPosition(0, {8.0f, 0.0f, 8.0f});
    sounds.SetPosition(1, {8.0f, 0.0f, 8.0f});
    EXPECT_EQ(Channel(harvest).position.x, 0.0f);
    EXPECT_EQ(Channel(layer).position.x, 8.0f);

    // Without the flag the automatic harvest follows the tile.
    TileSounds followed;
    followed.Init(1, false);
    // The earlier harvest channel is ended first, so Playing(1) finds only the new one.
    bed.layer->Finish(harvest);
    bed.Update();
    followed.Play(0, {3.0f, 0.0f, 3.0f});
    followed.SetPosition(0, {4.0f, 0.0f, 4.0f});
    EXPECT_EQ(Channel(Playing(1).at(0)).position.x, 4.0f);
}

TEST_F(TileSoundsTest, TheOwnerGoingFadesOutARumbleStillOn)
{
    {
        TileSounds sounds;
        sounds.Init(1, false);
        // A second StartRumble keeps one channel. Destroying the owner queues one fade-out, which
        // ends the channel within 3.1 s.
        sounds.StartRumble();
        sounds.StartRumble();
        EXPECT_EQ(bed.LiveOf("sound_1d.bank").size(), 1u);
    }
    EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 1u);
    bed.Update(3.1);
    EXPECT_TRUE(bed.LiveOf("sound_1d.bank").empty());
}
