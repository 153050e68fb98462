/*
 * Keeps HUD requests in two forms: those whose order matters go as text lines into calls, and
 * numeric updates into typed fields. incomes and currentPlayers keep every value in call order,
 * while tileSoldiers and tileShells keep only the latest count for each tile, so a later update
 * for the same tile overwrites the earlier one.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/match/turns/MatchHud.h"

// Records what the world view and the play state ask of the HUD as lines:
// "hide error dialog", "<method>(<argument>)", "update", "clear ...",
// "paused <paused><build menu active><tutorial>", "player left <name>"; and
// what the match showed on it.
class RecordingMatchHud : public MatchHud
{
public:
    std::vector<std::string> calls;
    std::vector<int32_t> incomes;
    std::vector<uint32_t> currentPlayers;
    std::map<uint32_t, uint32_t> tileSoldiers;
    std::map<uint32_t, uint32_t> tileShells;

    void HideErrorDialog() override { calls.push_back("hide error dialog"); }
    void InvokeMovie(const char* method, const char* argument) override
    {
        calls.push_back(std::string(method) + "(" + argument + ")");
    }
    void Update(GameContext&) override { calls.push_back("update"); }
    void ShowPlayerLeftMessage(const WString& name) override
    {
        // Each wide character is cast to char, so only names within the single-byte range read
        // back as they were written.
        std::string text;
        for (size_t i = 0; i < name.Size(); ++i)
            text.push_back(static_cast<char>(name.CStr()[i]));
        calls.push_back("player left " + text);
    }

    void SetTurnIncome(int32_t credits) override { incomes.push_back(credits); }
    void SetCurrentPlayer(uint32_t playerIndex) override { currentPlayers.push_back(playerIndex); }
    void SetTileActiveSoldiers(uint32_t tile, uint32_t count) override { tileSoldiers[tile] = count; }
    void SetTileActiveShells(uint32_t tile, uint32_t count) override { tileShells[tile] = count; }

    void ClearMoveIndicatorTile() override { calls.push_back("clear move indicator"); }
    void ClearSoldierBuildIndicator() override { calls.push_back("clear soldier build indicator"); }
    void ClearShellBuildIndicator() override { calls.push_back("clear shell build indicator"); }
    void ClearPlayerName(uint32_t playerIndex) override
    {
        calls.push_back("clear player name " + std::to_string(playerIndex));
    }
    void SetPaused(bool paused, bool buildMenuActive, bool tutorial) override
    {
        // The three flags are joined as digits, so paused, no build menu and tutorial give "paused
        // 101".
        calls.push_back(std::string("paused ") + (paused ? "1" : "0") + (buildMenuActive ? "1" : "0") +
                        (tutorial ? "1" : "0"));
    }
};
