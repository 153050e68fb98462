#include "game/actions/sequencing/ActionSequencer.h"

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/HarvestDropEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/events/TileDropEvent.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

namespace
{
// MatchFacade::SetTurnTimerState's pause and resume.
constexpr uint32_t kTimerRunning = 0;
constexpr uint32_t kTimerPaused = 1;
} // namespace

ActionKind ChooseActionKind(int32_t eventType, uint32_t layers)
{
    const bool high = layers >= 2;
    switch (eventType)
    {
    case kEventTileDrop:
        return high ? ActionKind::kTileDrop : ActionKind::kTileCollapse;
    case kEventTileCrack:
        return high ? ActionKind::kTileCrack : ActionKind::kSequencedCollapse;
    case kEventHarvestDrop:
        return high ? ActionKind::kHarvestDrop : ActionKind::kTileSink;
    default:
        return ActionKind::kOwn;
    }
}

ActionSequencer::ActionSequencer(GameContext& context, uint32_t playerIndex, SequencedActionFactory& factory)
    : m_context(context), m_playerIndex(playerIndex), m_factory(factory)
{
}

ActionSequencer::~ActionSequencer()
{
    // The actions may ask the sequencer for its slot while they are destroyed.
    while (!m_entries.IsEmpty())
    {
        const ActionEntry entry = m_entries.Front();
        m_exclusive.Release(entry.action.Get());
        m_entries.Erase(m_entries.begin());
    }
}

ActionKind ActionSequencer::ChooseKind(const GameEvent& event) const
{
    const int32_t type = event.GetEventType();
    uint32_t tileIndex = MapGrid::kNoTileIndex;
    // The table of event types fixes the class of each id.
    switch (type)
    {
    case kEventTileDrop:
        tileIndex = static_cast<const TileDropEvent&>(event).GetTile();
        break;
    case kEventTileCrack:
        tileIndex = static_cast<const TileCrackEvent&>(event).GetTile();
        break;
    case kEventHarvestDrop:
        tileIndex = static_cast<const HarvestDropEvent&>(event).GetTile();
        break;
    default:
        return ActionKind::kOwn;
    }
    // A tile off the board (or no board) counts as a low one.
    uint32_t layers = 0;
    const MatchFacade* match = m_context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    const Tile* tile = grid != nullptr ? grid->TileByIndex(tileIndex) : nullptr;
    if (tile != nullptr)
        layers = tile->GetLayers();
    return ChooseActionKind(type, layers);
}

int32_t ActionSequencer::Enqueue(const SharedPtr<GameEvent>& event, int32_t parentId)
{
    if (!event)
        return 0;
    OwnerPtr<SequencedAction> made = m_factory.CreateSequenced(*event, ChooseKind(*event));
    if (!made)
        return 0;
    SharedPtr<SequencedAction> action(made.Detach());
    action->SetContext(&m_context);
    action->SetParentId(parentId);
    action->SetSequencer(this);
    const int32_t id = action->GetId();

    ActionEntry entry{event, action};
    if (parentId == 0)
    {
        m_entries.PushBack(entry);
        return id;
    }
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (it->action->GetId() == parentId)
        {
            m_entries.Insert(it, entry);
            return id;
        }
    }
    // The parent is gone: the child is dropped unplayed.
    action->SetSequencer(nullptr);
    return id;
}

void ActionSequencer::SetTimerPaused(bool paused)
{
    if (MatchFacade* match = m_context.GetMatch())
        match->SetTurnTimerState(paused ? kTimerPaused : kTimerRunning);
}

