#pragma once

#include <cstdint>

#include "Core/WString.h"

// What queue matchmaking needs of the application: the player's name and
// selected title for the seat it takes, and the seed of a new match.
class GameRoomServices
{
public:
    virtual ~GameRoomServices() = default;
    virtual WString GetPlayerName() = 0;
    // The selected player title, or the no-title value 26.
    virtual int32_t GetPlayerTitle() = 0;
    virtual uint32_t DrawMatchSeed() = 0;
};
