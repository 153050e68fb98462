/*
 * Drives the game room screen through a RoomBed: tests open a local room or hand over a prepared
 * RoomSettings, release buttons by name, run frames with input actions, and then read clip frames
 * and movie variables. The checks land on the room's seats, the start prompt, the map grid and the
 * fake host's launcher, online service, save flag and join holds. Each test builds its own bed.
 * Seat menus open in steps, so buttons are released in the order a player would click them.
 */
#include "GameRoomBed.h"

#include "game/frontend/GameRoomButtons.h"
#include "game/ui/input/InputAction.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Prefix of seat 2's popup menus; a menu and button name appended to it gives the clip whose frame
// is read.
const std::string kSlot2Menu = "frmPlayerSlots.playerSlot2.";

TEST(GameRoomScreen, NewRoomSeatsThePlayerWithAFactionFromTheBag)
{
    RoomBed bed;
    bed.OpenLocal();
    // Seat 0 is the local player's own seat; its faction is drawn, so only the range 1 to 4 is
    // checked.
    const RoomSlot& own = bed.Room().slots[0];
    EXPECT_EQ(kSlotLocal, own.type);
    EXPECT_TRUE(own.member.name == u"Ada");
    EXPECT_EQ(3, own.member.title);
    EXPECT_GE(own.member.character, 1);
    EXPECT_LE(own.member.character, 4);
    EXPECT_EQ(1u, bed.Room().CountUsedSlots());
    // A room with only one used seat keeps the start prompt hidden.
    EXPECT_FALSE(bed.StartShown()) << "one seat cannot start";
}

// The host fills seat 2 in steps: player type, difficulty for a computer,
// then the faction; the seat changes only when the faction is chosen.
TEST(GameRoomScreen, SlotMenusFillASeatStepByStep)
{
    // One row per way of filling seat 2: the buttons released in order, then the seat's expected
    // type, member name and faction, where faction 0 means the seat stays without a member.
    struct Case
    {
        std::vector<const char*> options;
        int32_t type;
        const char16_t* name;
        int32_t character;
    };
    const Case cases[] = {
        {{"btnCPUPlayer", "btnSkilled", "character3"}, kSlotComputerSkilled, u"Label_CpuPlayer", 3},
        {{"btnCPUPlayer", "btnExpert", "character1"}, kSlotComputerExpert, u"Label_CpuPlayer", 1},
        {{"btnLocalPlayer", "character4"}, kSlotLocal, u"Ada", 4},
        // An online seat changes at once and waits for its player.
        {{"btnOnlinePlayer"}, kSlotOpenOnline, u"", 0},
    };
    for (const Case& c : cases)
    {
        RoomBed bed;
        bed.OpenLocal();
        // Gives the host faction 2 directly, so that the character2 cell is known to be taken when
        // seat 2's faction menu is checked below.
        RoomSettings& room = const_cast<RoomSettings&>(bed.Room());
        room.slots[0].member.character = 2;
        // Releasing the seat opens the player-type menu, with its online option not yet set.
        bed.Release("playerSlot2");
        EXPECT_EQ(GameRoomScreen::kPlayerTypeMenu, bed.screen->GetOpenMenu());
        EXPECT_EQ("NotSet", bed.ClipFrame(kSlot2Menu + "setPlayerType.btnOnlinePlayer"));
        for (const char* option : c.options)
        {
            // Checked before every release, so the seat stays closed until the last option of the
            // row is released.
            EXPECT_EQ(kSlotClosed, bed.Room().slots[1].type) << option;
            bed.Release(option);
        }
        const RoomSlot& seat = bed.Room().slots[1];
        EXPECT_EQ(c.type, seat.type) << c.options.back();
        // Only a seat with a chosen faction counts as occupied; the online row leaves it waiting
        // with no member.
        EXPECT_EQ(c.character != 0, seat.occupied);
        EXPECT_TRUE(seat.member.name == c.name);
        EXPECT_EQ(c.character, seat.member.character);
        if (c.character != 0)
        {
            EXPECT_EQ(GameRoomScreen::kNoMenu, bed.screen->GetOpenMenu());
            EXPECT_EQ("Unavailable", bed.ClipFrame(kSlot2Menu + "selectCharacter.character2"))
                << "the host's faction is taken";
            // The start prompt is read only after a frame has run.
            bed.Frame();
            EXPECT_TRUE(bed.StartShown());
        }
    }

    // A computer seat cannot take the host's faction: the refusal sound plays and the seat stays
    // empty.
    RoomBed taken;
    taken.OpenLocal();
    const int32_t held = taken.Room().slots[0].member.character;
    taken.Release("playerSlot2");
    taken.Release("btnCPUPlayer");
    taken.Release("btnBeginner");
    // Clears the sounds of the earlier menu steps, so only the refusal is compared.
    taken.TakeSounds();
    const std::string heldName = "character" + std::to_string(held);
    taken.Release(heldName.c_str());
    EXPECT_EQ(std::vector<std::string>{"menu_cannot"}, taken.TakeSounds());
    EXPECT_FALSE(taken.Room().slots[1].occupied);
}

