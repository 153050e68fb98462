#pragma once

#include "Core/WString.h"

#include <cstdint>

// One user in the room's lobby: the id the peers know it by, its persona name
// and whether it is this machine's own user.
struct LobbyMember
{
    uint64_t id = 0;
    WString name;
    bool isLocal = false;
};
