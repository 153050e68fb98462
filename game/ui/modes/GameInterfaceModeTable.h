#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/ui/modes/InterfaceState.h"
#include "game/ui/modes/ModeView.h"

class GameContext;

// The table index of a build-menu mode id (0 self-destruct, 1 harvester, 2
// shells, 3 cannon, 4 soldiers, 5 barracks, 7 move, 8 shoot, 9 range
// inspection); any other id gives the barracks mode's index, 3.
uint32_t InterfaceModeIndex(int32_t modeId);

// Makes the table's entries.
class InterfaceStateFactory
{
public:
    virtual ~InterfaceStateFactory() = default;
    virtual SharedPtr<InterfaceState> CreateState(uint32_t index, GameContext& context,
                                                  GameInterfaceModeTable& table) = 0;
};

// GameInterfaceModeTable: the twelve interface states of one match and the
// switches between them. A switch is requested and carried out by Update in
// the first frame the current player is idle (at once for a remote player,
// whose actions never hold the local interface).
class GameInterfaceModeTable final : public InterfaceModeTable
{
public:
    static constexpr uint32_t kStateCount = 12;

    // Every entry a NullInterfaceState (a table that only switches).
    explicit GameInterfaceModeTable(GameContext& context);
    // The entries from factory (used only while constructing).
    GameInterfaceModeTable(GameContext& context, InterfaceStateFactory& factory);

    uint32_t GetCurrentIndex() const override { return m_currentIndex; }
    // An index outside 0-11 is refused and logged by all three.
    void RequestMode(uint32_t index) override;
    void SetMode(uint32_t index) override;
    void ForceMode(uint32_t index) override;
    bool IsEnabled() const override { return m_enabled; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    void Update() override;

    void SetBusy() { m_busy = true; }
    bool IsBusy() const { return m_busy; }
    void DeferSwitch() { m_deferred = true; }
    bool IsSwitchPending() const { return m_pending; }
    // The id of the player mode left last; the move mode's (7) before any.
    int32_t GetLastModeLeft() const { return m_lastModeLeft; }
    void SetLastModeLeft(int32_t modeId) { m_lastModeLeft = modeId; }

    InterfaceState* GetState(uint32_t index) const;

    // Keeps a view the entries were made with for as long as they live.
    void KeepView(OwnerPtr<ModeView> view) { m_view = static_cast<OwnerPtr<ModeView>&&>(view); }

private:
    bool IsValidIndex(uint32_t index, const char* operation) const;
    void Enter(uint32_t index);
    void LeaveCurrent();
    // The current player's actions hold the interface: a local or computer
    // player whose queue is not idle.
    bool IsHeldByActions() const;

    GameContext& m_context;
    // Declared before the entries, so that it outlives them.
    OwnerPtr<ModeView> m_view;
    SharedPtr<InterfaceState> m_active;
    Vector<SharedPtr<InterfaceState>> m_states;
    uint32_t m_pendingIndex = 0;
    uint32_t m_currentIndex = kWaitingMode;
    bool m_pending = false;
    bool m_busy = false;
    bool m_deferred = false;
    bool m_enabled = true;
    int32_t m_lastModeLeft = 7;
};
