/*
 * Puts a settler in front of a create or join request. Each Update advances the settler, and once
 * the settler reports done, the held request is pushed as the next one.
 */
#include "game/online/requests/SettlePendingResultRequest.h"

SettlePendingResultRequest::SettlePendingResultRequest(LobbyRequestContext& context,
                                                       OwnerPtr<PendingResultSettler> settler,
                                                       OwnerPtr<LobbyRequest> inner)
    : LobbyRequest(context), m_settler(static_cast<OwnerPtr<PendingResultSettler>&&>(settler)),
      m_inner(static_cast<OwnerPtr<LobbyRequest>&&>(inner))
{
}

void SettlePendingResultRequest::Update()
{
    // After the hand-off m_inner is empty, and after Stop m_settler is empty, so any later Update
    // does nothing.
    if (!m_settler || !m_inner)
        return;
    m_settler->Update();
    if (m_settler->IsDone())
        PushNext(static_cast<OwnerPtr<LobbyRequest>&&>(m_inner));
}

void SettlePendingResultRequest::Stop()
{
    m_settler.Reset();
}
