/*
 * Provides two test helpers for the computer player's event output: EventValues flattens an event
 * into a list of numbers, and FakeAiSequencer takes the events the planner queues. The sequencer
 * always records each event and its parent action id. When built with an AIWorld, it also turns
 * each event into an AiAction and applies it through ApplyAction, so the world changes as the
 * match would. Selection, target and count events only set sequencer state that the next MoveUnits
 * event reads, so their order matters. A test then reads events, parents, Types, Values, Waits and
 * rejected.
 */
#pragma once

#include "game/actions/turns/AiEventSequencer.h"
#include "game/ai/AIWorld.h"
#include "game/ai/AiRules.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/DeselectUnitsEvent.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/events/TileFocusEvent.h"
#include "game/match/events/WaitEvent.h"

#include <vector>

// The values of one of the computer player's events, type id first, then the
// payload in archive order (flags as 0 or 1, a wait as its seconds), so that
// tests compare every field at once. Other types give the type id alone.
inline std::vector<double> EventValues(const GameEvent& event)
{
    // Each case casts to the event class its type id names; the id is converted to double once so
    // it heads every list.
    const double type = event.GetEventType();
    switch (event.GetEventType())
    {
    case kEventBuildBarrack:
    {
        const auto& e = static_cast<const BuildBarrackEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetTileId())};
    }
    case kEventBuildCannon:
    {
        const auto& e = static_cast<const BuildCannonEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetTileId())};
    }
    case kEventBuildHarvester:
    {
        const auto& e = static_cast<const BuildHarvesterEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetTileId())};
    }
    case kEventBuildShell:
    {
        const auto& e = static_cast<const BuildShellEvent&>(event);
        // Shell builds carry no player id, so the tile comes second.
        return {type, double(e.GetTileId()), double(e.GetNumber())};
    }
    case kEventBuildSoldier:
    {
        const auto& e = static_cast<const BuildSoldierEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetTileId()), double(e.GetNumber())};
    }
    case kEventBuildTaxi:
        // Taxi builds carry only a player id; when played, the sequencer picks the barrack itself.
        return {type, double(static_cast<const BuildTaxiEvent&>(event).GetPlayerId())};
    case kEventSelectCannon:
    {
        const auto& e = static_cast<const SelectCannonEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetSourceTileId())};
    }
    case kEventSelectUnits:
    {
        const auto& e = static_cast<const SelectUnitsEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetSourceTileId())};
    }
    case kEventDeselectCannon:
        return {type, double(static_cast<const DeselectCannonEvent&>(event).GetPlayerId())};
    case kEventDeselectUnits:
    {
        const auto& e = static_cast<const DeselectUnitsEvent&>(event);
        // The flag converts to 1.0 or 0.0, as do the flags below.
        return {type, double(e.GetPlayerId()), double(e.IsMoveAttackCancelled())};
    }
    case kEventFireShell:
    {
        const auto& e = static_cast<const FireShellEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetSourceTileId()), double(e.GetTargetTileId())};
    }
    case kEventManualHarvest:
        return {type, double(static_cast<const ManualHarvestEvent&>(event).GetTileId())};
    case kEventTileFocus:
    {
        const auto& e = static_cast<const TileFocusEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetTileId()), double(e.GetTileFocusType())};
    }
    case kEventMoveUnits:
    {
        const auto& e = static_cast<const MoveUnitsEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.UseTaxi())};
    }
    case kEventSelectFireTarget:
    {
        const auto& e = static_cast<const SelectFireTargetEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetTargetTileId()), double(e.SelectTarget())};
    }
    case kEventSelectMoveTarget:
    {
        const auto& e = static_cast<const SelectMoveTargetEvent&>(event);
        return {type, double(e.GetPlayerId()), double(e.GetTargetTileId()), double(e.SelectTarget())};
    }
    case kEventSoldierCount:
    {
        const auto& e = static_cast<const SoldierCountEvent&>(event);
        // Example: moving 5 soldiers as a single-unit move without sound gives {type, player, 5,
        // 1, 0}.
        return {type, double(e.GetPlayerId()), double(e.GetNumSoldiersToMove()), double(e.SingleUnitMove()),
                double(e.MustPlaySound())};
    }
    case kEventWait:
        return {type, double(static_cast<const WaitEvent&>(event).GetWaitTime())};
    default:
        return {type};
    }
}

// Stands in for the match's action sequencer: records every queued event and, when
// given a snapshot, plays the events on it the way the match's actions would,
// through the planner's rules (board tile ids equal graph indices, as on
// AiTestBoard). Events the rules reject are counted.
class FakeAiSequencer : public AiEventSequencer
{
public:
    // Without a world the sequencer only records, and rejected stays 0.
    explicit FakeAiSequencer(AIWorld* world = nullptr) : m_world(world) {}

    // events and parents grow together, so parents[i] is the parent action id of events[i].
    std::vector<SharedPtr<GameEvent>> events;
    std::vector<int32_t> parents;
    int32_t rejected = 0;

    // Returns the count after the push, a 1-based position: the third event queued gets 3. A null
    // event is still recorded but not played.
    int32_t Enqueue(SharedPtr<GameEvent> event, int32_t parentActionId) override
    {
        events.push_back(event);
        parents.push_back(parentActionId);
        if (m_world != nullptr && event.Get() != nullptr)
        {
            Play(*event);
        }
        return static_cast<int32_t>(events.size());
    }

