/*
 * Drives the soundtrack classes against the recording sound system. The fixture registers music
 * and ambience tracks under fixed bank indices, and tests tell which track sounds by the sub-sound
 * index of each live music.bank channel. Time advances through Settle and Frame: they finish
 * pending stream opens and run an audio update, and Frame also runs the playlist between two such
 * steps. MusicPlaylist is checked through its idle, music and ambience states, MenuMusic through
 * playing, fading out and stopped, and SoundFadeDuration through its table of seconds.
 */
#include "game/audio/AudioTestBed.h"
#include "game/audio/MenuMusic.h"
#include "game/audio/MusicPlaylist.h"
#include "game/audio/SoundFadeDuration.h"
#include "game/audio/SoundFader.h"

#include <gtest/gtest.h>

namespace
{

// Bank indices of the tracks: the sub-sound a channel plays tells the track.
constexpr int kMusicA = 1;
constexpr int kMusicB = 2;
constexpr int kGrassDay = 10;
constexpr int kGrassNight = 11;
constexpr int kSnowDay = 12;
constexpr int kMenu = 20;

class SoundtrackTest : public ::testing::Test
{
protected:
    // With ambience false, only the two music tracks and the menu theme are registered.
    void AddTracks(bool ambience = true)
    {
        bed.AddMusic("music_a.wav", kMusicA);
        bed.AddMusic("music_b.wav", kMusicB);
        if (ambience)
        {
            bed.AddMusic("ambience_grass_day.wav", kGrassDay);
            bed.AddMusic("ambience_grass_night.wav", kGrassNight);
            bed.AddMusic("ambience_snow_day.wav", kSnowDay);
        }
        bed.AddMusic("menu_theme.wav", kMenu);
    }
    // Stream sub-sounds decode, and a frame of audio passes.
    void Settle(double seconds = 0.0)
    {
        bed.layer->FinishOpens();
        bed.Update(seconds);
    }
    // A frame: audio, then the playlist.
    void Frame(double seconds)
    {
        // Audio runs first, so a channel ended by EndCurrent reaches the playlist in this frame.
        // The second Settle starts whatever track Update asked for.
        Settle(seconds);
        playlist.Update();
        Settle();
    }
    // The tracks sounding, by bank index, oldest first.
    std::vector<int> Sounding() const
    {
        std::vector<int> tracks;
        for (Platform::ChannelHandle channel : bed.LiveOf("music.bank"))
            tracks.push_back(bed.layer->IndexOf(channel));
        return tracks;
    }
    Platform::ChannelHandle ChannelOf(int track) const
    {
        for (Platform::ChannelHandle channel : bed.LiveOf("music.bank"))
            if (bed.layer->IndexOf(channel) == track)
                return channel;
        // 0 when no live music channel plays that track.
        return 0;
    }
    // Ends the current track as if it had played out.
    void EndCurrent()
    {
        // Finishes the oldest live channel that plays the same track as the newest one.
        const Platform::ChannelHandle channel =
            ChannelOf(bed.layer->IndexOf(bed.LiveOf("music.bank").back()));
        bed.layer->Finish(channel);
    }
    bool IsMusic(int track) const { return track == kMusicA || track == kMusicB; }

    AudioTestBed bed;
    MusicPlaylist playlist;
};

} // namespace

TEST(SoundFadeDuration, GivesEachKindItsTime)
{
    // Seconds per kind as the table sets them: kinds 0 and 7 share 0.3 s, and kinds 4 and 6 share
    // 1 s.
    const std::pair<uint32_t, float> cases[] = {{0, 0.3f}, {1, 6.0f}, {2, 2.0f}, {3, 3.5f},
                                                {4, 1.0f}, {5, 3.0f}, {6, 1.0f}, {7, 0.3f}};
    for (const auto& [kind, seconds] : cases)
        EXPECT_EQ(SoundFadeDuration(kind), seconds) << kind;
}

