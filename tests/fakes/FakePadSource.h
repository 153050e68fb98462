/*
 * Answers pad queries from per-index arrays the test fills: `connected` decides whether a pad is
 * present, `states` what it reports, and `calls` counts every query, failed ones included.
 */
#pragma once

#include "platform/pads/PadSource.h"

// Pads for tests: plug, pull and set each user index's state by hand.
class FakePadSource final : public Platform::PadSource
{
public:
    uint32_t GetState(uint32_t userIndex, Platform::PadState& state) override
    {
        ++calls;
        if (userIndex >= Platform::kPadCount)
            return Platform::kPadBadIndex;
        if (!connected[userIndex])
            return Platform::kPadNotConnected;
        // While disabled, a connected pad still reports success but with a default-constructed
        // state.
        state = enabled ? states[userIndex] : Platform::PadState();
        return Platform::kPadSuccess;
    }

    void Enable(bool on) override { enabled = on; }

    bool connected[Platform::kPadCount] = {};
    Platform::PadState states[Platform::kPadCount] = {};
    bool enabled = false;
    int calls = 0;
};
