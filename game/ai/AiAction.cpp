/*
 * Holds the display names and per-unit prices of the planner's action types, both indexed by the
 * enum value. It also provides the test that groups the three action types which move something
 * from a tile to a target.
 */
#include "game/ai/AiAction.h"

namespace
{

// Indexed by AiActionType.
const char* const kActionNames[kAiActionTypeCount] = {
    "BuildBarrack", "BuildCannon",  "BuildHarvester", "BuildShells", "BuildSoldiers", "BuildTaxies",
    "PowerHarvest", "MoveSoldiers", "UseShells",      "UseTaxi",     "EndTurn",
};

} // namespace

// The last five types cost nothing. BuildSoldiers with count 3 comes to 2 × 3 = 6 credits.
const int32_t AiActionPrices[kAiActionTypeCount] = {10, 25, 5, 20, 2, 50, 0, 0, 0, 0, 0};

const char* GetActionName(AiActionType type)
{
    const auto i = static_cast<int32_t>(type);
    // The enum's underlying type is uint8_t, so the index is never negative and only the upper
    // bound needs checking; a value of 11 gives "Unknown".
    return i < kAiActionTypeCount ? kActionNames[i] : "Unknown";
}

int32_t GetActionPrice(AiActionType type)
{
    const auto i = static_cast<int32_t>(type);
    return i < kAiActionTypeCount ? AiActionPrices[i] : 0;
}

bool IsMoveKindAction(const AiAction& action)
{
    return action.type == AiActionType::MoveSoldiers || action.type == AiActionType::UseShells ||
           action.type == AiActionType::UseTaxi;
}
