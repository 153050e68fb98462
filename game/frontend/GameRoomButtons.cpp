/*
 * Turns the room's button instance names into ids and option codes by a linear search of fixed
 * name tables, where a name's position is its code or its offset from a range's first id. It also
 * converts slot types and time ids to option codes, and draws a match's look from a seed.
 */
#include "game/frontend/GameRoomButtons.h"

#include "Core/Random.h"
#include "platform/os/CrtRandom.h"

namespace
{
const char* const kSlotNames[] = {"playerSlot1", "playerSlot2", "playerSlot3", "playerSlot4"};
const char* const kMapNames[] = {"map01", "map02", "map03", "map11", "map12", "map13",
                                 "map21", "map22", "map23", "map31", "map32", "map33"};
const char* const kTimeNames[] = {"btnTime60", "btnTime90", "btnTimeUnlimited"};
const char* const kPlayerTypeNames[] = {"btnLocalPlayer", "btnCPUPlayer", "btnOnlinePlayer", "btnClearSlot"};
const char* const kCpuNames[] = {"btnBeginner", "btnSkilled", "btnExpert"};
const char* const kCharacterNames[] = {"character1", "character2", "character3", "character4"};

// Returns the first matching index, or -1 when no name matches; each caller turns -1 into its own
// none code.
template <size_t N> int32_t IndexOf(const char* const (&names)[N], const String& name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<int32_t>(i);
    return -1;
}
} // namespace

// Example: "map12" is index 4 of the map table, so its id is 7 + 4 = 11. "btnTimeUnlimited" is
// index 2, so its id is 21. Reordering a table renumbers its buttons.
uint32_t GameRoomButtonId(const String& name)
{
    int32_t index = IndexOf(kSlotNames, name);
    if (index >= 0)
        return kRoomButtonFirstSlot + static_cast<uint32_t>(index);
    if (name == "btnFriendly")
        return kRoomButtonFriendly;
    if (name == "btnRanked")
        return kRoomButtonRanked;
    index = IndexOf(kMapNames, name);
    if (index >= 0)
        return kRoomButtonFirstMap + static_cast<uint32_t>(index);
    index = IndexOf(kTimeNames, name);
    if (index >= 0)
        return kRoomButtonTime60 + static_cast<uint32_t>(index);
    return kRoomButtonNone;
}

uint32_t PlayerTypeOfButton(const String& name)
{
    const int32_t index = IndexOf(kPlayerTypeNames, name);
    return index >= 0 ? static_cast<uint32_t>(index) : 4;
}

uint32_t CpuLevelOfButton(const String& name)
{
    const int32_t index = IndexOf(kCpuNames, name);
    return index >= 0 ? static_cast<uint32_t>(index) : 3;
}

int32_t CharacterOfButton(const String& name)
{
    // The -1 for an unknown name becomes 0 (none); "character3" gives 3.
    return IndexOf(kCharacterNames, name) + 1;
}

uint32_t PlayerTypeOfSlotType(int32_t type)
{
    switch (type)
    {
    case 1:
        return 0;
    case 2:
    case 3:
    case 4:
        return 1;
    case 5:
    case 6:
        return 2;
    default:
        return 4;
    }
}

int32_t TimeLimitOfButton(uint32_t id)
{
    // Any id other than the two timed buttons, btnTimeUnlimited included, gives 3 (no limit).
    switch (id)
    {
    case kRoomButtonTime60:
        return 0;
    case kRoomButtonTime90:
        return 2;
    default:
        return 3;
    }
}

GameModeRecord DrawMatchLook(uint32_t gameMode, uint32_t seed, float dayLength)
{
    // The generator is reseeded on every call, and the theme is drawn before the time of day. The
    // same seed gives the same look only while that order of draws holds.
    Platform::SeedRand(seed);
    GameModeRecord record;
    record.gameMode = gameMode;
    record.visualTheme = static_cast<uint32_t>(RandomInt(0, 2));
    record.dayNightCycleOffset = RandomFloat(0.0f, dayLength);
    return record;
}