void ActionSequencer::Update()
{
    // The actions this walk has stepped: each gets one step per frame, as the
    // ones that count frame time expect.
    Vector<const SequencedAction*> stepped;
    auto it = m_entries.begin();
    while (it != m_entries.end())
    {
        // Held here so that the entry's objects outlive anything the action does.
        const ActionEntry entry = *it;
        SequencedAction& action = *entry.action;
        // Children a step queues stand just ahead of the action: they play
        // in this frame rather than the next, so a chain of actions costs no
        // frame per link; the action comes round again only to be checked.
        auto queued = it;
        if (!WasStepped(stepped, action))
        {
            stepped.PushBack(&action);
            auto before = it;
            --before;
            Step(action);
            queued = ++before;
        }
        const bool childrenQueued = queued != it;
        if (action.IsCompleted() && !action.IsNotified())
        {
            if (action.LocksInput())
                SetTimerPaused(false);
            if (entry.event->GetEventType() != kEventMoveUnits)
                m_context.OnEventCompleted(*entry.event);
            action.SetNotified(true);
        }
        if (action.IsDone())
        {
            // The slot never points at a destroyed action.
            m_exclusive.Release(&action);
            const auto next = m_entries.Erase(it);
            it = childrenQueued ? queued : next;
            continue;
        }
        if (childrenQueued)
        {
            it = queued;
            continue;
        }
        // A blocking action, started or still declining to start, holds back
        // everything behind it.
        if (!action.IsNonBlocking())
            return;
        ++it;
    }
}

void ActionSequencer::Step(SequencedAction& action)
{
    if (!action.IsStarted())
    {
        if (action.LocksInput())
            SetTimerPaused(true);
        action.Start();
    }
    if (!action.IsDone() && action.IsStarted())
        action.Update();
}

bool ActionSequencer::WasStepped(const Vector<const SequencedAction*>& stepped, const SequencedAction& action)
{
    for (const SequencedAction* done : stepped)
    {
        if (done == &action)
            return true;
    }
    return false;
}

const SequencedAction* ActionSequencer::GetExclusiveHolder() const
{
    return static_cast<const SequencedAction*>(m_exclusive.GetHolder());
}

const ActionEntry* ActionSequencer::FindEntry(int32_t actionId) const
{
    for (const ActionEntry& entry : m_entries)
    {
        if (entry.action->GetId() == actionId)
            return &entry;
    }
    return nullptr;
}

bool ActionSequencer::IsCompletedOrGone(int32_t actionId) const
{
    const ActionEntry* entry = FindEntry(actionId);
    return entry == nullptr || entry->action->IsCompleted();
}

bool ActionSequencer::IsCompleted(int32_t actionId) const
{
    const ActionEntry* entry = FindEntry(actionId);
    return entry != nullptr && entry->action->IsCompleted();
}

bool ActionSequencer::IsGone(int32_t actionId) const
{
    return FindEntry(actionId) == nullptr;
}

bool ActionSequencer::AreAllCompleted() const
{
    for (const ActionEntry& entry : m_entries)
    {
        if (!entry.action->IsCompleted())
            return false;
    }
    return true;
}

const ActionEntry* ActionSequencer::FindAncestorEntryOfTypes(const SequencedAction& action,
                                                             const int32_t* types, size_t count) const
{
    const SequencedAction* current = &action;
    // Bounded by the queue's length, so that a chain of ids can never loop.
    size_t steps = m_entries.Size();
    while (current->HasParent() && steps-- > 0)
    {
        const ActionEntry* parent = FindEntry(current->GetParentId());
        if (parent == nullptr)
            return nullptr;
        for (size_t i = 0; i < count; ++i)
        {
            if (parent->event->GetEventType() == types[i])
                return parent;
        }
        current = parent->action.Get();
    }
    return nullptr;
}

SharedPtr<SequencedAction> ActionSequencer::FindAncestorOfTypes(const SequencedAction& action,
                                                                const int32_t* types, size_t count) const
{
    const ActionEntry* entry = FindAncestorEntryOfTypes(action, types, count);
    return entry != nullptr ? entry->action : SharedPtr<SequencedAction>();
}

SharedPtr<SequencedAction> ActionSequencer::FindAncestorOfType(const SequencedAction& action,
                                                               int32_t type) const
{
    return FindAncestorOfTypes(action, &type, 1);
}
