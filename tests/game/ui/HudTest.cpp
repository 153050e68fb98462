/*
 * Drives the HUD through the fixture's recorded movie: each test calls Init, Update, setters or
 * emitted button signals on ui, then compares the movie calls with exact expected strings. CallsTo
 * picks the recorded calls that start with a prefix. Take returns the calls made since the last
 * Take, so a bare Take() clears what came before. A test that needs other players builds its own
 * MatchFacade and sets it into context.match before BuildBoard and Init. Free tests at the end
 * cover the reason-label table and the fail popup's centre button.
 */
#include "HudFixture.h"

#include "fakes/StringTableBed.h"
#include "game/app/system/PlatformServices.h"
#include "game/match/turns/BuildMenu.h"
#include "game/ui/FailPopup.h"
#include "game/ui/LanguageTextTables.h"

using Calls = std::vector<std::string>;

TEST_F(HudFixture, InitDescribesTilesAndOrdersPanelsFromTheViewingPlayer)
{
    // Players 0 and 2 computers, 1 a person here; player 0 to move.
    match = MakeOwned<MatchFacade>(&context, 3, audio, progress);
    match->SetHud(&ui);
    context.match = match.Get();
    const PlayerKind kinds[] = {kPlayerComputer, kPlayerLocal, kPlayerComputer};
    const char16_t* names[] = {u"ann", u"bob", u"cy"};
    for (uint32_t i = 0; i < 3; ++i)
        match->AddPlayer(i, WString(names[i]), static_cast<int32_t>(i), kinds[i], i == 1, i == 1,
                         static_cast<int32_t>(i));
    BuildBoard();
    T(1).SetTotalSoldiers(6);
    T(1).SetActiveSoldiers(4);
    T(5).AddCannon();
    T(5).SetTotalShells(3);
    T(5).SetActiveShells(2);
    context.turnTimeType = kTurnTimeUnlimited;

    // With turnTimeType unlimited, Init must send no SetTime call.
    ui.Init(context);

    // Tile 1 has no cannon: 0 shells; owned by 0, the current player, not
    // the viewing player 1.
    EXPECT_EQ(CallsTo("_root.SetTileProperties(1,"),
              (Calls{"_root.SetTileProperties(1, 4, 6, 0, 0, false, true, false, true)"}));
    // After the tile index come active then total soldiers (4 and 6 set above) and active then
    // total shells (2 and 3), then whether a cannon stands on the tile.
    EXPECT_EQ(CallsTo("_root.SetTileProperties(5,"),
              (Calls{"_root.SetTileProperties(5, 0, 0, 2, 3, true, true, false, true)"}));
    // Panels start at the viewing player 1 and wrap round to 0, so the order is 1, 2, 0.
    EXPECT_EQ(
        CallsTo("_root.AddPlayerPanel"),
        (Calls{"_root.AddPlayerPanel(1, 1)", "_root.AddPlayerPanel(2, 2)", "_root.AddPlayerPanel(0, 0)"}));
    // Panel positions are laid out from the viewing player, 1 here.
    EXPECT_EQ(CallsTo("_root.InitPlayerPanelPositions"), (Calls{"_root.InitPlayerPanelPositions(1)"}));
    // Names and titles go with "$" in front: shown as they are.
    EXPECT_EQ(CallsTo("_root.SetPlayerName(1"), (Calls{"_root.SetPlayerName(1, $bob)"}));
    EXPECT_EQ(CallsTo("_root.SetPlayerTitle(2"), (Calls{"_root.SetPlayerTitle(2, $yc)"}));
    EXPECT_TRUE(CallsTo("_root.SetTime").empty());
    EXPECT_EQ(CallsTo("_root.InitTiles"), Calls{"_root.InitTiles(20)"});
}

TEST_F(HudFixture, InitSendsTheTurnTimeOfALimitedMatch)
{
    // Any type other than unlimited makes Init send the starting seconds.
    context.turnTimeType = 1;
    ui.Init(context);
    EXPECT_EQ(CallsTo("_root.SetTime"), Calls{"_root.SetTime(75)"});
    // The same seconds again are not sent; others are.
    Take();
    // 75 equals the last value sent, so it is dropped; the HUD compares against what it sent
    // before.
    ui.SetTime(75);
    ui.SetTime(74);
    EXPECT_EQ(Take(), Calls{"_root.SetTime(74)"});
}

