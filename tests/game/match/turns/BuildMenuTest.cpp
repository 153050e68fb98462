/*
 * Tests the build menu against a match set up by the rules fixture. Reset gives player 0 four bare
 * tiles and no credits. Each case then adds buildings, credits or taxis, calls Update for player
 * 0, and compares the reason and button state of each of the ten items. Further tests cover the
 * tutorial mask, which freezes forbidden items, and an update for the computer player, which
 * changes nothing. The last test covers hover selection, where the navigation sound plays only on
 * a change of item and only during the human player's turn.
 */
#include "game/match/turns/BuildMenu.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "game/match/MatchRulesFixture.h"

namespace
{
class BuildMenuTest : public MatchRulesFixture
{
public:
    void SetUp() override
    {
        MatchRulesFixture::SetUp();
        // Reset runs here and again before each table case, so no case inherits another's tiles or
        // credits.
        Reset();
    }

    // A new match whose player 0 owns bare tiles 1, 5, 9 and 13 and has no
    // credits; nothing else is owned.
    void Reset()
    {
        MakeMatch(2);
        BuildBoard();
        // Clears every board tile that the fixture builds. Ownership is then assigned only to
        // tiles 1, 5, 9 and 13.
        for (uint32_t i = 0; i < 20; ++i)
            T(i).ClearContents();
        for (uint32_t i : {1u, 5u, 9u, 13u})
            T(i).SetOwner(0);
    }

    // Gives the tile of player 0 every building, all active, with room left.
    void Everything(Tile& tile)
    {
        // One shell and one soldier leave the tile below its caps, so a purchase on it is still
        // possible.
        tile.AddHarvester();
        tile.SetHarvesterActive(true);
        tile.AddBarrack();
        tile.SetBarrackActive(true);
        tile.AddCannon();
        tile.SetCannonActive(true);
        tile.SetTotalShells(1);
        tile.SetActiveShells(1);
        tile.SetTotalSoldiers(1);
        tile.SetActiveSoldiers(1);
    }

protected:
    // The menu belongs to the match, so its state persists across Update calls within a test.
    BuildMenu& Menu() { return match->GetBuildMenu(); }
};

// A short alias for the reason given to items the tutorial does not allow.
constexpr int32_t kTutorial = kReasonNotAvailableInTutorial;
} // namespace

// Reasons of the ten items for each situation; an item is usable exactly
// when its reason is 0, and item 9 always is, with the tutorial's reason.
TEST_F(BuildMenuTest, ReasonsAndStatesOfTheTenItems)
{
    // Each case has a label for the trace, a setup applied after Reset, and the expected reason
    // for each of items 0 to 9.
    const struct
    {
        const char* name;
        std::function<void(BuildMenuTest&)> setup;
        std::array<int32_t, 10> reasons;
    } cases[] = {
        {"bare tiles, no credits", [](BuildMenuTest&) {}, {2, 8, 3, 8, 1, 8, 1, 5, 4, kTutorial}},
        {"bare tiles, enough credits",
         [](BuildMenuTest& t) { t.P(0).SetCredits(50); },
         {2, 0, 3, 0, 1, 0, 1, 5, 4, kTutorial}},
        {"one tile with everything, a bare one, rich",
         [](BuildMenuTest& t)
         {
             t.Everything(t.T(5));
             t.P(0).SetCredits(999);
         },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, kTutorial}},
        {"every tile built up and full, no taxi left",
         [](BuildMenuTest& t)
         {
             for (uint32_t i : {1u, 5u, 9u, 13u})
             {
                 t.Everything(t.T(i));
                 t.T(i).SetTotalSoldiers(16);
                 t.T(i).SetActiveSoldiers(0);
                 t.T(i).SetTotalShells(9);
                 t.T(i).SetActiveShells(0);
             }
             t.P(0).SetCredits(999);
             t.P(0).SetTaxis(3);
         },
         {0, 6, 11, 6, 7, 6, 10, 5, 4, kTutorial}},
        {"barrack with room but the turn's soldiers built, taxis bought",
         [](BuildMenuTest& t)
         {
             t.Everything(t.T(5));
             t.T(5).SetSoldiersBuiltThisTurn(8);
             t.P(0).SetCredits(1);
             t.P(0).SetTaxis(1);
             t.P(0).SetTaxisBoughtThisTurn(3);
         },
         {0, 8, 8, 8, 9, 8, 10, 0, 0, kTutorial}},
        // Room on one barrack tile, production left on another: usable.
        {"walkers from two tiles' bits",
         [](BuildMenuTest& t)
         {
             t.T(5).AddBarrack();
             t.T(5).SetBarrackActive(true);
             t.T(5).SetTotalSoldiers(16);
             t.T(9).AddBarrack();
             t.T(9).SetBarrackActive(true);
             t.T(9).SetSoldiersBuiltThisTurn(8);
             t.P(0).SetCredits(2);
         },
         {2, 8, 3, 8, 0, 8, 8, 5, 4, kTutorial}},
        {"inactive buildings count as none to use",
         [](BuildMenuTest& t)
         {
             t.Everything(t.T(5));
             t.T(5).SetHarvesterActive(false);
             t.T(5).SetBarrackActive(false);
             t.T(5).SetCannonActive(false);
             t.T(5).SetActiveSoldiers(0);
             t.P(0).SetCredits(999);
         },
         {2, 0, 3, 0, 1, 0, 1, 5, 4, kTutorial}},
    };
    // Each case starts from a fresh match, then applies its setup, then recomputes the menu for
    // player 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        c.setup(*this);
        Menu().Update(P(0));
        for (uint32_t item = 0; item < 10; ++item)
        {
            EXPECT_EQ(c.reasons[item], Menu().GetReason(item)) << "item " << item;
            // An item's state is 1 when its reason is 0. Item 9 is always 1, even though its
            // reason is the tutorial one.
            EXPECT_EQ(item == 9 || c.reasons[item] == 0 ? 1 : 0, Menu().GetButtonState(item))
                << "item " << item;
        }
    }
}

