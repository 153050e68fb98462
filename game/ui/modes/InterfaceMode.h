#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "game/match/board/TilePosition.h"
#include "game/ui/modes/InterfaceState.h"
#include "game/ui/modes/ModeServices.h"
#include "game/ui/modes/ModeView.h"

class BuildMenu;
class HudButtonListener;
class MatchFacade;
class Player;
class Tile;

// InterfaceMode: the base of the states a local player acts through in his
// own turn. Each frame it picks the tile under the pointer, moves the
// player's focus there (one focus command per change), sets the cursor,
// keeps the build menu in step, runs the mode shortcuts and end turn, and
// then hands the frame to the concrete mode's hooks. HUD buttons reach the
// mode while it is current. Commands go only through SubmitPlayerCommand.
//
// Mode ids are the build menu's items (0 self-destruct, 1 harvester, 2
// shells, 3 cannon, 4 soldiers, 5 barracks, 7 move, 8 shoot) and 9 for range
// inspection.
class InterfaceMode : public InterfaceState
{
public:
    static constexpr int32_t kModeSelfDestruct = 0;
    static constexpr int32_t kModeMove = 7;
    static constexpr int32_t kModeShoot = 8;
    static constexpr int32_t kModeRangeInspect = 9;
    static constexpr int32_t kItemTaxi = 6;

    // pauseCheck: the pause key opens the pause menu when no shortcut
    // switched the mode.
    InterfaceMode(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services,
                  int32_t modeId, bool pauseCheck);
    ~InterfaceMode() override;

    void Enter() override;
    void Update() override { Step(); }
    void Leave() override;

    int32_t GetModeId() const { return m_modeId; }

    // The frame: 0 nothing done, 1 a mode switch was requested, 2 a command
    // was submitted (or what the mode's OnFrame answered).
    int32_t Step();

protected:
    virtual void OnEnter() = 0;
    virtual int32_t OnHover(int32_t pick, TilePosition tile, bool clicked) = 0;
    virtual int32_t OnFrame(int32_t pick, TilePosition tile, bool clicked) = 0;
    virtual void OnLeave() = 0;
    // A HUD button the base does not handle.
    virtual void OnHudButton(const String& /*buttonName*/) {}

    // Requests the mode of modeId (switched once the player's actions are
    // done); false when it is -1, already current, or its button is
    // unavailable (the move mode is always allowed).
    bool SwitchInterfaceMode(int32_t modeId);
    // A mode button while a switch is pending: the switch goes to its mode.
    void RetargetPendingSwitch(const String& buttonName);
    // Buys a taxi when the menu allows it: 2 after the command, 0 refused.
    int32_t BuyTaxi();
    // The mode shortcuts and end turn: 0 nothing, 1 a switch was requested,
    // 2 a taxi was bought.
    int32_t HandleKeys();
    void HandleHudButton(const String& buttonName);

    void ShowBuildHighlightAll(int32_t modeId);
    void ClearHighlightsAll();
    void SetHighlightLockAll(bool locked);

    const ModeServices& Services() const { return m_services; }
    MatchFacade& Match() const;
    BuildMenu& Menu() const;
    uint32_t CurrentPlayerIndex() const;
    Player& CurrentPlayer() const;
    // The board's tile at a picked position (null off the board).
    Tile* TileAt(TilePosition position) const;
    bool HasRangeSet() const;
    // Submits a CancelActionsEvent when a range is shown.
    void CancelShownRange();
    // Shows the range of rangeKind for the tile under the pointer (once per
    // tile: not while it is the focus tile); off the board, clears it.
    void HoverRangeStep(int32_t pick, Tile* tile, int32_t rangeKind);

    bool Pressed(uint32_t action) const;
    bool Released(uint32_t action) const;
    bool Held(uint32_t action) const;
    // The right button released or the cancel (pause) action pressed.
    bool IsCancelInput() const;
    // Whether this frame's pointer is over a HUD button.
    bool IsPointerOverHud() const { return m_pointerOverHud; }
    void PlaySound(const char* name) const;

    void SetPauseCheck(bool check) { m_pauseCheck = check; }

private:
    static void OnHudButtonReleased(void* owner, const String& buttonName);
    void EndTurn();
    void DropListener();
    // Whether a menu item may be used now.
    bool IsAvailable(int32_t item) const;

    ModeServices m_services;
    SharedPtr<HudButtonListener> m_listener;
    int32_t m_modeId;
    bool m_pauseCheck;
    // Between Enter and Leave; a frame stops when the mode was left in it
    // (ending the turn forces the waiting state at once).
    bool m_current = false;
    bool m_pointerOverHud = false;
};
