/*
 * Tests the helpers that drive UI movie clips: map cells, the large dialog, a room slot's ready
 * indicator, and the screen title and info bar layouts. Each helper runs on a RecordingUiMovie,
 * and the test compares the recorded variable sets and gotoAndStop calls, in order, with the
 * expected lists. The ready-indicator test also plays cues through an AudioTestBed and reads back
 * which wave indices sounded.
 */
#include "game/ui/ScreenWidgets.h"
#include "game/audio/AudioTestBed.h"

#include "fakes/RecordingUiMovie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The cell of a level is its place on its page of twelve; the other kind of
// the cell is hidden first.
TEST(ScreenWidgets, MapCellsNumberTwelveLevelsAPage)
{
    struct Case
    {
        uint32_t level;
        bool selectable;
        std::vector<std::string> calls;
    };
    // Level 11 takes cell 12, level 12 takes cell 01 of the next page, and level 13 takes cell 02,
    // which fits level modulo 12 plus one written with two digits. The clip of the other kind is
    // hidden before this one is shown and stopped.
    const Case cases[] = {
        {11,
         true,
         {"set frmMapInfo.mapUnavailable12._visible=false", "set frmMapInfo.mapSelectable12._visible=true",
          "frmMapInfo.mapSelectable12.gotoAndStop()"}},
        {12,
         false,
         {"set frmMapInfo.mapSelectable01._visible=false", "set frmMapInfo.mapUnavailable01._visible=true",
          "frmMapInfo.mapUnavailable01.gotoAndStop()"}},
        {13,
         true,
         {"set frmMapInfo.mapUnavailable02._visible=false", "set frmMapInfo.mapSelectable02._visible=true",
          "frmMapInfo.mapSelectable02.gotoAndStop()"}},
    };
    for (const Case& c : cases)
    {
        RecordingUiMovie movie;
        SetMapCell(movie, c.level, c.selectable, String("frmMapInfo"));
        EXPECT_EQ(movie.calls, c.calls) << c.level;
    }
}

// The large dialog: hidden, its frame, then shown with the buttons and the
// busy indicator its kind has; a queued click is not delivered inside it.
TEST(ScreenWidgets, LargeDialogKindsChooseButtonsAndBusyIndicator)
{
    struct Case
    {
        uint32_t kind;
        std::vector<std::string> calls;
    };
    // Kind 2 goes to the withButtons frame with Cancel and Continue and no busy indicator. Kind 3
    // has no buttons but shows the indicator. Kind 9 has neither.
    const Case cases[] = {
        {2,
         {"set frmLargeCustomDialog._visible=false", "frmLargeCustomDialog.gotoAndStop(withButtons)",
          "set frmLargeCustomDialog._visible=true", "set frmLargeCustomDialog.txt.text=Label_Busy",
          "set frmLargeCustomDialog.btnLeft._visible=true",
          "set frmLargeCustomDialog.btnLeft.txt.text=Label_Cancel",
          "set frmLargeCustomDialog.btnRight._visible=true",
          "set frmLargeCustomDialog.btnRight.txt.text=Button_Continue",
          "set frmLargeCustomDialog.busyIndicator._visible=false"}},
        {3,
         {"set frmLargeCustomDialog._visible=false", "frmLargeCustomDialog.gotoAndStop(withoutButtons)",
          "set frmLargeCustomDialog._visible=true", "set frmLargeCustomDialog.txt.text=Label_Busy",
          "set frmLargeCustomDialog.btnLeft._visible=false",
          "set frmLargeCustomDialog.btnRight._visible=false",
          "set frmLargeCustomDialog.busyIndicator._visible=true"}},
        {9,
         {"set frmLargeCustomDialog._visible=false", "frmLargeCustomDialog.gotoAndStop(withoutButtons)",
          "set frmLargeCustomDialog._visible=true", "set frmLargeCustomDialog.txt.text=Label_Busy",
          "set frmLargeCustomDialog.btnLeft._visible=false",
          "set frmLargeCustomDialog.btnRight._visible=false",
          "set frmLargeCustomDialog.busyIndicator._visible=false"}},
    };
    for (const Case& c : cases)
    {
        RecordingUiMovie movie;
        // A click is queued before the dialog is shown. The movie must not advance and the click
        // must still be queued afterwards.
        movie.QueueCommand("ButtonReleased", "btnCircle");
        ShowLargeDialog(movie, c.kind, WString(u"Label_Busy"));
        EXPECT_EQ(movie.calls, c.calls) << c.kind;
        EXPECT_EQ(movie.advancedSeconds, 0.0f);
        EXPECT_EQ(1u, movie.queuedCommands.size()) << "a click waits for the frame's own advance";
    }
}