// A tutorial's mask: forbidden items keep their state and get reason 12.
TEST_F(BuildMenuTest, MaskKeepsForbiddenItemsAsTheyWere)
{
    P(0).SetCredits(999);
    // These states are set before the mask, and they must survive the mask unchanged.
    Menu().SetButtonState(1, 1);
    Menu().SetButtonState(2, 0);
    // Only bit 7 is set, so item 7 is the only item the mask allows.
    Menu().SetEnabledButtons(1u << 7);
    Menu().SetButtonState(1, 0); // forbidden: no effect
    Menu().Update(P(0));
    EXPECT_EQ(1, Menu().GetButtonState(1));
    EXPECT_EQ(0, Menu().GetButtonState(2));
    EXPECT_EQ(kTutorial, Menu().GetReason(1));
    EXPECT_EQ(kTutorial, Menu().GetReason(9));
    // The allowed item is still worked out normally, and here it gets the reason for needing an
    // active walker.
    EXPECT_EQ(kReasonActiveWalkerRequired, Menu().GetReason(7));
    EXPECT_EQ(0, Menu().GetButtonState(7));
    EXPECT_EQ(0, Menu().GetButtonState(12)); // off the items
}

// Only a person at this machine gets his menu worked out.
TEST_F(BuildMenuTest, UpdateForAComputerPlayerChangesNothing)
{
    // A state set by hand, which an update for another player must leave alone.
    Menu().SetButtonState(4, 1);
    Menu().Update(P(1));
    EXPECT_EQ(1, Menu().GetButtonState(4));
    EXPECT_EQ(0, Menu().GetReason(4));
}

TEST_F(BuildMenuTest, HoveringPlaysTheNavigationSoundOncePerItem)
{
    // Rolling over the same item twice plays the sound once. Rolling onto a name with no item, and
    // rolling out, play nothing.
    const uint64_t navigate = MakeStringId("interface_buildmenu_navigate").GetValue();
    Menu().Update(P(0));
    EXPECT_EQ(BuildMenu::kNoItem, Menu().GetSelectedButton());
    EXPECT_EQ(0, Menu().GetSelectedReason());

    Menu().OnButtonRolledOver(String("btnAmmo"));
    Menu().OnButtonRolledOver(String("btnAmmo"));
    EXPECT_EQ(2, Menu().GetSelectedButton());
    EXPECT_EQ(kReasonActiveCannonRequired, Menu().GetSelectedReason());
    ASSERT_EQ(1u, audio.played.size());
    EXPECT_EQ(navigate, audio.played[0].name);
    EXPECT_FALSE(audio.played[0].loop);
    EXPECT_EQ(1.0f, audio.played[0].volume);

    Menu().OnButtonRolledOver(String("btnEndTurn")); // no item: unchanged
    EXPECT_EQ(2, Menu().GetSelectedButton());
    Menu().OnButtonRolledOut();
    EXPECT_EQ(BuildMenu::kNoItem, Menu().GetSelectedButton());
    EXPECT_EQ(1u, audio.played.size());

    // During the computer player's turn: hovered, silently.
    match->SetCurrentPlayer(1);
    // During player 1's turn the hovered item still changes, but no sound is added.
    Menu().OnButtonRolledOver(String("btnShoot"));
    EXPECT_EQ(8, Menu().GetSelectedButton());
    EXPECT_EQ(1u, audio.played.size());
}
