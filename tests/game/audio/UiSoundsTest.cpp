#include "game/audio/UiSounds.h"
#include "Math/Vector3.h"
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

// Ready sounds by character, and purchase sounds by kind with the group each
// ends up under: taxi and shell follow "GameWorld" although their records are
// of the interface kind. Past the tables nothing plays.
TEST(UiSounds, ReadyAndPurchaseSoundsPickTheirRecordAndGroup)
{
    AudioTestBed bed;
    const char* names[] = {
        "menu_empire_ready",           "menu_kangaroo_ready",           "menu_cartel_ready",
        "menu_pirates_ready",          "interface_buildmenu_buyobject", "interface_buildmenu_buyunit",
        "interface_buildmenu_buytaxi", "interface_buildmenu_buyshell"};
    for (int32_t i = 0; i < 8; ++i)
        bed.Add1D(names[i], {40 + i});
    bed.Index();

    struct Case
    {
        const char* what;
        uint32_t (*play)(uint32_t);
        uint32_t argument;
        int wave; // -1: nothing plays
        const char* group;
    };
    const Case cases[] = {
        {"ready 0", [](uint32_t c) { return PlayReadySound(static_cast<int32_t>(c)); }, 0, 40, nullptr},
        {"ready 1", [](uint32_t c) { return PlayReadySound(static_cast<int32_t>(c)); }, 1, 40, nullptr},
        {"ready 2", [](uint32_t c) { return PlayReadySound(static_cast<int32_t>(c)); }, 2, 41, nullptr},
        {"ready 3", [](uint32_t c) { return PlayReadySound(static_cast<int32_t>(c)); }, 3, 42, nullptr},
        {"ready 4", [](uint32_t c) { return PlayReadySound(static_cast<int32_t>(c)); }, 4, 43, nullptr},
        {"ready 9", [](uint32_t c) { return PlayReadySound(static_cast<int32_t>(c)); }, 9, 40, nullptr},
        {"buy 1", PlayPurchaseSound, 1, 44, nullptr},
        {"buy 2", PlayPurchaseSound, 2, 45, nullptr},
        {"buy taxi", PlayPurchaseSound, 3, 46, "GameWorld"},
        {"buy shell", PlayPurchaseSound, 4, 47, "GameWorld"},
        {"buy 5", PlayPurchaseSound, 5, -1, nullptr},
        {"menu 11", PlayMenuSound, 11, -1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const uint32_t id = c.play(c.argument);
        bed.Update();
        const auto live = bed.layer->Live();
        if (c.wave < 0)
        {
            EXPECT_EQ(id, 0u);
            EXPECT_TRUE(live.empty());
            continue;
        }
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(bed.layer->IndexOf(live[0]), c.wave);
        const auto& group = bed.layer->groups.at(bed.layer->channels.at(live[0]).group);
        if (c.group != nullptr)
            EXPECT_EQ(bed.layer->GroupName(group.parent), c.group);
        else
            EXPECT_NE(bed.layer->GroupName(group.parent), "GameWorld");
        bed.layer->Finish(live[0]);
        bed.Update();
    }
}

// Build sounds by faction and kind; a soldier build says whether the tile
// already held soldiers, and a sound the content lacks plays nothing.
TEST(UiSounds, BuildSoundsAreNamedByFactionAndKind)
{
    struct Case
    {
        int32_t faction;
        uint32_t kind;
        bool soldiers;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, false, "empire_structure_build"}, {0, 1, true, "kangaroo_structure_build"},
        {2, 2, true, "pirates_unit_build_more"}, {3, 2, false, "cartel_unit_build"},
        {1, 4, true, "empire_structure_build"},  {7, 0, false, "_structure_build"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBuildSoundName(c.faction, c.kind, c.soldiers), c.name) << c.name;

    AudioTestBed bed;
    bed.Add3D("pirates_unit_build_more", {3});
    bed.Index();
    EXPECT_NE(PlayBuildSound(2, 2, true, Vector3{1.0f, 2.0f, 3.0f}), 0u);
    EXPECT_EQ(PlayBuildSound(2, 2, false, Vector3{}), 0u);
    bed.Update();
    EXPECT_EQ(bed.layer->Live().size(), 1u);
}