TEST(GameRoomScreen, MapGridFollowsTheSeatCount)
{
    RoomBed bed;
    // Unlocked map counts keyed by the same numbers that step the grid: key 1 gives three maps for
    // two seats, key 2 two maps for three seats, key 3 one map for four seats.
    bed.roomHost.unlocked = {{1, 3}, {2, 2}, {3, 1}};
    bed.OpenLocal();
    // With only the host's seat, the map panel asks for two players and lists no maps.
    EXPECT_EQ("Define2Players", bed.ClipFrame("frmMapInfo"));
    EXPECT_TRUE(bed.screen->GetUnlockedMaps().IsEmpty());

    // Each row adds one computer seat. The expected first map ids rise by 12 per extra seat: 0,
    // 12, 24.
    const struct
    {
        const char* seat;
        const char* frame;
        size_t unlocked;
        int32_t firstMap;
    } steps[] = {{"playerSlot2", "2PlayerMaps", 3, 0},
                 {"playerSlot3", "3PlayerMaps", 2, 12},
                 {"playerSlot4", "4PlayerMaps", 1, 24}};
    int32_t character = 0;
    for (const auto& step : steps)
    {
        bed.Release(step.seat);
        bed.Release("btnCPUPlayer");
        bed.Release("btnBeginner");
        const RoomSettings& room = bed.Room();
        Vector<int32_t> free;
        room.GetFreeCharacters(free);
        // Takes a faction that no seat holds yet, read from the room's free list, so the release
        // is accepted.
        character = free[1];
        const std::string name = "character" + std::to_string(character);
        bed.Release(name.c_str());
        EXPECT_EQ(step.frame, bed.ClipFrame("frmMapInfo"));
        EXPECT_EQ(step.unlocked, bed.screen->GetUnlockedMaps().Size());
        EXPECT_EQ(step.firstMap, bed.Room().mapId) << "the first unlocked map is chosen";
        // The first cell is set, and map33, the grid's last cell, is unavailable because at most
        // three maps are unlocked.
        EXPECT_EQ("Set", bed.ClipFrame("frmMapInfo.map01"));
        EXPECT_EQ("Unavailable", bed.ClipFrame("frmMapInfo.map33"));
    }

    // Picking the second cell of four-player maps: only one is unlocked.
    bed.TakeSounds();
    // map02 is the grid's second cell. With one four-player map unlocked it is refused, and the
    // map stays 24.
    bed.Release("map02");
    EXPECT_EQ(std::vector<std::string>{"menu_cannot"}, bed.TakeSounds());
    EXPECT_EQ(24, bed.Room().mapId);
}

TEST(GameRoomScreen, WithoutAnUnlockedMapNoCellIsChosenAndStartStaysHidden)
{
    RoomBed bed;
    // Key 1 is the two-seat count, so no two-player map is unlocked while the room below has two
    // seats and map 5.
    bed.roomHost.unlocked[1] = 0;
    auto room = MakeLocalRoom(bed.roomHost);
    room->mapId = 5;
    room->slots[1].type = kSlotComputerBeginner;
    room->slots[1].SetMember(RoomMember());
    room->slots[1].member.character = 1;
    // Moves ownership of the prepared room into the bed.
    bed.Open(static_cast<OwnerPtr<RoomSettings>&&>(room));
    bed.Frame();
    EXPECT_FALSE(bed.StartShown());
    EXPECT_EQ("Unavailable", bed.ClipFrame("frmMapInfo.map01"));
    // Start is released and two frames are run, yet nothing launches.
    bed.Release("btnStart");
    bed.Frame();
    bed.Frame();
    EXPECT_TRUE(bed.roomHost.launcher.started.empty());
}

