#pragma once

#include "Core/OwnerPtr.h"
#include "game/online/ratings/PendingResultSettler.h"
#include "game/online/requests/LobbyRequest.h"

// SettlePendingResultRequest: before a room is created or joined, settles a
// ranked result an interrupted match left behind, then hands over to the
// create or join request it holds.
class SettlePendingResultRequest final : public LobbyRequest
{
public:
    SettlePendingResultRequest(LobbyRequestContext& context, OwnerPtr<PendingResultSettler> settler,
                               OwnerPtr<LobbyRequest> inner);

    void Update() override;
    void Stop() override;

private:
    OwnerPtr<PendingResultSettler> m_settler;
    OwnerPtr<LobbyRequest> m_inner;
};
