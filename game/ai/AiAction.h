#pragma once

#include <cstdint>

// The actions the planner knows.
enum class AiActionType : uint8_t
{
    BuildBarrack = 0,
    BuildCannon = 1,
    BuildHarvester = 2,
    BuildShells = 3,
    BuildSoldiers = 4,
    BuildTaxies = 5,
    PowerHarvest = 6,
    MoveSoldiers = 7,
    UseShells = 8,
    UseTaxi = 9,
    EndTurn = 10,
};

constexpr int32_t kAiActionTypeCount = 11;

// One planner action: what, how many, on which tile and towards which tile (graph
// indices; target is 0 for actions without one).
struct AiAction
{
    AiActionType type = AiActionType::EndTurn;
    uint8_t count = 0;
    uint8_t tile = 0;
    uint8_t target = 0;

    bool operator==(const AiAction& other) const = default;
};

// Display name of an action type ("BuildBarrack" ...); "Unknown" for other values.
const char* GetActionName(AiActionType type);

// The planner's price per unit of count, in credits, by action type.
extern const int32_t AiActionPrices[kAiActionTypeCount];

// AiActionPrices of a type; 0 for unknown types.
int32_t GetActionPrice(AiActionType type);

// MoveSoldiers, UseShells or UseTaxi.
bool IsMoveKindAction(const AiAction& action);

// The planner's fixed model of the rules.
constexpr int32_t kMaxSoldiersPerTile = 16;
constexpr int32_t kMaxSoldiersBuiltPerTurn = 8;
constexpr int32_t kMaxShellsPerCannon = 9;
constexpr int32_t kMaxTaxis = 3;
constexpr int32_t kSoldiersKilledPerShell = 5;
constexpr int32_t kCreditsPerHarvestedLayer = 2;
constexpr int32_t kBaseIncome = 10;
constexpr int32_t kScarcityIncomeTiles = 30;
