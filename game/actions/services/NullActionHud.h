/*
 * Stands in for the HUD with an empty body for every ActionHud method, so actions can drive tile
 * figures, indicators and popups without checking whether a HUD is loaded. It keeps no state, so
 * visibility and tile calls leave nothing to query or undo afterwards.
 */
#pragma once

#include "game/actions/services/ActionHud.h"

// The actions' HUD while no HUD is loaded (ActionServices' default): does
// nothing.
class NullActionHud final : public ActionHud
{
public:
    void SetTileActiveSoldiers(uint32_t, int32_t) override {}
    void SetTileTotalSoldiers(uint32_t, int32_t) override {}
    void SetTileActiveShells(uint32_t, int32_t) override {}
    void SetTileTotalShells(uint32_t, int32_t) override {}
    void ShowTileAsFriend(uint32_t, bool) override {}
    void SetTileInfoVisible(uint32_t, bool) override {}
    void SetCannonInfoVisible(uint32_t, bool) override {}
    void StartHarvest(uint32_t) override {}
    void SetTileHeightIndicatorVisible(bool) override {}
    void SetMoveIndicatorVisible(bool) override {}
    void SetMoveIndicatorType(int32_t) override {}
    void ClearMoveIndicatorTile() override {}
    void SetMoveIndicatorTile(uint32_t) override {}
    void SetMoveIndicatorNumUnits(int32_t) override {}
    // Neither flag is kept, so no amount button is shown or marked.
    void SetMoveAmountButtons(bool, bool) override {}
    void SetBuildWalkerIndicatorTile(uint32_t) override {}
    void SetBuildWalkerIndicatorAmount(int32_t) override {}
    void SetBuildWalkerIndicatorVisible(bool) override {}
    void SetBuildAmmoIndicatorTile(uint32_t) override {}
    void SetBuildAmmoIndicatorAmount(int32_t) override {}
    void SetBuildAmmoIndicatorVisible(bool) override {}
    // The player and reason are ignored; a later HideEliminationPopup has nothing to hide.
    void ShowEliminationPopup(uint32_t, uint32_t) override {}
    void HideEliminationPopup() override {}
    void SetEliminationBonus(int32_t, int32_t, int32_t) override {}
    void RemovePlayerPanel(uint32_t) override {}
    void ShowVictoryPopup(uint32_t) override {}
    void HideVictoryPopup() override {}
};