TEST_F(HudFixture, AMatchWithoutLocalPlayersViewsFromTheCurrentPlayer)
{
    match = MakeOwned<MatchFacade>(&context, 2, audio, progress);
    context.match = match.Get();
    // With every player a computer, no one views from here, and the panels are placed from the
    // current player 0.
    for (uint32_t i = 0; i < 2; ++i)
        match->AddPlayer(i, WString(u"c"), static_cast<int32_t>(i), kPlayerComputer, true, false,
                         static_cast<int32_t>(i));
    BuildBoard();
    ui.Init(context);
    EXPECT_EQ(CallsTo("_root.InitPlayerPanelPositions"), (Calls{"_root.InitPlayerPanelPositions(0)"}));
}

TEST_F(HudFixture, UpdateSendsOnlyWhatChanged)
{
    ui.Init(context);
    Take();
    ui.Update(context);
    // The first update sends the indicators' initial values.
    const Calls first = Take();
    // Each indicator value must appear somewhere in the first update's calls; the order among them
    // is not checked.
    for (const char* expected :
         {"_root.SetMoveIndicatorVisibility(false)", "_root.SetMoveIndicatorType(0)",
          "_root.SetMoveIndicatorNumUnits(0)", "_root.SetBuildWalkerIndicatorVisibility(false)",
          "_root.SetBuildAmmoIndicatorAmount(0)"})
        EXPECT_NE(std::find(first.begin(), first.end(), expected), first.end()) << expected;

    // The count goes to 5 and back to 3, yet only one call with 3 goes out: setters store values
    // and Update sends the final state.
    ui.SetTileTotalSoldiers(3, 5);
    ui.SetTileTotalSoldiers(3, 3);
    ui.SetTileInfoVisible(3, true);
    ui.SetTileTotalSoldiers(500, 1); // no such tile: ignored
    ui.Update(context);
    EXPECT_EQ(CallsTo("_root.SetNum"), Calls{"_root.SetNumTotalSoldiers(3, 3)"});
    EXPECT_EQ(CallsTo("_root.SetTileInfoVisibility"), Calls{"_root.SetTileInfoVisibility(3, true)"});
    Take();

    // A second update with nothing changed sends no counts and no move-indicator calls.
    ui.Update(context);
    EXPECT_TRUE(CallsTo("_root.SetNum").empty());
    EXPECT_TRUE(CallsTo("_root.SetMoveIndicator").empty());

    // Credits changed since the panels were filled.
    P(1).SetCredits(P(1).GetCredits() + 7);
    // The credits are read again on Update and compared with what the panel shows, so a change
    // made directly on the player still reaches the movie.
    ui.Update(context);
    EXPECT_EQ(CallsTo("_root.SetPlayerMoney"),
              Calls{"_root.SetPlayerMoney(1, " + std::to_string(P(1).GetCredits()) + ")"});
}

TEST_F(HudFixture, TileSettersBeforeInitDoNothing)
{
    ui.SetTileActiveSoldiers(0, 3);
    ui.SetPaused(true, false, true);
    ui.SetTutorialPanelVisible(true);
    ui.Draw(context, 0.1f);
    // Even after a later Init and Update, neither the early soldier count nor the early pause
    // reaches the movie, so setters called before Init leave nothing pending.
    ui.Init(context);
    ui.Update(context);
    EXPECT_TRUE(CallsTo("_root.SetNumActiveSoldiers").empty());
    EXPECT_TRUE(CallsTo("_root.Pause").empty());
}

TEST_F(HudFixture, SoldierPositionsGoAsArraysOneEntryPerTileWithSoldiers)
{
    T(1).SetTotalSoldiers(2);
    T(13).SetTotalSoldiers(9);
    ui.Init(context);
    Take();
    ui.Update(context);
    // Tile 1 sits at column 0, row 1; tile 13 at column 3, row 1 (stage 1280 x 720).
    EXPECT_EQ(CallsTo("array"),
              (Calls{"array tilesIndices=1,13", "array tilePosX=0,384", "array tilePosY=72,72"}));
    // The count matches the two array entries: tiles 1 and 13 are the only ones given soldiers.
    EXPECT_EQ(CallsTo("SetSoldierInfoPositions"), Calls{"SetSoldierInfoPositions(2)"});
}

