#include "game/audio/UiSounds.h"
#include "game/audio/AudioTestBed.h"

#include <gtest/gtest.h>

// Each of the eleven menu sounds plays its own record's wave once, under the
// Menu group; past the table, or without a record, nothing plays.
TEST(UiSounds, EachMenuSoundPlaysItsWaveUnderMenu)
{
    AudioTestBed bed;
    for (uint32_t i = 0; i < kMenuSoundCount; ++i)
        bed.Add1D(GetMenuSoundName(i), {static_cast<int32_t>(20 + i)});
    bed.Index();
    for (uint32_t i = 0; i < kMenuSoundCount; ++i)
    {
        SCOPED_TRACE(GetMenuSoundName(i));
        EXPECT_NE(PlayMenuSound(i), 0u);
        bed.Update();
        const auto live = bed.layer->Live();
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(bed.layer->IndexOf(live[0]), static_cast<int>(20 + i));
        EXPECT_FALSE(bed.layer->channels.at(live[0]).mode.loop);
        const auto& group = bed.layer->groups.at(bed.layer->channels.at(live[0]).group);
        EXPECT_EQ(bed.layer->GroupName(group.parent), "Menu");
        // The object was let go: the sound ends with its channel.
        bed.layer->Finish(live[0]);
        bed.Update();
        EXPECT_TRUE(bed.layer->Live().empty());
    }
    EXPECT_EQ(GetMenuSoundName(kMenuSoundCount), nullptr);
    EXPECT_EQ(PlayMenuSound(kMenuSoundCount), 0u);
    EXPECT_TRUE(bed.layer->Live().empty());
}

TEST(UiSounds, AMenuSoundWithoutItsRecordPlaysNothing)
{
    AudioTestBed bed;
    bed.Index();
    EXPECT_EQ(PlayMenuSound(0), 0u);
    bed.Update();
    EXPECT_TRUE(bed.layer->Live().empty());
}
