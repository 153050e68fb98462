#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"

class GameContext;
class GameEvent;
class GameInterfaceModeTable;

// InterfaceState: one entry of the interface mode table, the state that turns
// the local input into player commands while it is current. The table enters
// it when it becomes current, updates it every frame it may act, and leaves
// it when another state takes over.
class InterfaceState
{
public:
    InterfaceState(GameContext& context, GameInterfaceModeTable& table) : m_context(context), m_table(table)
    {
    }
    virtual ~InterfaceState() = default;

    InterfaceState(const InterfaceState&) = delete;
    InterfaceState& operator=(const InterfaceState&) = delete;

    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Leave() = 0;

    GameContext& GetContext() const { return m_context; }

    // Forwarded to the table.
    void RequestMode(uint32_t index);
    void SetBusy();
    bool IsBusy() const;
    void DeferSwitch();
    bool IsSwitchPending() const;
    // The id of the player mode left last (range inspection goes back to it).
    int32_t GetLastModeLeft() const;
    void SetLastModeLeft(int32_t modeId);

    // The one road of a player command: queued on the current player's
    // sequencer with the send flag, so that an online match's peers get it
    // too. Returns the action id (0 when there is no match).
    int32_t SubmitPlayerCommand(const SharedPtr<GameEvent>& command);

private:
    GameContext& m_context;
    GameInterfaceModeTable& m_table;
};

// The state of a mode number the factory does not know, and of every mode
// of a table made without a factory: does nothing.
class NullInterfaceState final : public InterfaceState
{
public:
    using InterfaceState::InterfaceState;
    void Enter() override {}
    void Update() override {}
    void Leave() override {}
};