TEST_F(SoundtrackTest, MusicAndAmbienceAlternateOnTheTwoStreams)
{
    AddTracks();
    // Selector 2 gives the first track bank index 2, and afterwards the selector reads 3.
    MusicTrack::SetStreamSelector(2);
    playlist.Build(MusicRecord::kGrass);
    EXPECT_EQ(playlist.GetState(), MusicPlaylist::kIdle);
    playlist.Start();
    Settle();
    ASSERT_EQ(Sounding().size(), 1u);
    const int first = Sounding()[0];
    EXPECT_TRUE(IsMusic(first));
    EXPECT_FALSE(bed.layer->channels.at(ChannelOf(first)).mode.loop);
    EXPECT_EQ(
        bed.layer->GroupName(bed.layer->groups.at(playlist.GetCurrentTrack()->GetChannelGroup()).parent),
        "Music");
    EXPECT_EQ(playlist.GetCurrentTrack()->GetBankIndex(), 2);
    EXPECT_EQ(MusicTrack::GetStreamSelector(), 3) << "the next track takes the other stream";

    // The track ends: the day ambience of the theme fades in and loops.
    EndCurrent();
    Frame(0.0);
    EXPECT_EQ(playlist.GetState(), MusicPlaylist::kAmbience);
    EXPECT_EQ(Sounding(), std::vector<int>{kGrassDay});
    EXPECT_TRUE(bed.layer->channels.at(ChannelOf(kGrassDay)).mode.loop);
    EXPECT_EQ(playlist.GetCurrentTrack()->GetBankIndex(), 3);
    EXPECT_EQ(
        bed.layer->GroupName(bed.layer->groups.at(playlist.GetCurrentTrack()->GetChannelGroup()).parent),
        "Ambience");

    // After 120 s of ambience the next music starts at once, under the
    // fading ambience.
    Frame(119.0);
    EXPECT_EQ(playlist.GetState(), MusicPlaylist::kAmbience);
    // 119 + 1.5 puts the ambience 120.5 s in, past the 120 s phase.
    Frame(1.5);
    EXPECT_EQ(playlist.GetState(), MusicPlaylist::kMusic);
    ASSERT_EQ(Sounding().size(), 2u);
    EXPECT_EQ(Sounding()[0], kGrassDay);
    EXPECT_TRUE(IsMusic(Sounding()[1]));
    EXPECT_NE(Sounding()[1], first) << "the other track of the shuffled list";
    EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 1u);
    // Within 6.5 more seconds the ambience fade-out has ended its channel.
    Frame(6.5);
    EXPECT_EQ(Sounding().size(), 1u) << "the ambience has faded out";
}

TEST_F(SoundtrackTest, ADayNightTurnCrossFadesUnlessTheNextTrackIsNear)
{
    AddTracks();
    playlist.Build(MusicRecord::kGrass);
    playlist.Start();
    Settle();
    EndCurrent();
    Frame(0.0);
    ASSERT_EQ(Sounding(), std::vector<int>{kGrassDay});

    Frame(100.0);
    // At 100 s into the phase a night turn cross-fades, with one fade-out on day and one fade-in
    // on night, while the phase timer keeps counting.
    playlist.SetNightAmbience();
    Frame(0.0);
    EXPECT_EQ(Sounding(), (std::vector<int>{kGrassDay, kGrassNight})) << "a cross-fade";
    EXPECT_NEAR(playlist.GetAmbienceElapsed(), 100.0f, 0.01f) << "the phase goes on";
    EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 1u);
    EXPECT_EQ(SoundFader::Get().GetFadeInCount(), 1u);
    Frame(6.5);
    EXPECT_EQ(Sounding(), std::vector<int>{kGrassNight});

    // 115 s into the phase a turn to day is dropped; the next phase is day.
    Frame(8.5);
    playlist.SetDayAmbience();
    Frame(0.0);
    EXPECT_EQ(Sounding(), std::vector<int>{kGrassNight});
    // At 121 s into the phase, music takes over; the dropped turn still makes the next ambience
    // day.
    Frame(6.0);
    EXPECT_EQ(playlist.GetState(), MusicPlaylist::kMusic);
    Frame(6.5);
    EndCurrent();
    Frame(0.0);
    EXPECT_EQ(Sounding(), std::vector<int>{kGrassDay});
}

