#pragma once

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "game/online/LeaderboardEntry.h"
#include "game/online/LeaderboardReader.h"
#include "game/online/LeaderboardView.h"

#include <cstdint>

// The scoreboard's store of downloaded entries, kept in pages: a global view
// and a friends view of each of the four boards. A global page is fetched
// with a window of entries around it, so that paging on needs no download
// for a while. One request runs at a time; Update drives it.
class LeaderboardCache
{
public:
    enum State : int32_t
    {
        kFetchingOwnEntry = 0,
        kFetchingPage = 1,
        kIdle = 2,
        kFailed = 3,
    };
    enum Kind : int32_t
    {
        kGlobal = 0,
        kFriends = 1,
    };

    // The scoreboard makes it with pages of 10 and a window of 1000.
    LeaderboardCache(int32_t pageSize, int32_t window, OwnerPtr<LeaderboardReader> reader);

    void RequestOwnEntry(int32_t board);
    void RequestPage(int32_t board, int32_t kind, int32_t page);
    void Update();
    bool IsIdle() const { return m_state == kIdle; }
    bool HasFailed() const { return m_state == kFailed; }
    State GetState() const { return m_state; }

    // A board other than 1 to 3 means board 0; a kind other than 0 and 1 the
    // global view of board 0.
    const LeaderboardView& GetView(int32_t board, int32_t kind) const;
    bool HasPage(int32_t board, int32_t kind, int32_t key) const;
    // The entries of the first page with the key (none without one); total
    // gets the view's total when there is such a page.
    Vector<LeaderboardEntry> GetPage(int32_t board, int32_t kind, int32_t key, int32_t& total) const;
    int32_t GetOwnEntryState(int32_t board) const;
    LeaderboardEntry GetOwnEntry(int32_t board) const;
    // The page that holds the player's own rank.
    int32_t GetOwnPage(int32_t board, int32_t kind) const;

private:
    LeaderboardView& ViewOf(int32_t board, int32_t kind);
    void StorePages();

    int32_t m_pageSize;
    int32_t m_window;
    OwnerPtr<LeaderboardReader> m_reader;
    State m_state = kIdle;
    int32_t m_board = 0;
    int32_t m_kind = kGlobal;
    // Global views of boards 0 to 3, then friends views of boards 0 to 3.
    LeaderboardView m_views[8];
};
