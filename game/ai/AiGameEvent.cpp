/*
 * Builds the computer player's game events, one factory per event type. Each factory starts from
 * Of, which sets the type, player and tile and leaves every other field at its default, then sets
 * only the fields its type carries. Keeping unused fields at their defaults matters because events
 * compare with a memberwise ==. Two events of one type are equal only when every field matches.
 */
#include "game/ai/AiGameEvent.h"

namespace
{

// player and tile default to 0 for types that carry neither.
AiGameEvent Of(AiEventType type, int32_t player = 0, int32_t tile = 0)
{
    AiGameEvent event;
    event.type = type;
    event.playerId = player;
    event.tileId = tile;
    return event;
}

} // namespace

AiGameEvent AiGameEvent::TileFocus(int32_t player, int32_t tile, int32_t focusType)
{
    AiGameEvent event = Of(AiEventType::TileFocus, player, tile);
    event.number = focusType;
    return event;
}

AiGameEvent AiGameEvent::BuildBarrack(int32_t player, int32_t tile)
{
    return Of(AiEventType::BuildBarrack, player, tile);
}

AiGameEvent AiGameEvent::BuildCannon(int32_t player, int32_t tile)
{
    return Of(AiEventType::BuildCannon, player, tile);
}

AiGameEvent AiGameEvent::BuildHarvester(int32_t player, int32_t tile)
{
    return Of(AiEventType::BuildHarvester, player, tile);
}

// Shell and manual-harvest events carry no player, so playerId stays 0. Only the tile is set, plus
// the count for shells.
AiGameEvent AiGameEvent::BuildShell(int32_t tile, int32_t number)
{
    AiGameEvent event = Of(AiEventType::BuildShell, 0, tile);
    event.number = number;
    return event;
}

AiGameEvent AiGameEvent::BuildSoldier(int32_t player, int32_t tile, int32_t number)
{
    AiGameEvent event = Of(AiEventType::BuildSoldier, player, tile);
    event.number = number;
    return event;
}

AiGameEvent AiGameEvent::BuildTaxi(int32_t player)
{
    return Of(AiEventType::BuildTaxi, player);
}

AiGameEvent AiGameEvent::ManualHarvest(int32_t tile)
{
    return Of(AiEventType::ManualHarvest, 0, tile);
}

AiGameEvent AiGameEvent::SelectCannon(int32_t player, int32_t source)
{
    return Of(AiEventType::SelectCannon, player, source);
}

// Target-select events name no source: tileId stays 0, the target goes in targetTileId, and flag
// tells select from deselect.
AiGameEvent AiGameEvent::SelectFireTarget(int32_t player, bool select, int32_t target)
{
    AiGameEvent event = Of(AiEventType::SelectFireTarget, player);
    event.targetTileId = target;
    event.flag = select;
    return event;
}

// FireShell carries both ends: the cannon's tile as tileId and the shot tile as targetTileId.
AiGameEvent AiGameEvent::FireShell(int32_t player, int32_t source, int32_t target)
{
    AiGameEvent event = Of(AiEventType::FireShell, player, source);
    event.targetTileId = target;
    return event;
}

AiGameEvent AiGameEvent::DeselectCannon(int32_t player)
{
    return Of(AiEventType::DeselectCannon, player);
}

AiGameEvent AiGameEvent::CancelActions()
{
    return Of(AiEventType::CancelActions);
}

AiGameEvent AiGameEvent::SelectUnits(int32_t player, int32_t source)
{
    return Of(AiEventType::SelectUnits, player, source);
}

AiGameEvent AiGameEvent::SelectMoveTarget(int32_t player, bool select, int32_t target)
{
    AiGameEvent event = Of(AiEventType::SelectMoveTarget, player);
    event.targetTileId = target;
    event.flag = select;
    return event;
}

// number holds the soldiers to move and flag the single-unit choice; this is the one event that
// sets mustPlaySound.
AiGameEvent AiGameEvent::SoldierCount(int32_t player, int32_t soldiers, bool singleUnitMove, bool mustPlaySound)
{
    AiGameEvent event = Of(AiEventType::SoldierCount, player);
    event.number = soldiers;
    event.flag = singleUnitMove;
    event.mustPlaySound = mustPlaySound;
    return event;
}

AiGameEvent AiGameEvent::MoveUnits(int32_t player, bool useTaxi)
{
    AiGameEvent event = Of(AiEventType::MoveUnits, player);
    event.flag = useTaxi;
    return event;
}

AiGameEvent AiGameEvent::DeselectUnits(int32_t player, bool moveAttackCancelled)
{
    AiGameEvent event = Of(AiEventType::DeselectUnits, player);
    event.flag = moveAttackCancelled;
    return event;
}

// A wait has no player or tile; only seconds is set.
AiGameEvent AiGameEvent::Wait(float seconds)
{
    AiGameEvent event = Of(AiEventType::Wait);
    event.seconds = seconds;
    return event;
}
