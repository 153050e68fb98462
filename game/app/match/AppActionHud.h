/*
 * Declares the HUD adapter that the match's actions talk to. SetHud and SetContext link it to the
 * UI's HUD and to the running match, and each override forwards one call. Both pointers start null
 * and are not owned here. HasHud tells callers whether their calls will reach a HUD at all.
 */
#pragma once

#include "game/actions/services/ActionHud.h"

class GameContext;
class Hud;

// The actions' view of the in-game HUD: their figures, indicators and popups
// passed to the UI manager's HUD. The popups name players of the match
// whose context is set; without one (or without a HUD) they show nothing.
class AppActionHud final : public ActionHud
{
public:
    // Not owned; null turns every call into a no-op.
    void SetHud(Hud* hud) { m_hud = hud; }
    // Used to look up indicator tiles and to build the popups; while it is null, indicator tiles
    // go to the HUD as null and the popups stay hidden.
    void SetContext(GameContext* context) { m_context = context; }
    bool HasHud() const { return m_hud != nullptr; }

    void SetTileActiveSoldiers(uint32_t tile, int32_t count) override;
    void SetTileTotalSoldiers(uint32_t tile, int32_t count) override;
    void SetTileActiveShells(uint32_t tile, int32_t count) override;
    void SetTileTotalShells(uint32_t tile, int32_t count) override;
    void ShowTileAsFriend(uint32_t tile, bool friendly) override;
    void SetTileInfoVisible(uint32_t tile, bool visible) override;
    void SetCannonInfoVisible(uint32_t tile, bool visible) override;
    void StartHarvest(uint32_t tile) override;
    void SetTileHeightIndicatorVisible(bool visible) override;
    void SetMoveIndicatorVisible(bool visible) override;
    // The signed values in these calls are clamped at 0 before they reach the HUD.
    void SetMoveIndicatorType(int32_t type) override;
    void ClearMoveIndicatorTile() override;
    void SetMoveIndicatorTile(uint32_t tile) override;
    void SetMoveIndicatorNumUnits(int32_t units) override;
    void SetMoveAmountButtons(bool canDecrease, bool canIncrease) override;
    void SetBuildWalkerIndicatorTile(uint32_t tile) override;
    void SetBuildWalkerIndicatorAmount(int32_t amount) override;
    void SetBuildWalkerIndicatorVisible(bool visible) override;
    void SetBuildAmmoIndicatorTile(uint32_t tile) override;
    void SetBuildAmmoIndicatorAmount(int32_t amount) override;
    void SetBuildAmmoIndicatorVisible(bool visible) override;
    // The reason is passed to the HUD unchanged.
    void ShowEliminationPopup(uint32_t player, uint32_t reason) override;
    void HideEliminationPopup() override;
    void SetEliminationBonus(int32_t tiles, int32_t credits, int32_t taxis) override;
    void RemovePlayerPanel(uint32_t player) override;
    void ShowVictoryPopup(uint32_t winner) override;
    void HideVictoryPopup() override;

private:
    Hud* m_hud = nullptr;
    GameContext* m_context = nullptr;
};
