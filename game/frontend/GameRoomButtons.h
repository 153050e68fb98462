#pragma once

#include <cstdint>

#include "Core/String.h"
#include "game/match/turns/GameModeRecord.h"

// The game room's buttons by instance name: the slots "playerSlot1".."4"
// (ids 1-4), "btnFriendly" 5, "btnRanked" 6, the map cells "map01".."map33"
// (ids 7-18), "btnTime60" 19, "btnTime90" 20, "btnTimeUnlimited" 21; any
// other name 0.
enum GameRoomButton : uint32_t
{
    kRoomButtonNone = 0,
    kRoomButtonFirstSlot = 1,
    kRoomButtonLastSlot = 4,
    kRoomButtonFriendly = 5,
    kRoomButtonRanked = 6,
    kRoomButtonFirstMap = 7,
    kRoomButtonLastMap = 18,
    kRoomButtonTime60 = 19,
    kRoomButtonTime90 = 20,
    kRoomButtonTimeUnlimited = 21,
};

uint32_t GameRoomButtonId(const String& name);
// The options of the slot menus: player type 0 local, 1 computer, 2 online,
// 3 clear, 4 none; difficulty 0-2, 3 none; character 1-4, 0 none.
uint32_t PlayerTypeOfButton(const String& name);
uint32_t CpuLevelOfButton(const String& name);
int32_t CharacterOfButton(const String& name);
// The player-type option of a slot type: 1 local, 2-4 computer, 5-6 online,
// closed and others none.
uint32_t PlayerTypeOfSlotType(int32_t type);
// The turn-time code of a time button (0 60 s, 2 90 s, 3 no limit).
int32_t TimeLimitOfButton(uint32_t id);

// The look of a match drawn from its seed: the process-wide generator is
// seeded with it, then the theme (0-2) and the start time of day (0 to the
// day length) are drawn, so every machine starting from the same seed shows
// the same level.
GameModeRecord DrawMatchLook(uint32_t gameMode, uint32_t seed, float dayLength);