// The ready indicator sounds only when it changes, and only when asked to.
TEST(ScreenWidgets, RoomSlotReadySoundsOnlyOnAChange)
{
    AudioTestBed audio;
    // Distinct wave indices 4 and 5 let heard() tell the set cue from the unset cue.
    audio.Add1D("menu_player_set_ready", {4});
    audio.Add1D("menu_player_unset_ready", {5});
    audio.Index();
    // Updates the audio, collects the wave index of each live channel, finishes those channels and
    // updates again, so each call reports only the sounds since the last call.
    const auto heard = [&audio]
    {
        audio.Update();
        std::vector<int> waves;
        for (const auto channel : audio.layer->Live())
        {
            waves.push_back(audio.layer->IndexOf(channel));
            audio.layer->Finish(channel);
        }
        audio.Update();
        return waves;
    };

    RecordingUiMovie movie;
    // Slot 1 drives the playerSlot2 clip.
    SetRoomSlotReadyVisible(movie, 1, true, true);
    EXPECT_EQ(movie.variables.at("frmPlayerSlots.playerSlot2.playerSlotInfo.frmReady._visible").GetBool(),
              true);
    EXPECT_EQ(heard(), std::vector<int>{4});
    // Setting the same visibility again plays nothing.
    SetRoomSlotReadyVisible(movie, 1, true, true);
    EXPECT_EQ(heard(), std::vector<int>{});
    // A change with the sound flag off is silent.
    SetRoomSlotReadyVisible(movie, 1, false, false);
    EXPECT_EQ(heard(), std::vector<int>{});
    // Two changes with sound on play the set cue and then the unset cue.
    SetRoomSlotReadyVisible(movie, 1, true, true);
    SetRoomSlotReadyVisible(movie, 1, false, true);
    EXPECT_EQ(heard(), (std::vector<int>{4, 5}));
}

// Layout variants follow the widescreen flag the movie's user data points to;
// a clip that is not on the frame is left alone.
TEST(ScreenWidgets, ScreenTitleAndInfoBarPickTheirLayout)
{
    RecordingUiMovie movie;
    int32_t wide = 1;
    // The layout is read through this pointer on every call, so changing wide further down
    // switches later calls to the 4:3 variants.
    movie.SetUserData(&wide);
    EnterScreenFrame(movie, String("Settings"));
    SetInfoBarLayout(movie, true);
    // Neither the title clip nor the info bar variable exists yet, so only the frame change is
    // recorded.
    EXPECT_EQ(movie.calls, std::vector<std::string>{"_root.gotoAndStop(Settings)"});

    // Defining these variables puts both clips on the frame, so the calls below reach them.
    movie.variables["screenTitle.txt.text"] = UiMovieValue("Title");
    movie.variables["frmInfoBar.txtInfoText.text"] = UiMovieValue("");
    movie.calls.clear();
    EnterScreenFrame(movie, String("Settings"));
    SetInfoBarLayout(movie, true);
    wide = 0;
    SetInfoBarLayout(movie, false);
    // Button 0 with 1 stops btnCircle on Available and shows both the button and its text.
    SetInfoBarButton(movie, 0, 1);
    EXPECT_EQ(movie.calls,
              (std::vector<std::string>{
                  "_root.gotoAndStop(Settings)", "screenTitle.gotoAndStop(ScreenTitle169)",
                  "frmInfoBar.gotoAndStop(MultiLine169)", "frmInfoBar.gotoAndStop(SingleLine43)",
                  "frmInfoBar.btnCircle.gotoAndStop(Available)", "set frmInfoBar.btnCircle._visible=true",
                  "set frmInfoBar.txtCircle._visible=true"}));
}
