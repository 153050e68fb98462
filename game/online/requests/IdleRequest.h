#pragma once

#include "game/online/requests/LobbyRequest.h"

// IdleRequest: the resting state between rooms; it does nothing.
class IdleRequest final : public LobbyRequest
{
public:
    explicit IdleRequest(LobbyRequestContext& context) : LobbyRequest(context) {}
};
