#pragma once

#include "platform/pads/PadState.h"

#include <cstdint>

namespace Platform
{

// Where pad states come from: the controllers on this machine (SdlPadSource)
// or, in tests, a fake.
class PadSource
{
public:
    virtual ~PadSource() = default;

    // Fills `state` for pad `userIndex` (0 to 3) and returns kPadSuccess, or
    // returns kPadNotConnected (nothing connected there) or kPadBadIndex and
    // leaves `state` alone.
    virtual uint32_t GetState(uint32_t userIndex, PadState& state) = 0;

    // While disabled, connected pads report a neutral state (no buttons,
    // centred sticks, released triggers).
    virtual void Enable(bool enabled) = 0;
};

// The process's pad source over SDL's game controllers, started on first use.
PadSource& SystemPads();

} // namespace Platform
