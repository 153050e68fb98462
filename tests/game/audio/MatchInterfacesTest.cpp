#include "game/audio/AudioTestBed.h"
#include "game/audio/GameMatchAudio.h"
#include "game/audio/MatchSoundtrack.h"
#include "game/audio/Sound1D.h"

#include <gtest/gtest.h>

TEST(GameMatchAudio, ServesTheMatchsSoundsAndSwitches)
{
    AudioTestBed bed;
    bed.Add1D("interface_buildmenu_navigate", {3});
    bed.Index();
    GameMatchAudio audio;
    MatchAudio& match = audio;
    EXPECT_FALSE(match.CreateSound1D(MakeStringId("no_such_sound")));
    const SharedPtr<Sound1D> sound = match.CreateSound1D(MakeStringId("interface_buildmenu_navigate"));
    ASSERT_TRUE(sound);
    EXPECT_EQ(bed.layer->GroupName(bed.layer->groups.at(sound->GetChannelGroup()).parent), "Interface");
    EXPECT_NE(match.PlaySound1D(sound, false, 1.0f, 0.0f), 0u);
    EXPECT_EQ(match.PlaySound1D(SharedPtr<Sound1D>(), false, 1.0f, 0.0f), 0u);
    ASSERT_EQ(bed.layer->Live().size(), 1u);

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
    bed.AddMusic("music_a.wav", 1);
    bed.AddMusic("ambience_rock_day.wav", 2);
    MatchSoundtrack soundtrack;
    Soundtrack& match = soundtrack;
    match.SetTheme(MusicRecord::kRock);
    match.Start();
    bed.layer->FinishOpens();
    bed.Update();
    ASSERT_EQ(bed.LiveOf("music.bank").size(), 1u);
    bed.layer->Finish(bed.LiveOf("music.bank")[0]);
    bed.Update();
    match.Update();
    EXPECT_EQ(soundtrack.GetPlaylist().GetState(), MusicPlaylist::kAmbience);
    match.Stop();
    EXPECT_EQ(soundtrack.GetPlaylist().GetState(), MusicPlaylist::kFinishing);
}
