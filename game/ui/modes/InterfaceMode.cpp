/*
 * Gives every player interface mode its common frame: Step picks what lies under the pointer,
 * keeps the player's focus tile on it with focus commands, updates the build menu, handles the
 * mode shortcuts, taxi and end-turn keys, and then calls the subclass's OnHover and OnFrame. Enter
 * and Leave connect a HUD button listener, set the menu page to the mode id and draw or clear the
 * build highlights. Switches are asked of the table with RequestMode, SetBusy and DeferSwitch, and
 * most commands are followed by SetBusy so the table stops stepping the mode until the player's
 * actions have run.
 */
#include "game/ui/modes/InterfaceMode.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/TileFocusEvent.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchAudio.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/ui/Hud.h"
#include "game/ui/input/InputController.h"
#include "game/ui/modes/GameInterfaceModeTable.h"
#include "game/ui/modes/HudButtonListener.h"
#include "game/ui/modes/ModeSupport.h"
#include "game/ui/modes/ModeView.h"

namespace
{
// Focus kind for a tile under the pointer; Leave and Step clear the focus with
// Player::kFocusCleared.
constexpr int32_t kFocusOnTile = 0;

// The mode shortcuts, first pressed wins; kTaxiKey buys a taxi instead.
constexpr int32_t kTaxiKey = -1;
struct ModeKey
{
    uint32_t action;
    int32_t modeId;
};
// Scanned in order and only the first pressed entry acts, so two shortcuts in one frame go to the
// earlier one.
constexpr ModeKey kModeKeys[] = {
    {InputAction::BuildHotkey1, 1},     {InputAction::BuildHotkey1 + 1, 0},
    {InputAction::BuildHotkey1 + 2, 3}, {InputAction::BuildHotkey1 + 3, 2},
    {InputAction::BuildHotkey1 + 4, 8}, {InputAction::BuildHotkey1 + 5, 5},
    {InputAction::BuildHotkey1 + 6, 4}, {InputAction::BuildHotkey8, kTaxiKey},
    {InputAction::RangeHotkey, 9},
};

// The HUD's build-menu buttons that switch modes.
const char* const kModeButtons[] = {"btnSelfDestruct", "btnHarvester", "btnAmmo", "btnCannon",
                                    "btnWalker",       "btnBarracks",  "btnShoot"};
} // namespace

// pauseCheck lets HandleKeys pass a frame with no shortcut to the context's pause check.
InterfaceMode::InterfaceMode(GameContext& context, GameInterfaceModeTable& table,
                             const ModeServices& services, int32_t modeId, bool pauseCheck)
    : InterfaceState(context, table), m_services(services), m_modeId(modeId), m_pauseCheck(pauseCheck)
{
}

InterfaceMode::~InterfaceMode()
{
    // The listener holds this mode as a raw pointer, so it is disconnected from the HUD before the
    // mode goes.
    DropListener();
}

MatchFacade& InterfaceMode::Match() const
{
    // Dereferenced without a test: Match and the helpers built on it need a running match.
    return *GetContext().GetMatch();
}

BuildMenu& InterfaceMode::Menu() const
{
    return Match().GetBuildMenu();
}

uint32_t InterfaceMode::CurrentPlayerIndex() const
{
    return Match().GetCurrentPlayer();
}

Player& InterfaceMode::CurrentPlayer() const
{
    return *Match().GetPlayer(CurrentPlayerIndex());
}

Tile* InterfaceMode::TileAt(TilePosition position) const
{
    const MapGrid* grid = Match().GetMapGrid();
    return grid != nullptr ? grid->TileAt(position) : nullptr;
}

bool InterfaceMode::HasRangeSet() const
{
    return Match().HasRangeSet();
}

void InterfaceMode::CancelShownRange()
{
    if (HasRangeSet())
        SubmitPlayerCommand(SharedPtr<GameEvent>(new CancelActionsEvent()));
}

