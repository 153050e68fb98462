#pragma once

#include <cstdint>

// ActionHud: the HUD and its popups as the actions drive them: the soldier and shell figures over the tiles,
// the cannon's info and the harvest shown over a tile, the move and build-ammo indicators, the elimination
// and victory popups and the player panels. Implemented above the actions by the subsystem that owns it;
// NullActionHud is used while the match has no HUD (ActionServices' default).
class ActionHud
{
public:
    virtual ~ActionHud() = default;

    virtual void SetTileActiveSoldiers(uint32_t tile, int32_t count) = 0;
    virtual void SetTileTotalSoldiers(uint32_t tile, int32_t count) = 0;
    virtual void SetTileActiveShells(uint32_t tile, int32_t count) = 0;
    virtual void SetTileTotalShells(uint32_t tile, int32_t count) = 0;
    virtual void ShowTileAsFriend(uint32_t tile, bool friendly) = 0;
    virtual void SetTileInfoVisible(uint32_t tile, bool visible) = 0;
    virtual void SetCannonInfoVisible(uint32_t tile, bool visible) = 0;
    // The harvest's figure rising over a tile that was just harvested.
    virtual void StartHarvest(uint32_t tile) = 0;
    virtual void SetTileHeightIndicatorVisible(bool visible) = 0;
    virtual void SetMoveIndicatorVisible(bool visible) = 0;
    virtual void SetMoveIndicatorType(int32_t type) = 0;
    virtual void ClearMoveIndicatorTile() = 0;
    virtual void SetMoveIndicatorTile(uint32_t tile) = 0;
    virtual void SetMoveIndicatorNumUnits(int32_t units) = 0;
    // The move indicator's two amount buttons, both shown: each "NotSet" when
    // its step is possible, else "Unavailable".
    virtual void SetMoveAmountButtons(bool canDecrease, bool canIncrease) = 0;
    virtual void SetBuildWalkerIndicatorTile(uint32_t tile) = 0;
    virtual void SetBuildWalkerIndicatorAmount(int32_t amount) = 0;
    virtual void SetBuildWalkerIndicatorVisible(bool visible) = 0;
    virtual void SetBuildAmmoIndicatorTile(uint32_t tile) = 0;
    virtual void SetBuildAmmoIndicatorAmount(int32_t amount) = 0;
    virtual void SetBuildAmmoIndicatorVisible(bool visible) = 0;
    virtual void ShowEliminationPopup(uint32_t player, uint32_t reason) = 0;
    virtual void HideEliminationPopup() = 0;
    virtual void SetEliminationBonus(int32_t tiles, int32_t credits, int32_t taxis) = 0;
    virtual void RemovePlayerPanel(uint32_t player) = 0;
    virtual void ShowVictoryPopup(uint32_t winner) = 0;
    virtual void HideVictoryPopup() = 0;
};
