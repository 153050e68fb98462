/*
 * Tests the process-wide message log. CreateMessageLog installs it where GetMessageLog finds it,
 * Write stores each text with an RGB colour, and DestroyMessageLog clears it again. The test
 * requires that no log exists when it starts.
 */
#include "Core/MessageLog.h"

#include <gtest/gtest.h>

namespace
{

TEST(MessageLog, KeepsColouredLinesUntilDestroyed)
{
    EXPECT_EQ(GetMessageLog(), nullptr);
    MessageLog* log = CreateMessageLog(1);
    ASSERT_EQ(GetMessageLog(), log);
    EXPECT_TRUE(log->IsEnabled());

    String text("joined room");
    log->Write(text, {0, 1, 0});
    // Changing the source String after Write does not change the stored entry.
    text = "changed afterwards";
    log->Write("failed", {1, 0, 0});
    ASSERT_EQ(log->GetEntries().Size(), 2u);
    EXPECT_STREQ(log->GetEntries()[0].text.CStr(), "joined room");
    EXPECT_EQ(log->GetEntries()[0].colour.g, 1.0f);
    EXPECT_EQ(log->GetEntries()[1].colour.r, 1.0f);

    log->SetEnabled(false);
    EXPECT_FALSE(log->IsEnabled());
    DestroyMessageLog();
    EXPECT_EQ(GetMessageLog(), nullptr);
}

} // namespace
