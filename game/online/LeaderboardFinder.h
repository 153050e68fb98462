#pragma once

#include "Core/SharedPtr.h"
#include "platform/store/LobbyService.h"

#include <cstdint>

// Hears how finding a board went.
class LeaderboardFindListener
{
public:
    virtual ~LeaderboardFindListener() = default;
    virtual void OnBoardFound(int32_t index, uint64_t handle) = 0;
    virtual void OnBoardFailed(int32_t index) = 0;
};

// Finds a board by its index: 0 "Combined", 1 "2-Player", 2 "3-Player",
// 3 "4-Player" (a match of n players is board n - 1). Only the answer to the
// latest Find is heard; none after the finder is gone.
class LeaderboardFinder
{
public:
    static constexpr int32_t kBoardCount = 4;

    LeaderboardFinder(Platform::LobbyService& service, LeaderboardFindListener& listener);

    // The board's name; null for an index outside 0 to 3.
    static const char* GetBoardName(int32_t index);

    void Find(int32_t index);
    bool IsBusy() const { return m_busy; }

private:
    Platform::LobbyService& m_service;
    LeaderboardFindListener& m_listener;
    bool m_busy = false;
    uint32_t m_ticket = 0;
    SharedPtr<bool> m_alive;
};
