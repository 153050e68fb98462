/*
 * Keeps the twelve interface states and carries out switches in Update; the InterfaceState methods
 * forward to the table, so all states share its pending, busy and deferred flags. A state asks for
 * a switch with RequestMode, mostly with SetBusy and DeferSwitch; Update leaves the current state
 * once the current player's queue is idle and enters the requested one at once or, when deferred,
 * at the first idle check after. No state is updated while a switch is pending or the table is
 * busy.
 */
#include "game/ui/modes/GameInterfaceModeTable.h"

#include <cstdio>

#include "game/match/board/Player.h"
#include "game/match/events/GameEvent.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

namespace
{
// The factory of a table made without one: every mode does nothing.
class NullStateFactory final : public InterfaceStateFactory
{
public:
    SharedPtr<InterfaceState> CreateState(uint32_t, GameContext& context,
                                          GameInterfaceModeTable& table) override
    {
        return SharedPtr<InterfaceState>(new NullInterfaceState(context, table));
    }
};
} // namespace

uint32_t InterfaceModeIndex(int32_t modeId)
{
    switch (modeId)
    {
    // Id 6 and any id outside 0 to 9 fall to index 3.
    case 0:
        return 8;
    case 1:
        return 1;
    case 2:
        return 5;
    case 3:
        return 2;
    case 4:
        return 4;
    case 5:
        return 3;
    case 7:
        return 0;
    case 8:
        return 7;
    case 9:
        return 11;
    default:
        return 3;
    }
}

void InterfaceState::RequestMode(uint32_t index)
{
    m_table.RequestMode(index);
}

void InterfaceState::SetBusy()
{
    m_table.SetBusy();
}

bool InterfaceState::IsBusy() const
{
    return m_table.IsBusy();
}

void InterfaceState::DeferSwitch()
{
    m_table.DeferSwitch();
}

bool InterfaceState::IsSwitchPending() const
{
    return m_table.IsSwitchPending();
}

int32_t InterfaceState::GetLastModeLeft() const
{
    return m_table.GetLastModeLeft();
}

void InterfaceState::SetLastModeLeft(int32_t modeId)
{
    m_table.SetLastModeLeft(modeId);
}

int32_t InterfaceState::SubmitPlayerCommand(const SharedPtr<GameEvent>& command)
{
    MatchFacade* match = m_context.GetMatch();
    ActionSequencerSet* sequencers = m_context.GetSequencers();
    if (match == nullptr || sequencers == nullptr)
        return 0;
    // Always queued for the match's current player; 0 without a match or sequencers.
    return sequencers->AddEvent(match->GetCurrentPlayer(), command, true);
}

GameInterfaceModeTable::GameInterfaceModeTable(GameContext& context) : m_context(context)
{
    NullStateFactory factory;
    // Entry i is the factory's state for index i, made while the table is still being built.
    for (uint32_t index = 0; index < kStateCount; ++index)
        m_states.PushBack(factory.CreateState(index, context, *this));
}

GameInterfaceModeTable::GameInterfaceModeTable(GameContext& context, InterfaceStateFactory& factory)
    : m_context(context)
{
    for (uint32_t index = 0; index < kStateCount; ++index)
        m_states.PushBack(factory.CreateState(index, context, *this));
}

InterfaceState* GameInterfaceModeTable::GetState(uint32_t index) const
{
    return index < m_states.Size() ? m_states[index].Get() : nullptr;
}

bool GameInterfaceModeTable::IsValidIndex(uint32_t index, const char* operation) const
{
    // A null entry is refused like an out-of-range index.
    if (index < kStateCount && m_states[index])
        return true;
    std::fprintf(stderr, "Interface mode %u refused (%s): the table holds modes 0 to %u\n", index, operation,
                 kStateCount - 1);
    return false;
}

void GameInterfaceModeTable::Enter(uint32_t index)
{
    // Enter does not leave the active state; SetMode uses it as it is and keeps the pending and
    // busy flags, unlike ForceMode.
    m_active = m_states[index];
    m_currentIndex = index;
    m_active->Enter();
}

void GameInterfaceModeTable::LeaveCurrent()
{
    // Held here, so the state outlives its own Leave even if it is released.
    const SharedPtr<InterfaceState> leaving = m_active;
    if (leaving)
        leaving->Leave();
    m_active.Release();
}

void GameInterfaceModeTable::RequestMode(uint32_t index)
{
    if (!IsValidIndex(index, "request"))
        return;
    // A later request replaces a pending one.
    m_pendingIndex = index;
    m_pending = true;
}

void GameInterfaceModeTable::SetMode(uint32_t index)
{
    if (!IsValidIndex(index, "set"))
        return;
    Enter(index);
}

void GameInterfaceModeTable::ForceMode(uint32_t index)
{
    if (!IsValidIndex(index, "force"))
        return;
    LeaveCurrent();
    m_deferred = false;
    m_pending = false;
    m_busy = false;
    Enter(index);
}

bool GameInterfaceModeTable::IsHeldByActions() const
{
    MatchFacade* match = m_context.GetMatch();
    const Player* player = match != nullptr ? match->GetPlayer(match->GetCurrentPlayer()) : nullptr;
    if (player == nullptr || player->GetKind() == kPlayerRemote)
        return false;
    const ActionSequencerSet* sequencers = m_context.GetSequencers();
    return sequencers != nullptr && !sequencers->IsCurrentPlayerIdle();
}

void GameInterfaceModeTable::Update()
{
    // A pending switch is carried out even while the table is disabled.
    if (m_pending && !IsHeldByActions())
    {
        m_pending = false;
        LeaveCurrent();
        // Read after Leave, which may defer the entry itself.
        if (!m_deferred)
            Enter(m_pendingIndex);
    }
    if (!m_enabled)
        return;
    if (m_busy && !IsHeldByActions())
        m_busy = false;
    // Example: after RequestMode, SetBusy and DeferSwitch, the leave above skips its entry; if
    // Leave queued nothing, busy clears and this entry follows in the same call, otherwise it
    // waits for those actions.
    if (m_deferred && !IsHeldByActions())
    {
        m_deferred = false;
        Enter(m_pendingIndex);
    }
    if (!m_pending && !m_busy && m_active)
    {
        // Held so the state outlives its update even if that update releases it.
        const SharedPtr<InterfaceState> current = m_active;
        current->Update();
    }
}
