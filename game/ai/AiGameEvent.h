#pragma once

#include <cstdint>

// Type ids of the game events the computer player raises, as the match's event
// catalogue numbers them.
enum class AiEventType : int32_t
{
    BuildBarrack = 6,
    BuildCannon = 7,
    BuildHarvester = 8,
    BuildShell = 9,
    BuildSoldier = 10,
    BuildTaxi = 11,
    SelectCannon = 25,
    SelectUnits = 26,
    DeselectCannon = 29,
    DeselectUnits = 30,
    FireShell = 31,
    CancelActions = 35,
    ManualHarvest = 37,
    TileFocus = 40,
    MoveUnits = 41,
    SelectFireTarget = 48,
    SelectMoveTarget = 49,
    SoldierCount = 53,
    Wait = 58,
};

// One game event of a computer player's turn, described by plain values: the type
// and the catalogue's properties of that type. Tiles are board tile ids. Fields a
// type does not carry stay at their defaults.
struct AiGameEvent
{
    AiEventType type = AiEventType::Wait;
    int32_t playerId = 0;     // "player_id"
    int32_t tileId = 0;       // "tile_id" or "source_tile_id"
    int32_t targetTileId = 0; // "target_tile_id"
    // "tile_focus_type", "number" (units to build) or "num_soldiers_to_move".
    int32_t number = 0;
    // "select_target", "single_unit_move", "use_taxi" or "is_move_attack_cancelled".
    bool flag = false;
    bool mustPlaySound = false; // "must_play_sound"
    float seconds = 0.0f;       // the length of a wait

    bool operator==(const AiGameEvent& other) const = default;

    static AiGameEvent TileFocus(int32_t player, int32_t tile, int32_t focusType);
    static AiGameEvent BuildBarrack(int32_t player, int32_t tile);
    static AiGameEvent BuildCannon(int32_t player, int32_t tile);
    static AiGameEvent BuildHarvester(int32_t player, int32_t tile);
    static AiGameEvent BuildShell(int32_t tile, int32_t number);
    static AiGameEvent BuildSoldier(int32_t player, int32_t tile, int32_t number);
    static AiGameEvent BuildTaxi(int32_t player);
    static AiGameEvent ManualHarvest(int32_t tile);
    static AiGameEvent SelectCannon(int32_t player, int32_t source);
    static AiGameEvent SelectFireTarget(int32_t player, bool select, int32_t target);
    static AiGameEvent FireShell(int32_t player, int32_t source, int32_t target);
    static AiGameEvent DeselectCannon(int32_t player);
    static AiGameEvent CancelActions();
    static AiGameEvent SelectUnits(int32_t player, int32_t source);
    static AiGameEvent SelectMoveTarget(int32_t player, bool select, int32_t target);
    static AiGameEvent SoldierCount(int32_t player, int32_t soldiers, bool singleUnitMove, bool mustPlaySound);
    static AiGameEvent MoveUnits(int32_t player, bool useTaxi);
    static AiGameEvent DeselectUnits(int32_t player, bool moveAttackCancelled);
    static AiGameEvent Wait(float seconds);
};