void InterfaceMode::HoverRangeStep(int32_t pick, Tile* tile, int32_t rangeKind)
{
    if (pick == kPickNothing)
    {
        if (HasRangeSet())
        {
            SubmitPlayerCommand(SharedPtr<GameEvent>(new CancelActionsEvent()));
            SetBusy();
        }
        return;
    }
    Player& player = CurrentPlayer();
    // Example: the pointer reaching a new tile sends its range once; Step's focus command then
    // makes it the focus tile, and later frames on the same tile send nothing.
    if (tile == nullptr || player.GetFocusTile() == tile)
        return;
    CancelShownRange();
    player.SetMoveSource(tile);
    SubmitPlayerCommand(SharedPtr<GameEvent>(new RangeInfoEvent(
        static_cast<int32_t>(CurrentPlayerIndex()), static_cast<int32_t>(tile->GetIndex()), rangeKind)));
    SetBusy();
}

bool InterfaceMode::Pressed(uint32_t action) const
{
    return m_services.input->IsActionPressed(action);
}

bool InterfaceMode::Released(uint32_t action) const
{
    return m_services.input->IsActionReleased(action);
}

bool InterfaceMode::Held(uint32_t action) const
{
    return m_services.input->IsActionHeld(action);
}

bool InterfaceMode::IsCancelInput() const
{
    return Released(InputAction::MouseRight) || Pressed(InputAction::Pause);
}

void InterfaceMode::PlaySound(const char* name) const
{
    PlayModeSound(m_services, name);
}

bool InterfaceMode::IsAvailable(int32_t item) const
{
    // Negative items, such as the -1 of no selection, are unavailable.
    return item >= 0 && Menu().GetButtonState(static_cast<uint32_t>(item)) != 0;
}

void InterfaceMode::ShowBuildHighlightAll(int32_t modeId)
{
    const MapGrid* grid = Match().GetMapGrid();
    // Only tiles in the present state are highlighted, cleared or locked; without a grid nothing
    // happens.
    for (uint32_t i = 0; grid != nullptr && i < grid->GetTileCount(); ++i)
        if (grid->TileByIndex(i)->GetState() == kTileStatePresent)
            m_services.view->ShowBuildHighlight(*grid->TileByIndex(i), modeId);
}

void InterfaceMode::ClearHighlightsAll()
{
    const MapGrid* grid = Match().GetMapGrid();
    for (uint32_t i = 0; grid != nullptr && i < grid->GetTileCount(); ++i)
        if (grid->TileByIndex(i)->GetState() == kTileStatePresent)
            m_services.view->ClearHighlights(*grid->TileByIndex(i));
}

void InterfaceMode::SetHighlightLockAll(bool locked)
{
    const MapGrid* grid = Match().GetMapGrid();
    for (uint32_t i = 0; grid != nullptr && i < grid->GetTileCount(); ++i)
        if (grid->TileByIndex(i)->GetState() == kTileStatePresent)
            m_services.view->SetHighlightLock(*grid->TileByIndex(i), locked);
}

void InterfaceMode::OnHudButtonReleased(void* owner, const String& buttonName)
{
    // owner is the mode passed when the listener was made in Enter.
    static_cast<InterfaceMode*>(owner)->HandleHudButton(buttonName);
}

void InterfaceMode::DropListener()
{
    if (m_listener && m_services.hud != nullptr)
        m_services.hud->DisconnectButtonReleased(SharedPtr<ButtonListener>(m_listener));
    // Released even without a HUD, so the next Enter starts with a fresh listener.
    m_listener.Release();
}

void InterfaceMode::Enter()
{
    m_current = true;
    m_listener =
        SharedPtr<HudButtonListener>(new HudButtonListener(&InterfaceMode::OnHudButtonReleased, this));
    // OnEnter runs before the listener is connected, so the subclass's resets are done before any
    // HUD button can reach it.
    OnEnter();
    if (m_services.hud != nullptr)
        m_services.hud->ConnectButtonReleased(SharedPtr<ButtonListener>(m_listener));
    if (GetContext().GetMatch() == nullptr)
        return;
    ShowBuildHighlightAll(m_modeId);
    BuildMenu& menu = Menu();
    // The page becomes this mode's id; SwitchInterfaceMode and HandleKeys compare against it to
    // refuse a switch to the mode already shown.
    menu.SetButtonState(static_cast<uint32_t>(m_modeId), 1);
    menu.SetPage(m_modeId);
    if (!menu.IsOpened())
        menu.SetOpened(true);
}