// Started by a click on the Start prompt or by its key, F1.
TEST(GameRoomScreen, LocalMatchStartsOnTheFrameAfterStart)
{
    // The same flow runs once with a click on btnStart and once with the F1 hotkey.
    for (const bool byKey : {false, true})
    {
        SCOPED_TRACE(byKey ? "F1" : "click");
        RoomBed bed;
        bed.OpenLocal();
        bed.Release("playerSlot2");
        bed.Release("btnCPUPlayer");
        bed.Release("btnExpert");
        const int32_t own = bed.Room().slots[0].member.character;
        // Picks faction 1 unless the host holds it, and faction 2 in that case.
        const std::string free = "character" + std::to_string(own == 1 ? 2 : 1);
        bed.Release(free.c_str());
        bed.Frame();
        EXPECT_EQ("Label_Start", bed.Variable("frmInfoBar.btnStart.txt.text"));

        // The prompt's release, by a click or by its key, arrives after the
        // frame's update and starts in the next.
        if (byKey)
            bed.Frame({InputAction::BuildHotkey1});
        else
            bed.Release("btnStart");
        // The release only readies both seats; the launch waits for the next frame.
        EXPECT_TRUE(bed.roomHost.launcher.started.empty());
        EXPECT_TRUE(bed.Room().slots[0].member.ready && bed.Room().slots[1].member.ready);
        bed.Frame();
        ASSERT_EQ(1u, bed.roomHost.launcher.started.size());
        EXPECT_EQ(1, bed.roomHost.installs);
        EXPECT_EQ(kPageEmptyUnderPopups, bed.menu.GetCurrentPage());
        const StartedMatch& match = bed.roomHost.launcher.started[0];
        EXPECT_EQ(kGameModeLocal, match.mode.gameMode);
        EXPECT_EQ(2u, match.order.count);
        // Two entries whose sum is 1 can only be 0 and 1 in some order.
        EXPECT_EQ(1u, match.order.Get(0) + match.order.Get(1)) << "a permutation of 0 and 1";
        EXPECT_EQ(0, match.room.mapId);
        EXPECT_EQ(77u, match.seed);
        EXPECT_TRUE(bed.roomHost.online.starts.empty()) << "a local room sends nothing";
    }
}

TEST(GameRoomScreen, OneSeedGivesOneThemeAndTimeOfDay)
{
    // The same mode, seed and duration given twice must give the same theme and time-of-day
    // offset.
    const GameModeRecord first = DrawMatchLook(kGameModeOnline, 1234, 600.0f);
    const GameModeRecord again = DrawMatchLook(kGameModeOnline, 1234, 600.0f);
    EXPECT_EQ(first.visualTheme, again.visualTheme);
    EXPECT_EQ(first.dayNightCycleOffset, again.dayNightCycleOffset);
    // The theme stays in the range 0 to 2.
    EXPECT_LE(first.visualTheme, 2u);
    bool differs = false;
    // Seeds 1 to 19 are tried until one gives a different offset, which shows the seed feeds the
    // draw.
    for (uint32_t seed = 1; seed < 20 && !differs; ++seed)
    {
        const GameModeRecord other = DrawMatchLook(kGameModeOnline, seed, 600.0f);
        differs = other.dayNightCycleOffset != first.dayNightCycleOffset;
    }
    EXPECT_TRUE(differs);
}

// With an online seat waiting for its member's ready, the host's ready runs
// the countdown: 5, ... 1 (its own text), 0, and the match starts once
// the duration and a quarter second have passed.
TEST(GameRoomScreen, CountdownStartsTheMatchAfterItsDuration)
{
    // The fake clock moves only when Advance is called, so each frame's elapsed time is exact.
    FakeClock clock;
    RoomBed bed;
    auto room = MakeLocalRoom(bed.roomHost);
    room->slots[0].member.character = 2;
    room->slots[1].type = kSlotOpenOnline;
    room->slots[1].SetMember(RoomMember());
    room->slots[1].member.character = 3;
    bed.Open(static_cast<OwnerPtr<RoomSettings>&&>(room));
    bed.Frame();
    // Before start is pressed, the countdown text holds only the "$" prefix.
    EXPECT_EQ("$", bed.Variable("txtCountdown.text"));

    bed.Release("btnStart");
    EXPECT_FALSE(bed.Room().slots[1].member.ready) << "the host readies only its machine's seats";
    // The advances add up to 0.001, 0.001, 4.001, 4.501, 5.101, 5.201 and 5.301 seconds. The text
    // reads 5 up to 4.001, then the one-second text, then 0 from 5.101. The match starts only at
    // 5.301, the first total past 5.25.
    const struct
    {
        double advance;
        const char* text;
        bool started;
    } frames[] = {
        {0.001, "$Label_GameStartingInXSeconds:5", false}, {0.0, "$Label_GameStartingInXSeconds:5", false},
        {4.0, "$Label_GameStartingIn1Second", false},      {0.5, "$Label_GameStartingIn1Second", false},
        {0.6, "$Label_GameStartingInXSeconds:0", false},   {0.1, "$Label_GameStartingInXSeconds:0", false},
        {0.1, "$Label_GameStartingInXSeconds:0", true},
    };
    for (const auto& frame : frames)
    {
        clock.Advance(frame.advance);
        bed.Frame();
        if (!frame.started)
        {
            // The text is compared only while the match has not started.
            EXPECT_EQ(frame.text, bed.Variable("txtCountdown.text")) << frame.advance;
        }
        EXPECT_EQ(frame.started, !bed.roomHost.launcher.started.empty()) << frame.advance;
    }
    ASSERT_EQ(1u, bed.roomHost.launcher.started.size());
    EXPECT_EQ(kGameModeOnline, bed.roomHost.launcher.started[0].mode.gameMode);
    // Besides the local launch, one start is sent through the online service.
    EXPECT_EQ(1u, bed.roomHost.online.starts.size()) << "the start goes to the room's members";
}

