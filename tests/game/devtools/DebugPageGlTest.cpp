// The developer page drawn on screen with the debug font: the title and one
// line per visible row, each 0.03 of the screen below the last. The frame is
// saved as debug_page.png in the build folder.

#include "game/devtools/DebugMenuList.h"
#include "game/devtools/PageImage.h"

namespace
{
using PageImage::BandLit;
using PageImage::kHeight;

TEST(DebugPageGl, TitleAndVisibleRowsAreDrawnOneLineEach)
{
    PageImage::Screen screen;
    ASSERT_TRUE(screen.IsReady()) << "no OpenGL device";
    DebugMenuList page(String("Debug"));
    page.AddRow(MakeShared<DebugMenuRow>(String("Run turn timer"), 0, true, false));
    page.AddRow(MakeShared<DebugMenuRow>(String("Stop turn timer"), 1, true, true));
    page.AddRow(MakeShared<DebugMenuRow>(String("Make tile destructible"), 2, false, true));
    page.SelectFirst();

    const std::vector<float> rgba = screen.Draw(page, "debug_page.png");
    ASSERT_FALSE(rgba.empty());
    EXPECT_FALSE(page.IsChanged());

    // Three lines 0.03 of the height (14.4 pixels) apart, nothing below them.
    const uint32_t step = static_cast<uint32_t>(0.03f * kHeight);
    for (uint32_t line = 0; line < 3; ++line)
        EXPECT_TRUE(BandLit(rgba, line * step + 2, line * step + step - 2)) << "line " << line;
    EXPECT_FALSE(BandLit(rgba, 4 * step, kHeight)) << "the invisible row takes no line";
}
} // namespace