void InterfaceMode::Leave()
{
    // Dropped first, so no HUD button reaches a mode being left.
    DropListener();
    m_current = false;
    if (GetContext().GetMatch() != nullptr)
    {
        // A focus still held is cleared, and DeferSwitch makes the table wait for that command
        // before entering the next mode.
        if (CurrentPlayer().HasFocusTile())
        {
            SubmitPlayerCommand(SharedPtr<GameEvent>(
                new TileFocusEvent(static_cast<int32_t>(CurrentPlayerIndex()), 0, Player::kFocusCleared)));
            SetBusy();
            DeferSwitch();
        }
        ClearHighlightsAll();
    }
    OnLeave();
    SetLastModeLeft(m_modeId);
}

int32_t InterfaceMode::Step()
{
    MatchFacade* match = GetContext().GetMatch();
    if (match == nullptr || match->GetPlayer(match->GetCurrentPlayer()) == nullptr ||
        m_services.input == nullptr)
        return 0;
    m_services.view->UpdateCameraControl(3);
    // The move mode is exempt; the request ends the frame with 0, and the busy table does not step
    // this mode again before the switch.
    if (!IsAvailable(m_modeId) && m_modeId != kModeMove)
    {
        // Spending can make the mode's own item unavailable: back to moving.
        if (Menu().GetPage() != kModeMove)
        {
            RequestMode(InterfaceModeIndex(kModeMove));
            SetBusy();
            DeferSwitch();
            return 0;
        }
    }
    if (Pressed(InputAction::ToggleFrameRate))
        m_services.view->SetFpsVisible(!m_services.view->IsFpsVisible());
    if (Released(InputAction::MouseLeft) && m_services.input->IsActionHeld(InputAction::ModifierControl) &&
        m_services.input->IsActionHeld(InputAction::ModifierShift))
        m_services.view->ExplodeBirdsAtCursor();

    const PointerPick pick = PickUnderPointer(GetContext(), m_services);
    // A left release over the HUD is never a board click.
    const bool clicked = Released(InputAction::MouseLeft) && !pick.overHud;
    m_pointerOverHud = pick.overHud;
    if (pick.overHud)
        m_services.input->SetCursorIcon(0);
    // OnHover runs before the focus update below, so it still sees the focus of the previous
    // frame.
    OnHover(pick.result, pick.coords, clicked);

    Player& player = CurrentPlayer();
    const int32_t playerIndex = static_cast<int32_t>(CurrentPlayerIndex());
    if (pick.result == kPickTile)
    {
        Tile& tile = *pick.tile;
        GameEventListener* listener = GetContext().GetListener();
        if (listener != nullptr)
            listener->OnTileHeightChecked(tile.GetIndex());
        if (!pick.overHud)
            m_services.input->SetCursorIcon(TileCursorIcon(tile));
        // Focus moves only to a present tile, and once per tile, since the test compares with the
        // current focus.
        if (player.GetFocusTile() != &tile && tile.GetState() == kTileStatePresent)
        {
            SubmitPlayerCommand(SharedPtr<GameEvent>(
                new TileFocusEvent(playerIndex, static_cast<int32_t>(tile.GetIndex()), kFocusOnTile)));
            SetBusy();
        }
    }
    else if (pick.result == kPickNothing)
    {
        if (!pick.overHud)
            m_services.input->SetCursorIcon(1);
        if (player.HasFocusTile())
        {
            SubmitPlayerCommand(
                SharedPtr<GameEvent>(new TileFocusEvent(playerIndex, 0, Player::kFocusCleared)));
            SetBusy();
        }
    }
    Menu().Update(player);

    const int32_t keys = HandleKeys();
    // A key that acted, or a Leave during this step that cleared m_current, skips OnFrame.
    if (keys != 0 || !m_current)
        return keys;
    return OnFrame(pick.result, pick.coords, clicked);
}

bool InterfaceMode::SwitchInterfaceMode(int32_t modeId)
{
    // Refused: no selection (-1), an unavailable item other than the move mode, or the page
    // already shown; for example a selection of 8 while the page is 8 returns false and requests
    // nothing.
    if (modeId == -1 || (!IsAvailable(modeId) && modeId != kModeMove) || modeId == Menu().GetPage())
        return false;
    RequestMode(InterfaceModeIndex(modeId));
    SetBusy();
    DeferSwitch();
    return true;
}

