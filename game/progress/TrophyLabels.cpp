/*
 * Maps trophy ids to key names and builds the "Button_" and "Desc_" label keys from them.
 */
#include "game/progress/TrophyLabels.h"

namespace
{
// Only ids below this have names. kTrophyCount is one higher.
constexpr int32_t kNamedTrophies = 12;

const char* const kTrophyNames[kNamedTrophies] = {
    "ManualOverrideTrophy",
    "OneAtATimeTrophy",
    "FinanciallyIndependentTrophy",
    "UseItWiselyTrophy",
    "MovingThroughTheRanksTrophy",
    "FearOfFlyingTrophy",
    "WithCannonTrophy",
    "IslandOfDoomTrophy",
    "LostInTheWaveTrophy",
    "GlobalWarfareTrophy",
    "DaylightSavingTrophy",
    "GotItCoveredTrophy",
};
} // namespace

const char* GetTrophyName(int32_t id)
{
    // Any id outside 0-11, negative ones included, never indexes the table.
    return id >= 0 && id < kNamedTrophies ? kTrophyNames[id] : "";
}

String MakeTrophyLabel(int32_t id)
{
    return String::ConcatCString(String("Button_"), GetTrophyName(id));
}

String MakeTrophyDescLabel(int32_t id)
{
    return String::ConcatCString(String("Desc_"), GetTrophyName(id));
}
