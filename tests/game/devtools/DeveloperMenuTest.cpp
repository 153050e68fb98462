// The developer menu as entry 6 of a match's interface-mode table, over the
// modes' fixture match with the game's real actions playing what it queues.

#include "game/devtools/DebugMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fakes/FakeDeveloperSettings.h"
#include "fakes/RecordingMatchMessageSender.h"
#include "fakes/RecordingWorldView.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
#include "game/devtools/DebugModeFactory.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/Eliminations.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/modes/ModesFixture.h"
#include "platform/os/HighResolutionClock.h"

namespace
{
double g_clock = 1000.0;
double ManualClock()
{
    return g_clock;
}

class DeveloperMenuTest : public ModesFixture
{
protected:
    void SetUp() override
    {
        Platform::SetClockSource(ManualClock);
        ModesFixture::SetUp();
        // The rules again with a layer limit of 3.
        SetInt(content.Staged("tile", "TileProperties"), "maximum_layers", 3);
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
        sequencers = MakeOwned<GameActionSequencerSet>(context, 2, sender, game);
        context.sequencerSet = sequencers.Get();
        ModeStateFactory modes(services);
        DebugModeFactory factory(modes, services, settings);
        table = MakeOwned<GameInterfaceModeTable>(context, factory);
        context.table = table.Get();
        table->SetMode(InterfaceModeTable::kWaitingMode);
    }
    void TearDown() override
    {
        table.Reset();
        sequencers.Reset();
        ModesFixture::TearDown();
        Platform::SetClockSource(nullptr);
    }

    // Frames of the play state: the modes, then the actions, a tenth of a
    // second each.
    void Run(int frames = 4)
    {
        for (int i = 0; i < frames; ++i)
        {
            table->Update();
            sequencers->UpdateAll();
            input.pressed.clear();
            input.released.clear();
            g_clock += 0.1;
        }
    }
    void Open(Tile* focus)
    {
        P(0).SetFocusTile(focus, focus != nullptr ? 0 : Player::kFocusCleared);
        table->ForceMode(DebugModeFactory::kDebugMenuMode);
        Run();
    }
    DebugMenuList& Page()
    {
        EXPECT_TRUE(match->IsDebugPageOpen());
        static DebugMenuList closed{String("closed")};
        return match->IsDebugPageOpen() ? static_cast<DebugMenuList&>(*match->GetDebugPage()) : closed;
    }
    int32_t Selected() { return Page().GetSelected()->GetId(); }
    std::string Text() { return Page().WriteText(0).CStr(); }
    std::string Label(int32_t id) { return Page().GetRow(static_cast<uint32_t>(id))->GetLabel().CStr(); }
    // Moves the cursor with the cursor events, as a developer does.
    void MoveTo(int32_t id)
    {
        for (int i = 0; i < 2 * DebugMenu::kRowCount && Selected() != id; ++i)
        {
            Press(InputAction::Down);
            Run(2);
        }
        ASSERT_EQ(Selected(), id);
    }
    // The table passes input to the menu once the last cursor event has played.
    void Activate(int frames = 4)
    {
        Run(2);
        Press(InputAction::Activate);
        Run(frames);
    }