TEST_F(SoundtrackTest, TheSlowBluesNeverOpensAMatchUnlessItIsAlone)
{
    bed.AddMusic("music_smokeyblues.wav", 1);
    // Forty seeds vary the shuffle; alone, the blues is the whole list.
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        Platform::SeedRand(seed);
        MusicPlaylist alone;
        alone.Build(MusicRecord::kGrass);
        ASSERT_EQ(alone.GetGameMusic().Size(), 1u);
        EXPECT_EQ(alone.GetGameMusic()[0]->GetName(), String("music_smokeyblues.wav"));
    }
    bed.AddMusic("music_a.wav", 2);
    bed.AddMusic("music_b.wav", 3);
    // With two other tracks added, none of the forty seeds may put the blues first.
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        Platform::SeedRand(seed);
        MusicPlaylist list;
        list.Build(MusicRecord::kGrass);
        ASSERT_EQ(list.GetGameMusic().Size(), 3u);
        EXPECT_NE(list.GetGameMusic()[0]->GetName(), String("music_smokeyblues.wav")) << seed;
    }
}

TEST_F(SoundtrackTest, OneRecordPlaysInEveryMusicPhase)
{
    bed.AddMusic("music_a.wav", kMusicA);
    bed.AddMusic("ambience_grass_day.wav", kGrassDay);
    playlist.Build(MusicRecord::kGrass);
    playlist.Start();
    Settle();
    // Each pass ends the track, waits 121 s of ambience and 6.5 s of fade, so the one music record
    // must come back every phase.
    for (int phase = 0; phase < 3; ++phase)
    {
        ASSERT_EQ(Sounding().back(), kMusicA) << phase;
        EndCurrent();
        Frame(0.0);
        Frame(121.0);
        Frame(6.5);
    }
}

TEST_F(SoundtrackTest, MissingTracksLeaveThePlaylistWaiting)
{
    // No game music: Start plays nothing.
    bed.AddMusic("ambience_grass_day.wav", kGrassDay);
    playlist.Build(MusicRecord::kGrass);
    playlist.Start();
    Frame(0.0);
    // Without game music, Start leaves the playlist idle.
    EXPECT_EQ(playlist.GetState(), MusicPlaylist::kIdle);
    EXPECT_TRUE(Sounding().empty());

    // No ambience for the theme: after the music the playlist stays in music.
    MusicPlaylist snowy;
    bed.AddMusic("music_a.wav", kMusicA);
    snowy.Build(MusicRecord::kSnow);
    snowy.Start();
    Settle();
    EndCurrent();
    Settle();
    // Three updates 60 s apart: with no snow ambience the state stays music even though no track
    // sounds.
    for (int i = 0; i < 3; ++i)
    {
        snowy.Update();
        Settle(60.0);
    }
    EXPECT_EQ(snowy.GetState(), MusicPlaylist::kMusic);
    EXPECT_TRUE(Sounding().empty());

    // Finishing: once the current track ends, idle for good.
    snowy.FinishAfterCurrent();
    // With no track sounding, FinishAfterCurrent lets the next Update go idle.
    snowy.Update();
    EXPECT_EQ(snowy.GetState(), MusicPlaylist::kIdle);
}

TEST_F(SoundtrackTest, MenuMusicRestartsWhenAskedForDuringItsFadeOut)
{
    AddTracks(false);
    MenuMusic menu;
    menu.Stop(); // nothing plays: nothing happens
    menu.Build();
    EXPECT_TRUE(menu.IsBuilt());
    menu.Play();
    Settle();
    EXPECT_EQ(Sounding(), std::vector<int>{kMenu});
    EXPECT_TRUE(bed.layer->channels.at(ChannelOf(kMenu)).mode.loop);

    menu.Stop();
    EXPECT_EQ(menu.GetState(), MenuMusic::kFadingOut);
    // Play during the fade-out does not cut it short. At 0.2 s in it is still fading, and at 0.4 s
    // in the track has started again.
    menu.Play();
    Settle(0.2);
    menu.Update();
    EXPECT_EQ(menu.GetState(), MenuMusic::kFadingOut);
    Settle(0.2);
    menu.Update();
    Settle();
    EXPECT_EQ(menu.GetState(), MenuMusic::kPlaying);
    EXPECT_EQ(Sounding(), std::vector<int>{kMenu}) << "started again after the fade";

    // Without a menu record there is no track and Play does nothing.
    MenuMusic none;
    bed.AddMusic("unused", 30);
    // With no current AudioProperties, Build leaves none without a track, so Play keeps it
    // stopped.
    AudioProperties::SetCurrent(nullptr);
    none.Build();
    none.Play();
    EXPECT_EQ(none.GetState(), MenuMusic::kStopped);
}
