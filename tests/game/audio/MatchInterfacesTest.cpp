/*
 * Tests the match-facing audio through its interfaces, each over a fresh AudioTestBed.
 * GameMatchAudio, used as MatchAudio, makes sounds by name, plays them, maps match groups onto
 * layer groups, moves and fades 3D sounds and stops everything. MatchSoundtrack, used as
 * Soundtrack, plays a themed playlist. The usual order is: add records, Index, create, play,
 * FinishOpens, Update, then inspect the layer.
 */
#include "game/audio/AudioTestBed.h"
#include "game/audio/GameMatchAudio.h"
#include "game/audio/MatchSoundtrack.h"

#include <gtest/gtest.h>

TEST(GameMatchAudio, ServesTheMatchsSoundsAndSwitches)
{
    AudioTestBed bed;
    bed.Add1D("interface_buildmenu_navigate", {3});
    bed.Index();
    GameMatchAudio audio;
    MatchAudio& match = audio;
    // An unknown name gives an empty sound, and playing an empty sound returns play id 0.
    EXPECT_FALSE(match.CreateSound1D(MakeStringId("no_such_sound")));
    EXPECT_FALSE(match.CreateMatchGroupSound1D(MakeStringId("no_such_sound")));
    EXPECT_EQ(match.PlaySound1D(SharedPtr<MatchSound>(), false, 1.0f, 0.0f), 0u);

    // By its name an interface sound lands under Interface, which is muted on
    // other seats' turns; made for the match's group it lands under GameWorld.
    const struct
    {
        bool matchGroup;
        const char* parent;
    } cases[] = {{false, "Interface"}, {true, "GameWorld"}};
    // Each case ends by stopping everything and updating, so the next case starts with no live
    // channels.
    for (const auto& c : cases)
    {
        const StringId name = MakeStringId("interface_buildmenu_navigate");
        const SharedPtr<MatchSound> sound =
            c.matchGroup ? match.CreateMatchGroupSound1D(name) : match.CreateSound1D(name);
        ASSERT_TRUE(sound);
        EXPECT_NE(match.PlaySound1D(sound, false, 1.0f, 0.0f), 0u);
        // The channel shows as live only after the opens finish and a frame runs.
        bed.layer->FinishOpens();
        bed.Update();
        const auto live = bed.layer->Live();
        ASSERT_EQ(live.size(), 1u) << c.parent;
        const auto& group = bed.layer->groups.at(bed.layer->channels.at(live[0]).group);
        EXPECT_EQ(bed.layer->GroupName(group.parent), c.parent);
        match.StopAllSounds();
        bed.Update();
    }

    // The board group maps to Interface and the match group maps to GameWorld on the layer.
    match.SetGroupMute(MatchAudio::kBoardGroup, true);
    match.SetGroupPaused(MatchAudio::kMatchGroup, true);
    EXPECT_TRUE(bed.layer->groups.at(bed.layer->GroupNamed("Interface")).mute);
    EXPECT_TRUE(bed.layer->groups.at(bed.layer->GroupNamed("GameWorld")).paused);
    match.StopAllSounds();
    EXPECT_TRUE(bed.layer->Live().empty());
}

TEST(MatchSoundtrack, PlaysTheThemesPlaylistUntilStopped)
{
    AudioTestBed bed;
    // The soundtrack finds music through the current configuration, so no Index call is needed.
    bed.AddMusic("music_a.wav", 1);
    bed.AddMusic("ambience_rock_day.wav", 2);
    MatchSoundtrack soundtrack;
    Soundtrack& match = soundtrack;
    match.SetTheme(MusicRecord::kRock);
    match.Start();
    bed.layer->FinishOpens();
    bed.Update();
    ASSERT_EQ(bed.LiveOf("music.bank").size(), 1u);
    // Ending the first track and running a frame for both the audio and the soundtrack moves the
    // playlist to ambience.
    bed.layer->Finish(bed.LiveOf("music.bank")[0]);
    bed.Update();
    match.Update();
    EXPECT_EQ(soundtrack.GetPlaylist().GetState(), MusicPlaylist::kAmbience);
    match.Stop();
    // Stop leaves the playlist finishing, not stopped at once.
    EXPECT_EQ(soundtrack.GetPlaylist().GetState(), MusicPlaylist::kFinishing);
}

// 3D sounds of sound_3d records: placed in the world or at the listener, moved
// while they play, asked whether they play, and faded by the play id alone,
// which stays apart from another sound's play of the same object-local id.
TEST(GameMatchAudio, PlaysMovesAndFadesPositionalSounds)
{
    AudioTestBed bed;
    bed.Add3D("tile_critical", {1});
    bed.Add3D("cannonball_scream", {2});
    bed.Index();
    GameMatchAudio audio;
    MatchAudio& match = audio;
    EXPECT_FALSE(match.CreateSound3D(MakeStringId("no_such_sound")));
    EXPECT_EQ(match.PlaySound3D(SharedPtr<MatchSound>(), Vector3(), false, false, 1.0f, 0.0f), 0u);

    const SharedPtr<MatchSound> critical = match.CreateSound3D(MakeStringId("tile_critical"));
    const SharedPtr<MatchSound> scream = match.CreateSound3D(MakeStringId("cannonball_scream"));
    ASSERT_TRUE(critical);
    ASSERT_TRUE(scream);
    EXPECT_FALSE(match.IsSoundPlaying(critical));

    const uint32_t first = match.PlaySound3D(critical, Vector3(1.0f, 2.0f, 3.0f), false, false, 1.0f, 0.0f);
    // The channel is taken as the newest live one straight after the play.
    const Platform::ChannelHandle placed = bed.layer->Live().back();
    // The third argument set to true places the sound at the listener, which shows up as a
    // head-relative channel.
    const uint32_t second = match.PlaySound3D(scream, Vector3(), true, false, 1.0f, 0.0f);
    const Platform::ChannelHandle atListener = bed.layer->Live().back();
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(bed.layer->channels.at(placed).mode.space, Platform::SoundSpace::WorldRelative);
    EXPECT_EQ(bed.layer->channels.at(placed).position.z, 3.0f);
    EXPECT_EQ(bed.layer->channels.at(atListener).mode.space, Platform::SoundSpace::HeadRelative);
    EXPECT_EQ(bed.layer->PathOf(placed), "sound_3d.bank");
    EXPECT_TRUE(match.IsSoundPlaying(critical));

    // Moving the sound updates its live channel on the layer.
    match.SetSound3DPosition(critical, Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(bed.layer->channels.at(placed).position.x, 7.0f);

    // A 3D sound played through the 2D entry plays without position.
    EXPECT_NE(match.PlaySound1D(match.CreateSound3D(MakeStringId("tile_critical")), false, 1.0f, 0.0f), 0u);
    // The 2D entry plays this 3D record with a TwoD mode.
    EXPECT_EQ(bed.layer->channels.at(bed.layer->Live().back()).mode.space, Platform::SoundSpace::TwoD);

    // A fade of 0.5 s with a 1 s frame ends only the channel of that play id; the other sound's
    // channel keeps playing.
    match.FadeOutSound(second, 0.5f);
    bed.Update(1.0);
    EXPECT_TRUE(bed.layer->channels.at(atListener).ended);
    EXPECT_FALSE(bed.layer->channels.at(placed).ended);
    EXPECT_FALSE(match.IsSoundPlaying(scream));
    match.FadeOutSound(first, 0.5f);
    bed.Update(1.0);
    EXPECT_TRUE(bed.layer->channels.at(placed).ended);
    EXPECT_FALSE(match.IsSoundPlaying(critical));
}
