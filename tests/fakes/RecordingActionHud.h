/*
 * Stands in for the actions' HUD by appending one text line per call to calls, so tests can check
 * what was shown and in what order. Each line is the call's short name followed by its arguments,
 * separated by spaces, and Has checks whether one exact line is present.
 */
#pragma once

#include <string>
#include <vector>

#include "game/actions/services/ActionHud.h"

// Records every HUD call of the actions as a line ("popup 1 0", "bonus 3 40 1").
class RecordingActionHud : public ActionHud
{
public:
    std::vector<std::string> calls;

    // The short names tell active and total counts apart: SetTileActiveSoldiers(2, 5) records
    // "active 2 5", while SetTileTotalSoldiers(2, 5) records "total 2 5".
    void SetTileActiveSoldiers(uint32_t tile, int32_t count) override { Add("active", tile, count); }
    void SetTileTotalSoldiers(uint32_t tile, int32_t count) override { Add("total", tile, count); }
    void SetTileActiveShells(uint32_t tile, int32_t count) override { Add("active shells", tile, count); }
    void SetTileTotalShells(uint32_t tile, int32_t count) override { Add("total shells", tile, count); }
    // A bool passes through the long long overload, so true prints as 1: ShowTileAsFriend(4, true)
    // records "friend 4 1".
    void ShowTileAsFriend(uint32_t tile, bool friendly) override { Add("friend", tile, friendly); }
    void SetTileInfoVisible(uint32_t tile, bool visible) override { Add("info", tile, visible); }
    void SetCannonInfoVisible(uint32_t tile, bool visible) override { Add("cannon info", tile, visible); }
    void StartHarvest(uint32_t tile) override { Add("harvest", tile); }
    void SetTileHeightIndicatorVisible(bool visible) override { Add("height indicator", visible); }
    void SetMoveIndicatorVisible(bool visible) override { Add("move visible", visible); }
    void SetMoveIndicatorType(int32_t type) override { Add("move type", type); }
    // Calls without arguments record a fixed line with no numbers.
    void ClearMoveIndicatorTile() override { calls.push_back("clear move tile"); }
    void SetMoveIndicatorTile(uint32_t tile) override { Add("move tile", tile); }
    void SetMoveIndicatorNumUnits(int32_t units) override { Add("move units", units); }
    void SetMoveAmountButtons(bool canDecrease, bool canIncrease) override
    {
        Add("amount buttons", canDecrease, canIncrease);
    }
    void SetBuildWalkerIndicatorTile(uint32_t tile) override { Add("walker tile", tile); }
    void SetBuildWalkerIndicatorAmount(int32_t amount) override { Add("walker amount", amount); }
    void SetBuildWalkerIndicatorVisible(bool visible) override { Add("walker visible", visible); }
    void SetBuildAmmoIndicatorTile(uint32_t tile) override { Add("ammo tile", tile); }
    void SetBuildAmmoIndicatorAmount(int32_t amount) override { Add("ammo amount", amount); }
    void SetBuildAmmoIndicatorVisible(bool visible) override { Add("ammo visible", visible); }
    void ShowEliminationPopup(uint32_t player, uint32_t reason) override { Add("popup", player, reason); }
    void HideEliminationPopup() override { calls.push_back("hide popup"); }
    // Built by hand because Add takes at most two numbers; SetEliminationBonus(3, 40, 1) records
    // "bonus 3 40 1".
    void SetEliminationBonus(int32_t tiles, int32_t credits, int32_t taxis) override
    {
        calls.push_back("bonus " + std::to_string(tiles) + " " + std::to_string(credits) + " " +
                        std::to_string(taxis));
    }
    void RemovePlayerPanel(uint32_t player) override { Add("remove panel", player); }
    void ShowVictoryPopup(uint32_t winner) override { Add("victory", winner); }
    void HideVictoryPopup() override { calls.push_back("hide victory"); }

    // Compares whole lines only, so "popup 1" does not match a recorded "popup 1 0".
    bool Has(const std::string& line) const
    {
        for (const std::string& call : calls)
            if (call == line)
                return true;
        return false;
    }

private:
    // Every integer or bool argument widens to long long, so one pair of overloads formats all the
    // calls above.
    void Add(const char* name, long long a) { calls.push_back(std::string(name) + " " + std::to_string(a)); }
    void Add(const char* name, long long a, long long b)
    {
        calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};
