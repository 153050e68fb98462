#include <gtest/gtest.h>

#include "game/app/match/AppProgressAnnouncer.h"
#include "game/match/play/NullMatchMenu.h"
#include "game/worldview/view/WorldNotifications.h"

namespace
{
TEST(AppProgressAnnouncer, NoticesReachTheWorldViewsQueueAndKeysStandInForMissingTexts)
{
    AppProgressAnnouncer announcer;
    // No interface yet: the key itself, never a blank notice.
    EXPECT_EQ(announcer.LookupText(String("Achievement_FirstWin")), WString(u"Achievement_FirstWin"));

    ASSERT_FALSE(IsNotificationPending());
    announcer.QueueNotification(WString(u"Title earned"));
    EXPECT_TRUE(IsNotificationPending());

    // Shown for its time, then gone: the queue is the process's, so leave it empty.
    NullMatchMenu menu;
    WorldNotifications::Get().Update(0.0f, menu);
    WorldNotifications::Get().Update(WorldNotifications::kShowSeconds + 1.0f, menu);
    WorldNotifications::Get().Update(0.0f, menu);
    EXPECT_FALSE(IsNotificationPending());
}
} // namespace