TEST_F(HudFixture, HarvestPositionIsSentUntilTheMovieAnswersTrue)
{
    ui.Init(context);
    ui.StartHarvest(6);
    Take();
    ui.Update(context);
    EXPECT_EQ(CallsTo("_root.SetHarvestInfoPosition").size(), 1u);
    // The movie's answer to the call decides whether the HUD keeps sending it.
    Movie().results["_root.SetHarvestInfoPosition"] = UiMovieValue(1);
    ui.Update(context); // a number is not the answer
    Movie().results["_root.SetHarvestInfoPosition"] = UiMovieValue(true);
    ui.Update(context);
    // True stops the sending only after the update that got it: the first three updates each send
    // once and this one sends nothing, three calls in all.
    ui.Update(context);
    EXPECT_EQ(CallsTo("_root.SetHarvestInfoPosition").size(), 3u);
}

TEST(HudReasons, LabelOfEachReasonCode)
{
    const struct
    {
        int32_t code;
        const char* label;
    } cases[] = {{0, ""},
                 {1, "Label_ErrorActiveArmoryRequired"},
                 {8, "Label_ErrorInsufficientFunds"},
                 {12, "Label_ErrorNotAvailableInTutorial"},
                 {13, nullptr}};
    // A null expected label means the code has no label at all, so the pointer is compared and not
    // the text; code 0 maps to an empty label.
    for (const auto& row : cases)
    {
        const char* label = Hud::ReasonLabel(row.code);
        if (row.label == nullptr)
            EXPECT_EQ(label, nullptr) << row.code;
        else
            EXPECT_STREQ(label, row.label) << row.code;
    }
}

TEST_F(HudFixture, ActionFrameFollowsTheBuildMenu)
{
    ui.Init(context);
    Take();
    BuildMenu& menu = match->GetBuildMenu();
    menu.SetActive(true);
    menu.SetOpened(true);
    // Puts button 3 in state 1 so the highlight below carries the menu's own reason for it.
    menu.SetButtonState(3, 1);
    // The HUD's rolled-over button reaches the match's build menu.
    EmitButton(ui.GetButtonSignals().rolledOver, String("btnCannon"));
    ASSERT_EQ(menu.GetSelectedButton(), 3);
    ui.Update(context);
    EXPECT_EQ(
        CallsTo("_root.actionFrame"),
        (Calls{"_root.actionFrame.SetVisibility(true)", "_root.actionFrame.Activate()",
               "_root.actionFrame.SetHighlight(3, " + std::string(Hud::ReasonLabel(menu.GetReason(3))) + ")",
               "_root.actionFrame.SetItemActivity(3, true)",
               "_root.actionFrame.SetCurrentModeHighlight(7)"}));
    Take();
    // Closing the menu while it stays active sends only Deactivate.
    menu.SetOpened(false);
    ui.Update(context);
    EXPECT_EQ(CallsTo("_root.actionFrame"), Calls{"_root.actionFrame.Deactivate()"});
}

// The build panel shows what the item under the pointer costs, the rules'
// price in place of "[amount]"; a button that buys nothing, and leaving the
// item, hide the line.
TEST_F(HudFixture, TheBuildPanelShowsThePriceOfTheItemUnderThePointer)
{
    StringTableBed bed;
    bed.AddTable("Am-En-General, Onscreen Text2",
                 {{"Label_Price", u"Price: [amount]"}, {"Replace_amount", u"[amount]"}});
    LanguageTextTables tables(FindLanguageTables(bed.group.Get()), &GetLanguageId);
    source.tables = &tables;
    ui.Init(context);
    Take();
    // btnAmmo shows a price of 20, btnMove hides the line, btnCannon shows 25, and rolling out of
    // btnCannon hides the line again.
    for (const char* button : {"btnAmmo", "btnMove", "btnCannon"})
        EmitButton(ui.GetButtonSignals().rolledOver, String(button));
    EmitButton(ui.GetButtonSignals().rolledOut, String("btnCannon"));
    EXPECT_EQ(CallsTo("set actionFrame.txtPrice"),
              (Calls{"set actionFrame.txtPrice.text=$Price: 20", "set actionFrame.txtPrice._visible=true",
                     "set actionFrame.txtPrice._visible=false", "set actionFrame.txtPrice.text=$Price: 25",
                     "set actionFrame.txtPrice._visible=true", "set actionFrame.txtPrice._visible=false"}));
    // The fixture's source outlives the local tables, so the pointer is cleared before they go out
    // of scope.
    source.tables = nullptr;
}

