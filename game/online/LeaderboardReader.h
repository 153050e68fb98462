#pragma once

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Timer.h"
#include "Core/Vector.h"
#include "game/online/LeaderboardEntry.h"
#include "game/online/LeaderboardFinder.h"
#include "platform/store/LobbyService.h"

#include <cstdint>
#include <vector>

// Downloads entries of one board: a range of global ranks, the player's own
// entry, or the entries of the player's friends (which hold the player's
// own). A download is ready (Poll) once every entry's persona name is known:
// missing names are asked for again each second, and after ten seconds the
// entries are shown with the names still unknown left empty.
class LeaderboardReader final : public LeaderboardFindListener
{
public:
    enum Failure : int32_t
    {
        kNotFailed = 0,
        kBoardNotFound = 1,
        kDownloadFailed = 2,
    };
    static constexpr float kNameRetrySeconds = 1.0f;
    static constexpr float kNameGiveUpSeconds = 10.0f;

    explicit LeaderboardReader(Platform::LobbyService& service);

    // Each request replaces the one before and clears its failure.
    void DownloadRange(int32_t index, int32_t start, int32_t length);
    void DownloadAroundUser(int32_t index);
    void DownloadFriends(int32_t index);

    // True when the last download is done and its names are settled.
    bool Poll();
    bool IsBusy() const { return m_busy; }
    bool HasFailed() const { return m_failed != kNotFailed; }
    // The board's total number of entries.
    int32_t GetEntryCount() const { return m_entryCount; }
    Vector<LeaderboardEntry> GetEntries() const { return m_entries; }
    bool HasOwnEntry() const
    {
        return m_request == Platform::BoardRequest::AroundUser && !m_entries.IsEmpty();
    }
    LeaderboardEntry GetOwnEntry() const { return HasOwnEntry() ? m_entries[0] : LeaderboardEntry(); }

private:
    void Start(int32_t index, Platform::BoardRequest request, int32_t start, int32_t length);
    void OnBoardFound(int32_t index, uint64_t handle) override;
    void OnBoardFailed(int32_t index) override;
    void OnDownloaded(Platform::StoreResult result, int32_t entryCount,
                      const std::vector<Platform::BoardEntry>& entries);
    // Fills the empty names the store knows now; true when none is missing.
    bool FillNames();

    Platform::LobbyService& m_service;
    LeaderboardFinder m_finder;
    bool m_busy = false;
    int32_t m_failed = kNotFailed;
    int32_t m_start = 0;
    int32_t m_length = 0;
    Platform::BoardRequest m_request = Platform::BoardRequest::GlobalRange;
    int32_t m_entryCount = 0;
    Vector<LeaderboardEntry> m_entries;
    OwnerPtr<Timer> m_nameTimer;
    float m_nameWait = 0.0f;
    uint32_t m_ticket = 0;
    SharedPtr<bool> m_alive;
};
