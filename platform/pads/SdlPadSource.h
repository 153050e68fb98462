#pragma once

#include "platform/pads/PadSource.h"

struct _SDL_GameController;

namespace Platform
{

// Pads over SDL's game controllers. A controller takes the lowest free user
// index when it is first seen and keeps it until it is pulled out.
class SdlPadSource final : public PadSource
{
public:
    SdlPadSource();
    ~SdlPadSource() override;

    uint32_t GetState(uint32_t userIndex, PadState& state) override;
    void Enable(bool enabled) override;

    // Converts one SDL stick axis (y grows downwards) to an upward-growing one.
    static int16_t FlipAxis(int16_t value);
    // Converts one SDL trigger axis (0 to 32767) to a byte.
    static uint8_t TriggerByte(int16_t value);

private:
    void Refresh();

    bool m_started = false;
    bool m_enabled = true;
    _SDL_GameController* m_slots[kPadCount] = {};
    PadState m_last[kPadCount] = {};
};

} // namespace Platform