TEST_F(HudFixture, PauseIsSentOnceAndResumeHidesAnInactiveActionFrame)
{
    ui.Init(context);
    Take();
    ui.SetPaused(true, false, true);
    // The repeated pause sends nothing more.
    ui.SetPaused(true, false, true);
    // The resume hides the action frame because no build menu activated it.
    ui.SetPaused(false, false, false);
    EXPECT_EQ(Take(), (Calls{"_root.Pause()", "set _root.tutorialButtons._visible=false",
                             "set _root.tutorialPanel._visible=false", "_root.Resume()",
                             "_root.actionFrame.SetVisibility(false)"}));
}

TEST_F(HudFixture, PopupsShowNamesAsTheyAreAndTutorialPanelsFollowTheirTexts)
{
    ui.Init(context);
    Take();
    ui.ShowEliminationPopup(context, 1, 1);
    ui.ShowVictoryPopup(context, 0);
    // An empty how-to title goes out as empty text, and the how-to panel is hidden.
    ui.SetTutorialPanelTexts(String("Task_A"), String(""), String("Steps_A"));
    ui.ShowTutorialErrorPopup(false);
    EXPECT_EQ(Take(), (Calls{"_root.ShowEliminationPopup(1, $p, $p)",
                             "set eliminationPopup.txtElimination.text=Label_Deserted",
                             "_root.ShowVictoryPopup(0, $p, $p)",
                             "set _root.tutorialPanel.contents.txtTask.text=Task_A",
                             "set _root.tutorialPanel.contents.txtHowToTitle.text=",
                             "set _root.tutorialPanel.contents.txtHowToSteps.text=Steps_A",
                             "set _root.tutorialPanel.contents.howToPanel._visible=false",
                             "set _root.tutorialErrorPopup._visible=true",
                             "_root.tutorialErrorPopup.gotoAndStop(Warning)"}));
}

namespace
{

// Records each choice passed to OnTutorialPopupClosed, so the test can see what the fail popup
// reported when it closed.
class PopupClosedListener final : public GameEventListener
{
public:
    void OnTutorialPopupClosed(uint32_t choice) override { choices.push_back(choice); }
    std::vector<uint32_t> choices;
};

} // namespace

TEST_F(HudFixture, FailPopupClosesOnItsCentreButtonOnly)
{
    PopupClosedListener listener;
    context.listener = &listener;
    ui.Init(context);
    // The popup listens to the HUD's button signals from construction, but presses count only
    // while it is shown.
    FailPopup popup(context, ui);
    EmitButton(ui.GetButtonSignals().released, String("btnCenter")); // closed: ignored
    popup.Show(String("Label_Fail"));
    EmitButton(ui.GetButtonSignals().released, String("btnEndTurn"));
    EXPECT_FALSE(popup.IsClosed());
    Take();
    EmitButton(ui.GetButtonSignals().released, String("btnCenter"));
    EXPECT_TRUE(popup.IsClosed());
    EXPECT_EQ(Take(), Calls{"set _root.tutorialErrorPopup._visible=false"});
    // Closing reports choice 2 to the context's listener exactly once.
    EXPECT_EQ(listener.choices, std::vector<uint32_t>{2});
    // After Disconnect the popup no longer hears the HUD's buttons, so showing it again and
    // pressing the centre button adds no choice.
    popup.Disconnect();
    popup.Show(String("Label_Fail"));
    EmitButton(ui.GetButtonSignals().released, String("btnCenter"));
    EXPECT_EQ(listener.choices.size(), 1u);
}
