#pragma once

#include "game/online/session/GameRoomServices.h"

// Queue matchmaking's view of the application: the player's display name and
// selected title (from the profile, none without one) and a fresh seed.
class AppQueueServices final : public GameRoomServices
{
public:
    WString GetPlayerName() override;
    int32_t GetPlayerTitle() override;
    uint32_t DrawMatchSeed() override;
};
