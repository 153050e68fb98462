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
    for (const auto& c : cases)
    {
        const StringId name = MakeStringId("interface_buildmenu_navigate");
        const SharedPtr<MatchSound> sound =
            c.matchGroup ? match.CreateMatchGroupSound1D(name) : match.CreateSound1D(name);
        ASSERT_TRUE(sound);
        EXPECT_NE(match.PlaySound1D(sound, false, 1.0f, 0.0f), 0u);
        bed.layer->FinishOpens();
        bed.Update();
        const auto live = bed.layer->Live();
        ASSERT_EQ(live.size(), 1u) << c.parent;
        const auto& group = bed.layer->groups.at(bed.layer->channels.at(live[0]).group);
        EXPECT_EQ(bed.layer->GroupName(group.parent), c.parent);
        match.StopAllSounds();
        bed.Update();
    }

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