TEST(GameRoomScreen, ACharacterForASeatOfThisMachineWithoutItsMemberIsIgnored)
{
    RoomBed bed;
    auto room = MakeLocalRoom(bed.roomHost);
    // Seat 0 is left without a member. Releasing it goes straight to the faction menu, and picking
    // a faction neither occupies it nor counts an online seat.
    room->slots[0].ClearMember();
    bed.Open(static_cast<OwnerPtr<RoomSettings>&&>(room));
    bed.Release("playerSlot1");
    EXPECT_EQ(GameRoomScreen::kCharacterMenu, bed.screen->GetOpenMenu());
    bed.Release("character2");
    EXPECT_FALSE(bed.Room().slots[0].occupied);
    EXPECT_EQ(0u, bed.Room().CountOnlineSlots());
}

TEST(GameRoomScreen, BackAsksBeforeClosingTheRoom)
{
    RoomBed bed;
    bed.OpenLocal();
    // Back opens the leave confirmation and btnLeft dismisses it. After btnCircle and btnRight,
    // the host has been asked for the main menu once.
    bed.Frame({InputAction::Back});
    EXPECT_EQ(GameRoomScreen::kConfirmLeave, bed.screen->GetState());
    bed.Release("btnLeft");
    EXPECT_EQ(GameRoomScreen::kNormal, bed.screen->GetState());
    bed.Release("btnCircle");
    bed.Release("btnRight");
    EXPECT_EQ(1, bed.roomHost.mainMenus);
}

// A room opened while the left match's progress is still being saved (the
// way back from a match) says so with the busy dialog, and takes no click,
// key or Back until the save ends: a person sees why nothing answers.
TEST(GameRoomScreen, WhileTheProfileSavesTheRoomShowsSavingAndTakesNoInput)
{
    RoomBed bed;
    // With the save still running, the room opens in the waiting state and shows the busy dialog
    // without its right button.
    bed.roomHost.saving = true;
    bed.OpenLocal();
    EXPECT_EQ(GameRoomScreen::kWaitingForSave, bed.screen->GetState());
    EXPECT_EQ("true", bed.Variable("frmLargeCustomDialog._visible"));
    EXPECT_EQ("Label_Saving", bed.Variable("frmLargeCustomDialog.txt.text"));
    EXPECT_EQ("true", bed.Variable("frmLargeCustomDialog.busyIndicator._visible"));
    EXPECT_EQ("false", bed.Variable("frmLargeCustomDialog.btnRight._visible"));

    // A seat release, Back and F1 are all tried during the save; no menu opens and the state does
    // not change.
    bed.Release("playerSlot2");
    bed.Frame({InputAction::Back});
    bed.Frame({InputAction::BuildHotkey1});
    EXPECT_EQ(GameRoomScreen::kNoMenu, bed.screen->GetOpenMenu());
    EXPECT_EQ(GameRoomScreen::kWaitingForSave, bed.screen->GetState());
    EXPECT_EQ("true", bed.Variable("frmLargeCustomDialog._visible"));

    // Once the save flag drops, one frame restores the normal state and hides the dialog. The last
    // join hold is released, and seat menus answer again.
    bed.roomHost.saving = false;
    bed.Frame();
    EXPECT_EQ(GameRoomScreen::kNormal, bed.screen->GetState());
    EXPECT_EQ("false", bed.Variable("frmLargeCustomDialog._visible"));
    ASSERT_FALSE(bed.roomHost.holds.empty());
    EXPECT_FALSE(bed.roomHost.holds.back()) << "joins wait only while the save runs";
    bed.Release("playerSlot2");
    EXPECT_EQ(GameRoomScreen::kPlayerTypeMenu, bed.screen->GetOpenMenu());
}
} // namespace
