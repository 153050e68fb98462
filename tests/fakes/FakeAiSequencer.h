#pragma once

#include "game/ai/AIWorld.h"
#include "game/ai/AiEventSequencer.h"
#include "game/ai/AiRules.h"
#include "game/ai/TileSets.h"

#include <vector>

// Stands in for the match's action sequencer: records every queued event and, when
// given a snapshot, plays the events on it the way the match's actions would,
// through the planner's rules (board tile ids equal graph indices, as on
// AiTestBoard). Events the rules reject are counted.
class FakeAiSequencer : public AiEventSequencer
{
public:
    explicit FakeAiSequencer(AIWorld* world = nullptr) : m_world(world) {}

    std::vector<AiGameEvent> events;
    std::vector<int32_t> parents;
    int32_t rejected = 0;

    int32_t Enqueue(const AiGameEvent& event, int32_t parentActionId) override
    {
        events.push_back(event);
        parents.push_back(parentActionId);
        if (m_world != nullptr)
        {
            Play(event);
        }
        return static_cast<int32_t>(events.size());
    }

    // Types of the recorded events, in order.
    std::vector<AiEventType> Types() const
    {
        std::vector<AiEventType> types;
        for (const AiGameEvent& event : events)
        {
            types.push_back(event.type);
        }
        return types;
    }

private:
    void Apply(AiActionType type, int32_t count, int32_t tile, int32_t target = 0)
    {
        const AiAction action{type, static_cast<uint8_t>(count), static_cast<uint8_t>(tile),
                              static_cast<uint8_t>(target)};
        if (!ApplyAction(action, *m_world))
        {
            ++rejected;
        }
    }

    void Play(const AiGameEvent& event)
    {
        switch (event.type)
        {
        case AiEventType::BuildBarrack:
            Apply(AiActionType::BuildBarrack, 1, event.tileId);
            break;
        case AiEventType::BuildCannon:
            Apply(AiActionType::BuildCannon, 1, event.tileId);
            break;
        case AiEventType::BuildHarvester:
            Apply(AiActionType::BuildHarvester, 1, event.tileId);
            break;
        case AiEventType::BuildShell:
            Apply(AiActionType::BuildShells, event.number, event.tileId);
            break;
        case AiEventType::BuildSoldier:
            Apply(AiActionType::BuildSoldiers, event.number, event.tileId);
            break;
        case AiEventType::BuildTaxi:
            // The match builds the taxi at a barrack of the player that may still act.
            Apply(AiActionType::BuildTaxies, 1, FirstActiveBarrack());
            break;
        case AiEventType::ManualHarvest:
            Apply(AiActionType::PowerHarvest, 1, event.tileId);
            break;
        case AiEventType::SelectCannon:
        case AiEventType::SelectUnits:
            m_source = event.tileId;
            break;
        case AiEventType::SelectFireTarget:
        case AiEventType::SelectMoveTarget:
            m_target = event.targetTileId;
            break;
        case AiEventType::SoldierCount:
            m_count = event.number;
            break;
        case AiEventType::FireShell:
            Apply(AiActionType::UseShells, 1, event.tileId, event.targetTileId);
            break;
        case AiEventType::MoveUnits:
            Apply(event.flag ? AiActionType::UseTaxi : AiActionType::MoveSoldiers, m_count, m_source, m_target);
            break;
        default:
            break;
        }
    }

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
    int32_t m_source = 0;
    int32_t m_target = 0;
    int32_t m_count = 0;
};
