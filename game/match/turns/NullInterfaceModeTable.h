#pragma once

#include "game/match/turns/InterfaceModeTable.h"

// The interface modes of a headless match (NullMatchPresentation's):
// switches at once, takes no input.
class NullInterfaceModeTable final : public InterfaceModeTable
{
public:
    uint32_t GetCurrentIndex() const override { return m_current; }
    void RequestMode(uint32_t index) override { m_current = index; }
    void SetMode(uint32_t index) override { m_current = index; }
    void ForceMode(uint32_t index) override { m_current = index; }
    bool IsEnabled() const override { return m_enabled; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    void Update() override {}

private:
    uint32_t m_current = kWaitingMode;
    bool m_enabled = false;
};
