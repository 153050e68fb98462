#pragma once

#include "Core/ByteVector.h"

#include <cstdint>

// One room a search found: its lobby and the room data the lobby carries (the
// decoded room data text).
struct LobbySearchResult
{
    uint64_t lobbyId = 0;
    ByteVector roomData;
};