void InterfaceMode::RetargetPendingSwitch(const String& buttonName)
{
    for (const char* name : kModeButtons)
    {
        if (buttonName != name)
            continue;
        const int32_t selected = Menu().GetSelectedButton();
        const bool ok = selected != -1 && (IsAvailable(selected) || selected == kModeMove);
        // RequestMode replaces the pending index, so the switch already waiting goes to this mode
        // instead; busy and deferred were set by the first switch.
        if (ok)
            RequestMode(InterfaceModeIndex(selected));
        PlayMenuSound(GetContext(), ok ? kMenuSoundSelect : kMenuSoundCannot);
        return;
    }
}

int32_t InterfaceMode::BuyTaxi()
{
    if (!IsAvailable(kItemTaxi))
    {
        PlayMenuSound(GetContext(), kMenuSoundCannot);
        return 0;
    }
    PlayMenuSound(GetContext(), kMenuSoundSelect);
    SubmitPlayerCommand(SharedPtr<GameEvent>(new BuildTaxiEvent(static_cast<int32_t>(CurrentPlayerIndex()))));
    SetBusy();
    return 2;
}

int32_t InterfaceMode::HandleKeys()
{
    int32_t result = 0;
    int32_t sound = -1;
    for (const ModeKey& key : kModeKeys)
    {
        if (!Pressed(key.action))
            continue;
        if (key.modeId == kTaxiKey)
        {
            result = BuyTaxi();
            sound = result != 0 ? kMenuSoundSelect : kMenuSoundCannot;
        }
        else if (IsAvailable(key.modeId) && Menu().GetPage() != key.modeId)
        {
            RequestMode(InterfaceModeIndex(key.modeId));
            SetBusy();
            DeferSwitch();
            result = 1;
            sound = kMenuSoundSelect;
        }
        else
        {
            // The shortcut of the page already shown plays the select sound without switching.
            sound = Menu().GetPage() == key.modeId ? kMenuSoundSelect : kMenuSoundCannot;
        }
        break;
    }
    // End turn is read on every frame, independent of the shortcuts.
    if (Pressed(InputAction::EndTurn))
        EndTurn();
    if (sound >= 0)
        PlayMenuSound(GetContext(), static_cast<uint32_t>(sound));
    // The pause check runs only for modes built with pauseCheck, when no shortcut acted, and while
    // the mode is still current.
    if (m_pauseCheck && result == 0 && m_current)
        GetContext().CheckPauseInput();
    return result;
}

void InterfaceMode::EndTurn()
{
    // In the tutorial the end-turn press is only reported to the listener; no turn ends here.
    if (GetContext().GetGameMode() == kGameModeTutorial)
    {
        GameEventListener* listener = GetContext().GetListener();
        if (listener != nullptr)
            listener->OnEndTurnPressed();
        return;
    }
    m_services.audio->PlaySound1D(
        m_services.audio->CreateMatchGroupSound1D(StringId("interface_timer_confirm_endturn")), false, 1.0f,
        0.0f);
    RequestEndTurn(GetContext(), true);
}

void InterfaceMode::HandleHudButton(const String& buttonName)
{
    MatchFacade* match = GetContext().GetMatch();
    if (match == nullptr)
        return;
    // While busy, every other button, end turn and taxi included, is dropped.
    if (IsBusy())
    {
        // A mode button pressed while a switch waits for the board's actions
        // (a shell in the air) would be lost and then undone by that switch:
        // it takes the switch's place instead.
        if (IsSwitchPending())
            RetargetPendingSwitch(buttonName);
        return;
    }
    GameEventListener* listener = GetContext().GetListener();
    // The listener hears each button that gets past the busy test, before it is handled.
    if (listener != nullptr)
        listener->OnHudButton(buttonName);
    if (buttonName == "btnEndTurn")
    {
        EndTurn();
        return;
    }
    if (buttonName == "btnTaxi")
    {
        BuyTaxi();
        return;
    }
    for (const char* name : kModeButtons)
    {
        if (buttonName != name)
            continue;
        const int32_t selected = Menu().GetSelectedButton();
        // The mode switched to is the menu's selected button, not the one named; a selection equal
        // to the page counts as accepted without a switch.
        const bool ok = selected == Menu().GetPage() || SwitchInterfaceMode(selected);
        PlayMenuSound(GetContext(), ok ? kMenuSoundSelect : kMenuSoundCannot);
        return;
    }
    // Buttons other than mode, taxi and end-turn buttons go to the subclass.
    OnHudButton(buttonName);
}
