#include "platform/os/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Fatal errors can be reported before any window exists and in headless runs;
// the box must then return at once instead of waiting for a click.
TEST(MessageBox, ReturnsAtOnceWithoutAScreen)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EXPECT_FALSE(
        Platform::ShowMessageBox("Vantorr", "no window exists yet", Platform::MessageBoxKind::Error));
}

} // namespace
