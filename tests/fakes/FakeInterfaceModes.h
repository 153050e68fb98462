/*
 * Stands in for the interface-mode table: RequestMode, SetMode and ForceMode each switch the
 * current index at once and log the index in their own list, so a test can tell which path was
 * taken.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "game/match/turns/InterfaceModeTable.h"

// An InterfaceModeTable that switches at once and records the requests.
class FakeInterfaceModes : public InterfaceModeTable
{
public:
    // Starts at 10 until a switch call replaces it.
    uint32_t current = 10;
    bool enabled = false;
    std::vector<uint32_t> requested;
    std::vector<uint32_t> forced;
    std::vector<uint32_t> set;
    int updates = 0;

    uint32_t GetCurrentIndex() const override { return current; }
    void RequestMode(uint32_t index) override
    {
        requested.push_back(index);
        current = index;
    }
    void SetMode(uint32_t index) override
    {
        set.push_back(index);
        current = index;
    }
    void Update() override { ++updates; }
    void ForceMode(uint32_t index) override
    {
        forced.push_back(index);
        current = index;
    }
    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
};