    FakeDeveloperSettings settings;
    ActionServices actionServices;
    GameActionFactory game{actionServices};
    RecordingMatchMessageSender sender;
    OwnerPtr<GameActionSequencerSet> sequencers;
};

TEST_F(DeveloperMenuTest, RowsChangeTheTimerCreditsBuildingsSoldiersOwnersAndKillAPlayer)
{
    T(5).SetTotalSoldiers(3);
    T(5).SetActiveSoldiers(3);
    P(0).SetCredits(100);
    Open(&T(5));
    ASSERT_TRUE(match->IsDebugPageOpen());
    EXPECT_EQ(Page().GetTitle(), String("Debug"));
    // The timer stands at the start: its run row is the first one shown.
    EXPECT_EQ(Selected(), DebugMenu::kRunTimer);
    EXPECT_NE(Text().find("*0: Run turn timer\n 2: Reset turn timer\n"), std::string::npos);

    Activate();
    EXPECT_FALSE(match->IsTurnTimerPaused());
    ASSERT_TRUE(match->IsDebugPageOpen()) << "the page comes back once the event has played";
    EXPECT_EQ(Selected(), DebugMenu::kStopTimer);

    MoveTo(DebugMenu::kAddCredits);
    Activate();
    EXPECT_EQ(P(0).GetCredits(), 120);

    MoveTo(DebugMenu::kBuildBarrack);
    Activate(30);
    EXPECT_TRUE(T(5).HasBarrack());
    EXPECT_EQ(Selected(), DebugMenu::kRemoveBarrack) << "the pair's other row takes the cursor";

    MoveTo(DebugMenu::kRemoveSoldier);
    Activate(30);
    EXPECT_EQ(T(5).GetTotalSoldiers(), 2u);
    EXPECT_EQ(T(5).GetActiveSoldiers(), 2u);

    // The owner row never names the tile's owner.
    MoveTo(DebugMenu::kSetOwner);
    EXPECT_EQ(Label(DebugMenu::kSetOwner), "Set focussed tile owner: 1");
    Activate(30);
    EXPECT_EQ(T(5).GetOwner(), 1);

    MoveTo(DebugMenu::kKillPlayer);
    Run(2);
    Press(InputAction::Right);
    Run(1);
    EXPECT_EQ(Label(DebugMenu::kKillPlayer), "Kill player: 1");
    Activate(30);
    EXPECT_TRUE(P(1).IsEliminated());
}

TEST_F(DeveloperMenuTest, RemovingCreditsStopsAtZeroAndQueuesNothingWithout)
{
    struct Case
    {
        int32_t credits;
        int32_t expected;
        bool queued;
    };
    for (const Case& c : {Case{45, 25, true}, Case{15, 0, true}, Case{0, 0, false}})
    {
        SCOPED_TRACE(c.credits);
        P(0).SetCredits(c.credits);
        Open(&T(5));
        MoveTo(DebugMenu::kRemoveCredits);
        Run(2);
        Press(InputAction::Activate);
        table->Update();
        // A queued event hides the page until it has played.
        EXPECT_EQ(match->IsDebugPageOpen(), !c.queued);
        Run();
        EXPECT_EQ(P(0).GetCredits(), c.expected);
        table->ForceMode(0);
    }
}

TEST_F(DeveloperMenuTest, TileRowsFollowTheFocusedTile)
{
    // Without a focused tile every tile row is marked and does nothing.
    Open(nullptr);
    for (int32_t id :
         {DebugMenu::kDropTile, DebugMenu::kRaiseTile, DebugMenu::kSetOwner, DebugMenu::kBuildBarrack})
        EXPECT_NE(Text().find("X" + std::to_string(id) + ": "), std::string::npos) << id;
    table->ForceMode(0);

    // Tile 9 has a barrack: its remove row shows instead of the build row.
    // Tile 13 holds a cannon with 3 shells: both shell rows are offered.
    Open(&T(9));
    EXPECT_FALSE(Page().GetRow(DebugMenu::kBuildBarrack)->IsVisible());
    EXPECT_TRUE(Page().GetRow(DebugMenu::kRemoveBarrack)->IsSelectable());
    EXPECT_FALSE(Page().GetRow(DebugMenu::kAddShell)->IsEnabled());
    EXPECT_FALSE(Page().GetRow(DebugMenu::kRemoveSoldier)->IsVisible()) << "no soldiers on 9";
    table->ForceMode(0);
    Open(&T(13));
    EXPECT_TRUE(Page().GetRow(DebugMenu::kAddShell)->IsSelectable());
    EXPECT_TRUE(Page().GetRow(DebugMenu::kRemoveShell)->IsSelectable());
    table->ForceMode(0);

    // A tile at the most layers cannot be raised; the cursor on that row
    // goes to the first row when the rows are built again.
    Open(&T(6));
    MoveTo(DebugMenu::kRaiseTile);
    Run(2);
    T(6).SetLayers(static_cast<uint32_t>(TileProperties::GetMaximumLayers()));
    table->ForceMode(0);
    Open(&T(6));
    EXPECT_FALSE(Page().GetRow(DebugMenu::kRaiseTile)->IsEnabled());
    EXPECT_EQ(Selected(), DebugMenu::kRunTimer);
}

TEST_F(DeveloperMenuTest, ChoicesStayInTheirRanges)
{
    Open(&T(5));
    // The kill choice passes over eliminated players and comes back.
    P(1).SetEliminated(true);
    MoveTo(DebugMenu::kKillPlayer);
    Run(2);
    Press(InputAction::Right);
    Run(1);
    EXPECT_EQ(Label(DebugMenu::kKillPlayer), "Kill player: 0");

    // The achievement index stays within 0 to 12; unlocking twice unlocks once.
    MoveTo(DebugMenu::kAchievementChoice);
    Run(2);
    Press(InputAction::Left);
    Run(1);
    EXPECT_EQ(Label(DebugMenu::kAchievementChoice), "Achievement to unlock: Trophy 0");
    for (int i = 0; i < 14; ++i)
    {
        Press(InputAction::Right);
        Run(1);
    }
    EXPECT_EQ(Label(DebugMenu::kAchievementChoice), "Achievement to unlock: Trophy 12");
    MoveTo(DebugMenu::kUnlockAchievement);
    Activate(1);
    Activate(1);
    EXPECT_EQ(settings.unlocks, (std::vector<int32_t>{12}));

    // The host counts on every frame the choice action is held.
    settings.host = "10.0.0.254";
    MoveTo(DebugMenu::kRemoteLogHost);
    Run(2);
    input.held.insert(InputAction::Right);
    Run(3);
    input.held.clear();
    EXPECT_EQ(settings.host, String("10.0.0.1"));
    EXPECT_EQ(Label(DebugMenu::kRemoteLogHost), "Remote logging IP: 10.0.0.1");
}

TEST_F(DeveloperMenuTest, SwitchRowsFlipWhatTheViewAndTheComputerTurnsRead)
{
    RecordingWorldView world;
    context.worldView = &world;
    struct Case
    {
        int32_t row;
        std::function<bool()> flag;
        const char* off;
        const char* on;
    };
    const Case cases[] = {
        {DebugMenu::kRemainingTiles, [&] { return world.tileCount; }, "Show remaining tiles left",
         "Hide remaing tiles left"},
        {DebugMenu::kAiPauses, [&] { return context.GetComputerPauses(); }, "Enable AI pauses",
         "Disable AI pauses"},
        {DebugMenu::kCollisionWorld, [&] { return world.collisionDebug; }, "Enable draw collision world",
         "Disable draw collision world"},
    };
    Open(&T(5));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        MoveTo(c.row);
        EXPECT_EQ(Label(c.row), c.off);
        Activate(1);
        EXPECT_TRUE(c.flag());
        EXPECT_EQ(Label(c.row), c.on);
        Activate(1);
        EXPECT_FALSE(c.flag());
        EXPECT_EQ(Label(c.row), c.off);
    }
    context.worldView = nullptr;
}

TEST(DebugMenuHost, StepsTheLastDottedNumberAndLeavesOtherHostsAlone)
{
    struct Case
    {
        const char* host;
        int32_t step;
        const char* expected;
    };
    const Case cases[] = {
        {"192.168.1.100", 1, "192.168.1.101"},
        {"10.0.0.255", 1, "10.0.0.0"},
        {"10.0.0.0", -1, "10.0.0.255"},
        {"10.0.0.300", -1, "10.0.0.255"},
        {"localhost", 1, "localhost"},
        {"10.0.0.x", 1, "10.0.0.x"},
        {"10.0.0.", -1, "10.0.0."},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(DebugMenu::StepHost(String(c.host), c.step).CStr(), c.expected)
            << c.host << " " << c.step;
}
} // namespace
