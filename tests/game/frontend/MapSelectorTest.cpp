/*
 * Covers three helpers of the map selector: the suffix naming each grid cell, MapButton's write of
 * its finished sign, highlight and frame to a recording movie, and the help lines the translator
 * builds from string tables and the loaded scoreboard title properties. The title test installs
 * its properties globally and resets them to null at the end.
 */
#include "game/frontend/MapButton.h"
#include "game/frontend/MapSelectorTexts.h"

#include "fakes/RecordingUiMovie.h"
#include "fakes/StringTableBed.h"
#include "game/app/system/PlatformServices.h"
#include "game/match/RuleContent.h"
#include "game/match/rules/ScoreBoardTitleProperties.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/UiTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Language id passed to each text call.
constexpr int32_t kEnglish = 1;

// Copies a WString into a std::u16string so gtest can compare and print it.
std::u16string Std(const WString& text)
{
    return std::u16string(text.CStr(), text.Size());
}
} // namespace

TEST(MapSelector, CellSuffixesRunRowThenColumnAndEndAtEleven)
{
    // Cell n gives row n / 3 and column n % 3 + 1, so cell 4 gives "12". Cells 12 and 13 are past
    // the 12 cells of the grid and give an empty suffix.
    const char* const expected[] = {"01", "02", "03", "11", "12", "13", "21",
                                    "22", "23", "31", "32", "33", "",   ""};
    for (uint32_t cell = 0; cell < 14; ++cell)
        EXPECT_EQ(std::string(MapCellSuffix(cell).CStr()), expected[cell]) << cell;
    // The largest index also gives an empty suffix.
    EXPECT_EQ(std::string(MapCellSuffix(0xFFFFFFFFu).CStr()), "");
}

// Send always writes the finished sign and the highlight, false ones too, and
// then the button's frame: "Unavailable" whatever the set flag, else "Set" or
// "NotSet"; the setters alone write nothing.
TEST(MapSelector, MapButtonSendsItsSignItsHighlightAndItsFrame)
{
    struct Case
    {
        bool finished, highlighted, set, available;
        const char* frame;
    };
    const Case cases[] = {
        {false, false, false, true, "NotSet"},
        {true, true, true, true, "Set"},
        {true, false, true, false, "Unavailable"},
        {false, true, false, false, "Unavailable"},
    };
    const String prefix("frmRoomBrowserPopups.popupMap.frmMapInfo");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        // The constructor gets the opposite of each expected flag, so every setter below has to
        // change a value. Cell 4 names the button map12.
        MapButton button(prefix, MapCellSuffix(4), !c.highlighted, !c.set, !c.available);
        EXPECT_EQ(std::string(button.GetButton().GetName().CStr()),
                  "frmRoomBrowserPopups.popupMap.frmMapInfo.map12");
        EXPECT_FALSE(button.GetButton().IsChosen());
        RecordingUiMovie movie;
        button.SetFinished(c.finished);
        button.SetHighlighted(c.highlighted);
        button.SetSelected(c.set);
        button.SetAvailable(c.available);
        EXPECT_EQ(button.IsAvailable(), c.available);
        // Setting the flags alone records no movie call; only Send writes them.
        EXPECT_TRUE(movie.calls.empty());
        button.Send(movie);
        // Formats a flag as the text the recording movie shows for a visibility value.
        const auto boolean = [](bool value) { return std::string(value ? "true" : "false"); };
        EXPECT_EQ(
            movie.calls,
            (std::vector<std::string>{
                "set frmRoomBrowserPopups.popupMap.frmMapInfo.mapFinished12._visible=" + boolean(c.finished),
                "set frmRoomBrowserPopups.popupMap.frmMapInfo.hlt12._visible=" + boolean(c.highlighted),
                std::string("frmRoomBrowserPopups.popupMap.frmMapInfo.map12.gotoAndStop(") + c.frame + ")"}));
    }
}

// The map and title help lines, shown literally: the map's name put in for
// its placeholder (also an empty name); title 13 with its scoreboard
// position and minimum matches, title 14 with nothing put in even where its
// text holds the placeholders.
TEST(MapSelector, HelpTextsPutTheMapNameAndTheTitleRequirementsIn)
{
    RuleContent rules;
    // A scoreboard-title record with position 10 and minimum matches 15, loaded and then installed
    // as the current properties for TitleDescriptionText.
    SerialisableObject& titles =
        rules.Add("scoreboard_titles", "scoreboard_titles", "ScoreBoardTitleProperties");
    SetInt(titles, "dictator_position", 10);
    SetInt(titles, "dictator_minimum_matches", 15);
    ASSERT_EQ(rules.Load(), ReadResult::Ok);
    ScoreBoardTitleProperties::SetLoaded(static_cast<const ScoreBoardTitleProperties*>(
        rules.Find("scoreboard_titles", "ScoreBoardTitleProperties")));

    StringTableBed bed;
    // The Replace_ keys hold the placeholder texts that are searched for in the description texts.
    bed.AddTable("Am-En-General, Onscreen Text1", {{"Desc_PlayMap", u"Play <map> now: <map>!"},
                                                   {"Replace_MapName", u"<map>"},
                                                   {"Desc_Dictator", u"Top <pos> after <n> matches"},
                                                   {"Desc_Admiral", u"Top <pos> after <n> matches"},
                                                   {"Replace_pos", u"<pos>"},
                                                   {"Replace_match", u"<n>"}});
    bed.AddTable("Am-En-General, Onscreen Text2", {});
    bed.AddTable("Am-En-General, Onscreen Text3", {});
    const SharedPtr<LanguageTextTables> tables(
        new LanguageTextTables(FindLanguageTables(bed.group.Get()), &GetLanguageId));
    const UiTranslator translator(tables);

    // Both placeholders are replaced, and the result carries the leading "$".
    EXPECT_EQ(Std(PlayMapHelpText(translator, WString(u"Isle"), kEnglish)), u"$Play Isle now: Isle!");
    // An empty name still removes the placeholders.
    EXPECT_EQ(Std(PlayMapHelpText(translator, WString(), kEnglish)), u"$Play  now: !");
    // Title 13's text gets 10 and 15 from the loaded properties.
    EXPECT_EQ(Std(TitleDescriptionText(translator, 13, kEnglish)), u"$Top 10 after 15 matches");
    // Title 14's text keeps its placeholders as they are.
    EXPECT_EQ(Std(TitleDescriptionText(translator, 14, kEnglish)), u"$Top <pos> after <n> matches");
    // Clears the global properties so later tests do not see this record.
    ScoreBoardTitleProperties::SetLoaded(nullptr);
}