    // Type ids of the recorded events, in order.
    std::vector<int32_t> Types() const
    {
        std::vector<int32_t> types;
        for (const SharedPtr<GameEvent>& event : events)
        {
            types.push_back(event->GetEventType());
        }
        return types;
    }

    // EventValues of the recorded event at index.
    std::vector<double> Values(size_t index) const { return EventValues(*events.at(index)); }

    // The seconds of the recorded waits, in order.
    std::vector<float> Waits() const
    {
        std::vector<float> waits;
        for (const SharedPtr<GameEvent>& event : events)
        {
            if (event->GetEventType() == kEventWait)
            {
                waits.push_back(static_cast<const WaitEvent&>(*event).GetWaitTime());
            }
        }
        return waits;
    }

private:
    // The count and tile ids are narrowed to uint8_t in the order type, count, tile, target, so
    // values above 255 wrap (300 becomes 44). The target defaults to 0 for actions that name none.
    // An action that ApplyAction refuses adds one to rejected.
    void Apply(AiActionType type, int32_t count, int32_t tile, int32_t target = 0)
    {
        const AiAction action{type, static_cast<uint8_t>(count), static_cast<uint8_t>(tile),
                              static_cast<uint8_t>(target)};
        if (!ApplyAction(action, *m_world))
        {
            ++rejected;
        }
    }

    // Waits, deselections, tile focus and any other type without a case fall to the default and
    // leave the world unchanged.
    void Play(const GameEvent& event)
    {
        switch (event.GetEventType())
        {
        case kEventBuildBarrack:
            Apply(AiActionType::BuildBarrack, 1, static_cast<const BuildBarrackEvent&>(event).GetTileId());
            break;
        case kEventBuildCannon:
            Apply(AiActionType::BuildCannon, 1, static_cast<const BuildCannonEvent&>(event).GetTileId());
            break;
        case kEventBuildHarvester:
            Apply(AiActionType::BuildHarvester, 1,
                  static_cast<const BuildHarvesterEvent&>(event).GetTileId());
            break;
        case kEventBuildShell:
        {
            const auto& e = static_cast<const BuildShellEvent&>(event);
            Apply(AiActionType::BuildShells, e.GetNumber(), e.GetTileId());
            break;
        }
        case kEventBuildSoldier:
        {
            const auto& e = static_cast<const BuildSoldierEvent&>(event);
            Apply(AiActionType::BuildSoldiers, e.GetNumber(), e.GetTileId());
            break;
        }
        case kEventBuildTaxi:
            // The match builds the taxi at a barrack of the player that may still act.
            Apply(AiActionType::BuildTaxies, 1, FirstActiveBarrack());
            break;
        case kEventManualHarvest:
            Apply(AiActionType::PowerHarvest, 1, static_cast<const ManualHarvestEvent&>(event).GetTileId());
            break;
        case kEventSelectCannon:
            // Only remembered: the next MoveUnits uses this source.
            m_source = static_cast<const SelectCannonEvent&>(event).GetSourceTileId();
            break;
        case kEventSelectUnits:
            m_source = static_cast<const SelectUnitsEvent&>(event).GetSourceTileId();
            break;
        case kEventSelectFireTarget:
            // Fire targets are stored too, but FireShell carries its own source and target, so
            // only MoveUnits reads m_target.
            m_target = static_cast<const SelectFireTargetEvent&>(event).GetTargetTileId();
            break;
        case kEventSelectMoveTarget:
            m_target = static_cast<const SelectMoveTargetEvent&>(event).GetTargetTileId();
            break;
        case kEventSoldierCount:
            m_count = static_cast<const SoldierCountEvent&>(event).GetNumSoldiersToMove();
            break;
        case kEventFireShell:
        {
            const auto& e = static_cast<const FireShellEvent&>(event);
            Apply(AiActionType::UseShells, 1, e.GetSourceTileId(), e.GetTargetTileId());
            break;
        }
        case kEventMoveUnits:
            // Uses the last source, target and count set by earlier events. Nothing resets them,
            // so a move with no new selection reuses the previous ones, and a move before any
            // selection uses tile 0 and count 0.
            Apply(static_cast<const MoveUnitsEvent&>(event).UseTaxi() ? AiActionType::UseTaxi
                                                                      : AiActionType::MoveSoldiers,
                  m_count, m_source, m_target);
            break;
        default:
            break;
        }
    }

    // Returns the lowest tile id owned by the active player with a nonzero barrackActive, or tile
    // 0 when there is none.
    int32_t FirstActiveBarrack() const
    {
        const int32_t a = m_world->GetActivePlayer();
        for (int32_t t = 0; t < m_world->GetTileCount(); ++t)
        {
            if (m_world->Tile(t).owner == a && m_world->Tile(t).barrackActive != 0)
            {
                return t;
            }
        }
        return 0;
    }

    AIWorld* m_world;
    // Pending selection state for MoveUnits, starting at 0.
    int32_t m_source = 0;
    int32_t m_target = 0;
    int32_t m_count = 0;
};
