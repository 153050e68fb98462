/*
 * Stores scoreboard downloads as pages for each board and kind. A request records its board and
 * kind and starts the reader. Update polls the reader; once it is ready, Update stores the own
 * entry or cuts the entries into pages and goes idle, or goes to failed if the reader failed. The
 * getters read only the stored views.
 */
#include "game/online/LeaderboardCache.h"

#include <utility>

namespace
{

// Maps a board and kind to a slot in m_views: global boards take slots 0 to 3 and friends boards 4
// to 7, so board 2 friends is slot 6.
int32_t ViewIndex(int32_t board, int32_t kind)
{
    if (kind != LeaderboardCache::kGlobal && kind != LeaderboardCache::kFriends)
        return 0;
    const int32_t index = board >= 1 && board <= 3 ? board : 0;
    return kind == LeaderboardCache::kFriends ? 4 + index : index;
}

// Erases only the first page with the key, which is the empty placeholder that RequestPage adds
// for page 0.
void RemoveFirstPage(LeaderboardView& view, int32_t key)
{
    for (size_t i = 0; i < view.pages.Size(); ++i)
    {
        if (view.pages[i].key == key)
        {
            view.pages.EraseAt(i);
            return;
        }
    }
}

} // namespace

// A page size below 1 becomes 1, since requests and page keys divide by it.
LeaderboardCache::LeaderboardCache(int32_t pageSize, int32_t window, OwnerPtr<LeaderboardReader> reader)
    : m_pageSize(pageSize > 0 ? pageSize : 1), m_window(window), m_reader(std::move(reader))
{
}

LeaderboardView& LeaderboardCache::ViewOf(int32_t board, int32_t kind)
{
    return m_views[ViewIndex(board, kind)];
}

const LeaderboardView& LeaderboardCache::GetView(int32_t board, int32_t kind) const
{
    return m_views[ViewIndex(board, kind)];
}

void LeaderboardCache::RequestOwnEntry(int32_t board)
{
    m_reader->DownloadAroundUser(board);
    m_board = board;
    m_kind = kGlobal;
    m_state = kFetchingOwnEntry;
}

void LeaderboardCache::RequestPage(int32_t board, int32_t kind, int32_t page)
{
    if (kind != kGlobal)
        m_reader->DownloadFriends(board);
    else
    {
        // The window is centred on the page asked for, as far as the top of
        // the board allows.
        const int32_t half = m_window / m_pageSize / 2;
        // With pages of 10 and a window of 1000, half is 50. Page 120 starts the window at page 70
        // (ranks 701 to 1700), while page 30 starts it at page 0 (rank 1).
        const int32_t firstPage = page + 1 > half ? page - half : 0;
        m_reader->DownloadRange(board, firstPage * m_pageSize + 1, m_window);
        if (firstPage != 0)
        {
            m_board = board;
            m_kind = kGlobal;
            m_state = kFetchingPage;
            return;
        }
    }
    // Until the download is in, page 0 is an empty placeholder: the screen
    // shows an empty first page instead of nothing.
    LeaderboardView& view = ViewOf(board, kind);
    if (view.FindPage(0) == nullptr)
        view.pages.PushBack(LeaderboardPage());
    m_board = board;
    m_kind = kind;
    m_state = kFetchingPage;
}

void LeaderboardCache::Update()
{
    if (m_state != kFetchingOwnEntry && m_state != kFetchingPage)
        return;
    if (!m_reader->Poll())
    {
        if (m_reader->HasFailed())
            m_state = kFailed;
        return;
    }
    if (m_state == kFetchingOwnEntry)
    {
        LeaderboardView& view = ViewOf(m_board, kGlobal);
        if (m_reader->HasOwnEntry())
        {
            view.ownEntry = m_reader->GetOwnEntry();
            view.ownEntryState = LeaderboardView::kOwnEntryKnown;
        }
        else
            view.ownEntryState = LeaderboardView::kNoOwnEntry;
    }
    else
        StorePages();
    m_state = kIdle;
}

void LeaderboardCache::StorePages()
{
    LeaderboardView& view = ViewOf(m_board, m_kind);
    const Vector<LeaderboardEntry> entries = m_reader->GetEntries();
    // An empty result sets the total to 0 and leaves the pages as they were, placeholder included.
    view.total = entries.IsEmpty() ? 0 : m_reader->GetEntryCount();
    if (entries.IsEmpty())
        return;
    // Friends pages are keyed from 0 in order. Global keys come from the first entry's rank, so
    // rank 701 with pages of 10 starts at key 70.
    const int32_t firstKey = m_kind != kGlobal ? 0 : entries[0].rank / m_pageSize;
    // The downloaded page 0 replaces the placeholder, which FindPage would otherwise return first.
    if (firstKey == 0)
        RemoveFirstPage(view, 0);
    LeaderboardPage page;
    page.key = firstKey;
    for (const LeaderboardEntry& entry : entries)
    {
        page.entries.PushBack(entry);
        if (page.entries.Size() == static_cast<size_t>(m_pageSize))
        {
            view.pages.PushBack(page);
            page.entries.Clear();
            ++page.key;
        }
    }
    if (!page.entries.IsEmpty())
        view.pages.PushBack(page);
}

bool LeaderboardCache::HasPage(int32_t board, int32_t kind, int32_t key) const
{
    return GetView(board, kind).FindPage(key) != nullptr;
}

Vector<LeaderboardEntry> LeaderboardCache::GetPage(int32_t board, int32_t kind, int32_t key,
                                                   int32_t& total) const
{
    const LeaderboardView& view = GetView(board, kind);
    const LeaderboardPage* const page = view.FindPage(key);
    if (page == nullptr)
        return Vector<LeaderboardEntry>();
    total = view.total;
    return page->entries;
}

int32_t LeaderboardCache::GetOwnEntryState(int32_t board) const
{
    return GetView(board, kGlobal).ownEntryState;
}

LeaderboardEntry LeaderboardCache::GetOwnEntry(int32_t board) const
{
    return GetView(board, kGlobal).ownEntry;
}

int32_t LeaderboardCache::GetOwnPage(int32_t board, int32_t kind) const
{
    const int32_t ownRank = GetView(board, kGlobal).ownEntry.rank;
    if (kind == kGlobal)
        return (ownRank - 1) / m_pageSize;
    const LeaderboardView& friends = GetView(board, kFriends);
    // Looks for the friends page whose first and last ranks bracket the own rank and returns its
    // position in the list, or 0 when none does.
    for (size_t i = 0; i < friends.pages.Size(); ++i)
    {
        const Vector<LeaderboardEntry>& entries = friends.pages[i].entries;
        if (!entries.IsEmpty() && entries[0].rank <= ownRank && ownRank <= entries[entries.Size() - 1].rank)
            return static_cast<int32_t>(i);
    }
    return 0;
}
