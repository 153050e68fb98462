#pragma once

#include "Core/SharedPtr.h"
#include "game/online/LeaderboardFinder.h"
#include "platform/store/LobbyService.h"

#include <cstdint>

// Puts the local player's score and one detail on a board at once, replacing
// any earlier score. Deleting it drops an answer still to come.
class LeaderboardUpload final : public LeaderboardFindListener
{
public:
    enum Failure : int32_t
    {
        kNotFailed = 0,
        kBoardNotFound = 1,
        kUploadFailed = 2,
    };

    LeaderboardUpload(Platform::LobbyService& service, int32_t index, int32_t score, int32_t detail);

    bool IsDone() const { return !m_busy && m_failed == kNotFailed; }
    bool HasFailed() const { return m_failed != kNotFailed; }
    int32_t GetFailure() const { return m_failed; }
    // The player's global rank after the upload.
    int32_t GetGlobalRank() const { return m_globalRank; }

private:
    void OnBoardFound(int32_t index, uint64_t handle) override;
    void OnBoardFailed(int32_t index) override;

    Platform::LobbyService& m_service;
    LeaderboardFinder m_finder;
    bool m_busy = true;
    int32_t m_failed = kNotFailed;
    int32_t m_score;
    int32_t m_globalRank = 0;
    int32_t m_detail;
    SharedPtr<bool> m_alive;
};
