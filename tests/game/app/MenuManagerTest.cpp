#include "game/app/MenuManager.h"
#include "game/audio/AudioTestBed.h"
#include "game/audio/UiSounds.h"

#include <gtest/gtest.h>

namespace
{
void Settle(AudioTestBed& bed, double seconds = 0.0)
{
    bed.layer->FinishOpens();
    bed.Update(seconds);
}
} // namespace

// Until the front end holds the menu music, the null menu manager plays it:
// the looping menu track, also when the configuration came after the first
// request, faded out on a stop; and its menu sounds play under Menu.
TEST(NullMenuManager, PlaysTheLoopingMenuMusicAndTheMenuSounds)
{
    AudioTestBed bed;
    NullMenuManager menu;
    menu.PlayMusic(); // no configuration yet: nothing plays
    Settle(bed);
    EXPECT_TRUE(bed.LiveOf("music.bank").empty());

    bed.AddMusic("music_a.wav", 1);
    bed.AddMusic("menu_theme.wav", 20);
    menu.PlayMusic();
    Settle(bed);
    const auto live = bed.LiveOf("music.bank");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(bed.layer->IndexOf(live[0]), 20);
    EXPECT_TRUE(bed.layer->channels.at(live[0]).mode.loop);

    menu.StopMusic(1.0f);
    for (int frame = 0; frame < 10; ++frame)
    {
        Settle(bed, 0.1);
        menu.Update(0.1f);
    }
    EXPECT_TRUE(bed.LiveOf("music.bank").empty()) << "faded out";

    bed.Add1D(GetMenuSoundName(3), {7});
    bed.Index();
    menu.PlayMenuSound(3);
    Settle(bed);
    const auto sounds = bed.layer->Live();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(bed.layer->IndexOf(sounds[0]), 7);
    const auto& group = bed.layer->groups.at(bed.layer->channels.at(sounds[0]).group);
    EXPECT_EQ(bed.layer->GroupName(group.parent), "Menu");
}
