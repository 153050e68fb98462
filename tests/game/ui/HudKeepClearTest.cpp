/*
 * Runs KeepClearOfPanels over a table of boxes and panel sets inside a 1280 by 720 frame, and
 * compares each edge of the moved box with the expected one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/HudKeepClear.h"

namespace
{

using Platform::UiRect;

// A figure overlapping a panel goes the shortest straight way to a place
// clear of every panel and no further off screen than it was.
TEST(HudKeepClear, AFigureMovesTheShortestWayToAPlaceClearOfEveryPanel)
{
    const UiRect frame{0.0f, 0.0f, 1280.0f, 720.0f};
    const UiRect menu{254.0f, 600.0f, 1026.0f, 712.0f};
    const UiRect panel0{12.0f, 12.0f, 262.0f, 78.0f};
    const UiRect panel1{12.0f, 86.0f, 262.0f, 152.0f};
    const UiRect whole{0.0f, 0.0f, 1280.0f, 720.0f};
    struct Case
    {
        const char* name;
        std::vector<UiRect> panels;
        UiRect box;
        UiRect expected;
    };
    // Each move here leaves a 4-unit gap. The build-menu box rises 109, so its bottom sits at 596,
    // above the menu's top at 600. The stacked case lands with its top at 156, below panel1's 152,
    // because a stop at 82 would overlap panel1. The edge box goes left 50, to a right edge of
    // 250, rather than up 134.
    const Case cases[] = {
        {"clear already", {menu}, {600, 500, 660, 530}, {600, 500, 660, 530}},
        {"up out of the build menu", {menu}, {610, 675, 670, 705}, {610, 566, 670, 596}},
        {"past two stacked panels, not back into the first",
         {panel0, panel1},
         {70, 25, 130, 55},
         {70, 156, 130, 186}},
        {"half off the screen's edge and under a panel", {menu}, {240, 700, 300, 730}, {190, 700, 250, 730}},
        {"nowhere clear: stays", {whole}, {600, 300, 660, 330}, {600, 300, 660, 330}},
    };
    for (const Case& c : cases)
    {
        // Each case moves a copy, and its name is streamed into every failed expectation.
        UiRect box = c.box;
        KeepClearOfPanels(box, c.panels, frame);
        EXPECT_EQ(box.left, c.expected.left) << c.name;
        EXPECT_EQ(box.top, c.expected.top) << c.name;
        EXPECT_EQ(box.right, c.expected.right) << c.name;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.name;
    }
}

} // namespace
