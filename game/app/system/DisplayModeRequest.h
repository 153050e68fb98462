#pragma once

#include <cstdint>

// The display mode the application is to be in, as asked by a full-screen
// toggle. Each frame the shell compares the device with it: while they
// differ the device is asked once to change (and that frame is not
// presented); a mode the device still does not show after it was asked is
// one it cannot reach, so the request is dropped and frames are presented
// again.
struct DisplayModeRequest
{
    enum class Step : uint8_t
    {
        Present, // nothing to change: present the frame
        Change,  // ask the device for the mode; skip presenting
        GiveUp,  // the device was asked and did not get there: drop it
    };

    bool requested = false;
    bool asked = false;
    uint32_t width = 0;
    uint32_t height = 0;
    bool fullScreen = false;
    bool verticalSync = false;

    void Request(uint32_t w, uint32_t h, bool full, bool vsync)
    {
        *this = DisplayModeRequest{true, false, w, h, full, vsync};
    }

    // What to do this frame, given whether the device shows the mode.
    Step Next(bool deviceMatches)
    {
        if (!requested || deviceMatches)
        {
            asked = false;
            return Step::Present;
        }
        if (asked)
        {
            requested = false;
            asked = false;
            return Step::GiveUp;
        }
        asked = true;
        return Step::Change;
    }
};
