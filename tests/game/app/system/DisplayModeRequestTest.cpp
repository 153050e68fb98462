#include "game/app/system/DisplayModeRequest.h"

#include <gtest/gtest.h>

#include <vector>

// Frame by frame, whether the device shows the requested mode and what the
// shell does: a mode the device reaches ends the change; one it cannot reach
// is asked for once and then dropped, so frames are presented again.
TEST(DisplayModeRequest, AModeTheDeviceCannotReachIsDroppedAfterOneTry)
{
    using Step = DisplayModeRequest::Step;
    struct Case
    {
        const char* what;
        std::vector<bool> matches;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"reached", {false, true, true}, {Step::Change, Step::Present, Step::Present}},
        {"never reached",
         {false, false, false, false},
         {Step::Change, Step::GiveUp, Step::Present, Step::Present}},
        {"already there", {true}, {Step::Present}},
    };
    for (const Case& c : cases)
    {
        DisplayModeRequest request;
        request.Request(1280, 720, true, false);
        for (size_t frame = 0; frame < c.matches.size(); ++frame)
            EXPECT_EQ(request.Next(c.matches[frame]), c.steps[frame]) << c.what << ", frame " << frame;
    }
    DisplayModeRequest none;
    EXPECT_EQ(none.Next(false), Step::Present) << "nothing requested";
}
