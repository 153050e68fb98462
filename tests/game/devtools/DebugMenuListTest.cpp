/*
 * Checks DebugMenuList's cursor, selection, text output and selector labels. MakeList builds a
 * list from a string of flag letters, one row per letter, with each row's id equal to its
 * position. Each cursor case selects a start row, clears the changed flag, steps once in one
 * direction and checks the landing row and the flag. The other tests cover how the first row is
 * chosen, how WriteText numbers and marks its lines, and how Draw and a cursor step set and clear
 * the changed flag.
 */
#include "game/devtools/DebugMenuList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// One row's flags: 'o' selectable, 'd' disabled, 'i' invisible, 'b' both off.
SharedPtr<DebugMenuList> MakeList(const std::string& rows)
{
    // The title "Debug" becomes the first line of WriteText.
    SharedPtr<DebugMenuList> list = MakeShared<DebugMenuList>(String("Debug"));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // 'o' and 'i' are enabled; 'o' and 'd' are visible; 'b' is neither. Only an 'o' row is
        // both, which is what the cursor stops on.
        const bool enabled = rows[i] == 'o' || rows[i] == 'i';
        const bool visible = rows[i] == 'o' || rows[i] == 'd';
        const std::string label = "row " + std::to_string(i);
        list->AddRow(
            MakeShared<DebugMenuRow>(String(label.c_str()), static_cast<int32_t>(i), enabled, visible));
    }
    return list;
}

// rows uses MakeList's letters; start is the id first selected; next chooses SelectNext over
// SelectPrevious; expected is the id the cursor should land on.
struct CursorCase
{
    const char* name;
    std::string rows;
    int32_t start;
    bool next;
    int32_t expected;
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const CursorCase& c, std::ostream* out)
{
    *out << c.name;
}

class DebugMenuListCursor : public testing::TestWithParam<CursorCase>
{
};

TEST_P(DebugMenuListCursor, StopsOnlyOnSelectableRows)
{
    const CursorCase& c = GetParam();
    SharedPtr<DebugMenuList> list = MakeList(c.rows);
    list->Select(list->GetRow(static_cast<uint32_t>(c.start)).Get());
    // The flag is cleared after the start is selected, so the check below sees only what the
    // single step changed.
    list->SetChanged(false);
    if (c.next)
        list->SelectNext();
    else
        list->SelectPrevious();
    EXPECT_EQ(list->GetSelected()->GetId(), c.expected);
    // Every walk over two or more slots marks the page changed, also one that
    // comes back to where it started.
    EXPECT_EQ(list->IsChanged(), c.rows.size() >= 2);
}

// Example: NextWrapsFromLast on "dooid" from row 2 skips 3 ('i') and 4 ('d'), wraps past 0 ('d')
// and lands on 1. FullCircle on "dodi" from row 1 passes 2, 3 and 0 and returns to 1. Each
// parameter's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Rules, DebugMenuListCursor,
                         testing::Values(CursorCase{"OnlyRowDisabledNext", "d", 0, true, 0},
                                         CursorCase{"OnlyRowDisabledPrevious", "d", 0, false, 0},
                                         CursorCase{"NextSkipsDisabledAndInvisible", "oidbo", 0, true, 4},
                                         CursorCase{"PreviousSkipsDisabledAndInvisible", "oidbo", 4, false,
                                                    0},
                                         CursorCase{"NextWrapsFromLast", "dooid", 2, true, 1},
                                         CursorCase{"PreviousWrapsFromFirst", "odoid", 0, false, 2},
                                         CursorCase{"FullCircleNext", "dodi", 1, true, 1},
                                         CursorCase{"FullCirclePrevious", "dodi", 1, false, 1}),
                         [](const testing::TestParamInfo<CursorCase>& info)
                         { return std::string(info.param.name); });

TEST(DebugMenuList, FirstRowAddedIsSelectedEvenWhenInvisibleUntilSelectFirst)
{
    SharedPtr<DebugMenuList> list = MakeList("idoo");
    // Row 0 is an 'i' row, yet it is selected because it was added first.
    EXPECT_EQ(list->GetSelected()->GetId(), 0);
    list->SelectFirst();
    // SelectFirst passes 'i' and 'd' and lands on id 2, the first 'o'.
    EXPECT_EQ(list->GetSelected()->GetId(), 2);

    // Nothing selectable: SelectFirst leaves the selection alone.
    SharedPtr<DebugMenuList> none = MakeList("bdi");
    none->SetChanged(false);
    none->SelectFirst();
    EXPECT_EQ(none->GetSelected()->GetId(), 0);
    // With no 'o' row, SelectFirst neither moves the cursor nor sets the changed flag.
    EXPECT_FALSE(none->IsChanged());
}

TEST(DebugMenuList, TextKeepsRowNumbersAndMarksSelectedAndDisabledRows)
{
    // Row 1 invisible: rows 0 and 2 take consecutive lines with their own numbers.
    SharedPtr<DebugMenuList> list = MakeList("oiooood");
    list->Select(list->GetRow(5).Get());
    // Each line shows the row's own id, so invisible row 1 leaves a gap in the numbers. '*' marks
    // the selected row, 'X' marks disabled row 6 and a space marks the rest.
    EXPECT_EQ(std::string(list->WriteText(0).CStr()), "Debug\n"
                                                      " 0: row 0\n"
                                                      " 2: row 2\n"
                                                      " 3: row 3\n"
                                                      " 4: row 4\n"
                                                      "*5: row 5\n"
                                                      "X6: row 6\n"
                                                      "--\n");
    // Only mode 0 closes the text with "--".
    EXPECT_EQ(std::string(list->WriteText(2).CStr()).find("--"), std::string::npos);

    // The debugger output is written once per change; mode 1 draws every frame.
    list->Draw(0);
    EXPECT_FALSE(list->IsChanged());
    // From row 5 the step skips disabled row 6 and wraps to row 0, which sets the flag again.
    list->SelectNext();
    EXPECT_TRUE(list->IsChanged());
}

TEST(DebugMenuList, SelectorLabelHasThreeForms)
{
    // The second argument picks the form: 2 gives arrows, 1 gives dashes and 0 replaces the name
    // with "None available".
    EXPECT_STREQ(MakeSelectorLabel(String("boom"), 2).CStr(), "<-- boom-->");
    EXPECT_STREQ(MakeSelectorLabel(String("boom"), 1).CStr(), "--- boom---");
    EXPECT_STREQ(MakeSelectorLabel(String("boom"), 0).CStr(), "--- None available ---");
}
} // namespace
