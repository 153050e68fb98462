#pragma once

#include <cstdint>

// InterfaceModeTable: what the match asks of the in-game interface modes
// (GameContext::GetInterfaceModes). The user interface implements it. Index 0
// is the command mode a local player starts a turn in, 9 the waiting mode.
// The play state makes the table and updates it every frame while it plays.
class InterfaceModeTable
{
public:
    static constexpr uint32_t kCommandMode = 0;
    static constexpr uint32_t kWaitingMode = 9;

    virtual ~InterfaceModeTable() = default;

    virtual uint32_t GetCurrentIndex() const = 0;
    // Switches to the mode when the current mode allows it.
    virtual void RequestMode(uint32_t index) = 0;
    // Switches now.
    virtual void SetMode(uint32_t index) = 0;
    // Switches now, dropping whatever the current mode had pending.
    virtual void ForceMode(uint32_t index) = 0;
    virtual bool IsEnabled() const = 0;
    // Whether the modes process input at all.
    virtual void SetEnabled(bool enabled) = 0;
    // The step of one frame of the current mode.
    virtual void Update() = 0;
};
