/*
 * Carries one board download through three steps. Start records the request and asks the finder
 * for the board; OnBoardFound asks the service for the scores; OnDownloaded turns them into
 * entries and starts the name timer that Poll drives. The ticket taken in Start drops an answer to
 * an earlier request, and the alive flag drops one that arrives after the reader is gone.
 */
#include "game/online/LeaderboardReader.h"

#include "Core/WeakPtr.h"
#include "game/online/PersonaText.h"

LeaderboardReader::LeaderboardReader(Platform::LobbyService& service)
    : m_service(service), m_finder(service, *this), m_nameTimer(CreateTimer(true)),
      m_alive(MakeShared<bool>(true))
{
}

void LeaderboardReader::DownloadRange(int32_t index, int32_t start, int32_t length)
{
    Start(index, Platform::BoardRequest::GlobalRange, start, length);
}

void LeaderboardReader::DownloadAroundUser(int32_t index)
{
    Start(index, Platform::BoardRequest::AroundUser, 0, 0);
}

void LeaderboardReader::DownloadFriends(int32_t index)
{
    Start(index, Platform::BoardRequest::Friends, 0, 0);
}

void LeaderboardReader::Start(int32_t index, Platform::BoardRequest request, int32_t start, int32_t length)
{
    m_request = request;
    m_start = start;
    m_length = length;
    m_busy = true;
    // A new request starts clean: an earlier failure is not this one's.
    m_failed = kNotFailed;
    ++m_ticket;
    m_finder.Find(index);
}

void LeaderboardReader::OnBoardFound(int32_t, uint64_t handle)
{
    // Only a range request has an end: start 701 with length 1000 asks for ranks 701 to 1700.
    // Other requests pass 0 for both.
    const int32_t last = m_request == Platform::BoardRequest::GlobalRange ? m_start + m_length - 1 : 0;
    const uint32_t ticket = m_ticket;
    const WeakPtr<bool> alive(m_alive);
    m_service.DownloadScores(handle, m_request, m_start, last,
                             [this, alive, ticket](Platform::StoreResult result, int32_t entryCount,
                                                   std::vector<Platform::BoardEntry> entries)
                             {
                                 if (alive.Lock() && ticket == m_ticket)
                                     OnDownloaded(result, entryCount, entries);
                             });
}

void LeaderboardReader::OnBoardFailed(int32_t)
{
    // A board that is not found ends the request as failed, so Poll returns false from now on.
    m_busy = false;
    m_failed = kBoardNotFound;
}

void LeaderboardReader::OnDownloaded(Platform::StoreResult result, int32_t entryCount,
                                     const std::vector<Platform::BoardEntry>& entries)
{
    m_busy = false;
    if (result != Platform::StoreResult::Ok)
    {
        m_failed = kDownloadFailed;
        return;
    }
    m_entryCount = entryCount;
    m_entries.Clear();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        LeaderboardEntry entry;
        entry.steamId = entries[i].userId;
        entry.rank = entries[i].rank;
        entry.score = entries[i].score;
        entry.detail = entries[i].detail;
        // The first entry's name is asked for at the first poll, with the
        // names the store did not know yet.
        if (i != 0)
            entry.name = WidenPersonaName(m_service.GetUserName(entry.steamId));
        m_entries.PushBack(entry);
    }
    // The name timer restarts from zero and runs only when there are entries; with none, the next
    // Poll reports ready at once.
    m_nameWait = 0.0f;
    m_nameTimer->SetElapsed(0.0f);
    m_nameTimer->SetRunning(!m_entries.IsEmpty());
    m_failed = kNotFailed;
}

bool LeaderboardReader::FillNames()
{
    for (LeaderboardEntry& entry : m_entries)
    {
        if (!entry.name.IsEmpty())
            continue;
        entry.name = WidenPersonaName(m_service.GetUserName(entry.steamId));
        // Stops at the first name still missing, so later entries are asked about on the next try.
        if (entry.name.IsEmpty())
            return false;
    }
    return true;
}

bool LeaderboardReader::Poll()
{
    if (m_busy)
        return false;
    m_nameTimer->Update();
    // A failure reads as not ready; callers tell the two apart with HasFailed, as the cache's
    // Update does.
    if (HasFailed())
        return false;
    if (!m_nameTimer->IsRunning())
        return true;
    // Names are retried only once a full second has passed since the last try.
    if (m_nameTimer->GetElapsed() < kNameRetrySeconds)
        return false;
    // The wait adds up each try's elapsed time, so ten one-second tries reach the ten-second
    // limit.
    m_nameWait += m_nameTimer->GetElapsed();
    // Names still unknown after the last try stay empty: a player who never
    // gets a name must not keep the board from showing.
    if (FillNames() || m_nameWait >= kNameGiveUpSeconds)
    {
        m_nameTimer->SetRunning(false);
        return true;
    }
    // Restarting the elapsed time puts the next try a second later.
    m_nameTimer->SetElapsed(0.0f);
    return false;
}
