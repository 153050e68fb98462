#include "game/online/requests/LobbyRequestQueue.h"

void LobbyRequest::PushNext(OwnerPtr<LobbyRequest> next)
{
    m_context.queue.Push(static_cast<OwnerPtr<LobbyRequest>&&>(next));
}

void LobbyRequestQueue::Push(OwnerPtr<LobbyRequest> request)
{
    // A request pushed earlier in this frame that never became current takes
    // the current one's place first; the replaced one may still be running
    // further up the stack, so it is deleted only at the next Update.
    if (m_next)
    {
        if (m_current)
            m_retired.PushBack(static_cast<OwnerPtr<LobbyRequest>&&>(m_current));
        m_current = static_cast<OwnerPtr<LobbyRequest>&&>(m_next);
    }
    if (m_current)
        m_current->Stop();
    m_next = static_cast<OwnerPtr<LobbyRequest>&&>(request);
    LobbyRequest* const started = m_next.Get();
    started->Start();
}

void LobbyRequestQueue::Update()
{
    m_retired.Clear();
    if (m_next)
        m_current = static_cast<OwnerPtr<LobbyRequest>&&>(m_next);
    if (m_current)
        m_current->Update();
}

LobbyRequest* LobbyRequestQueue::GetActive() const
{
    return m_next ? m_next.Get() : m_current.Get();
}
