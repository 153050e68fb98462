/*
 * Looks a board up by name through the lobby service and passes the outcome to the listener. Each
 * Find takes a new ticket, so only the newest answer is passed on.
 */
#include "game/online/LeaderboardFinder.h"

#include "Core/WeakPtr.h"

LeaderboardFinder::LeaderboardFinder(Platform::LobbyService& service, LeaderboardFindListener& listener)
    : m_service(service), m_listener(listener), m_alive(MakeShared<bool>(true))
{
}

const char* LeaderboardFinder::GetBoardName(int32_t index)
{
    static const char* const kNames[kBoardCount] = {"Combined", "2-Player", "3-Player", "4-Player"};
    return index >= 0 && index < kBoardCount ? kNames[index] : nullptr;
}

void LeaderboardFinder::Find(int32_t index)
{
    const char* const name = GetBoardName(index);
    // The ticket rises even for a bad index, so an answer still pending from an earlier Find is
    // dropped.
    const uint32_t ticket = ++m_ticket;
    if (name == nullptr)
    {
        m_busy = false;
        m_listener.OnBoardFailed(index);
        return;
    }
    m_busy = true;
    const WeakPtr<bool> alive(m_alive);
    m_service.FindBoard(name,
                        [this, alive, ticket, index](Platform::StoreResult result, Platform::BoardInfo board)
                        {
                            // The weak pointer fails to lock once the finder's shared flag is
                            // gone, so a late answer does not touch a deleted finder.
                            if (!alive.Lock() || ticket != m_ticket)
                                return;
                            m_busy = false;
                            if (result == Platform::StoreResult::Ok)
                                m_listener.OnBoardFound(index, board.handle);
                            else
                                m_listener.OnBoardFailed(index);
                        });
}
