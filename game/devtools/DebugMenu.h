#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "game/devtools/DebugMenuList.h"
#include "game/ui/modes/InterfaceState.h"
#include "game/ui/modes/ModeServices.h"

class DeveloperSettings;
class Tile;

// DebugMenu: the developers' in-match menu, entry 6 of the interface-mode
// table. Its page "Debug" lists rows that queue the developer events for the
// current player (turn timer, tile, building, soldier, shell, owner and
// credit changes, killing players) and flip developer settings. A row that
// queued an event hides the page until the event's action has played; the
// next frame builds the rows again for the focused tile.
class DebugMenu final : public InterfaceState
{
public:
    enum Row : int32_t
    {
        kRunTimer = 0,
        kStopTimer,
        kResetTimer,
        kMakeDestructible,
        kMakeIndestructible,
        kDropTile,
        kRaiseTile,
        kKillPlayer,
        kKillOthers,
        kRankedMatchesPlayed,
        kRemoveAchievements,
        kSetOwner,
        kAddCredits,
        kRemoveCredits,
        kBuildBarrack,
        kRemoveBarrack,
        kBuildCannon,
        kRemoveCannon,
        kBuildHarvester,
        kRemoveHarvester,
        kAddSoldier,
        kRemoveSoldier,
        kAddShell,
        kRemoveShell,
        kComputerControl,
        kExitLevel,
        kRemainingTiles,
        kRemoteLogging,
        kRemoteLogHost,
        kAiPauses,
        kFrameCounting,
        kVisualTheme,
        kCollisionWorld,
        kAchievementChoice,
        kUnlockAchievement,
        kRowCount
    };

    static constexpr int32_t kAchievementCount = 13;

    DebugMenu(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services,
              DeveloperSettings& settings);

    // Builds the rows again for the focused tile and attaches the page.
    void Enter() override;
    void Update() override;
    void Leave() override;

    const SharedPtr<DebugMenuList>& GetList() const { return m_list; }

    // The host with its last dotted part one lower (0 gives 255) or one
    // higher (255 gives 0); a host without a dot or a number after its last
    // dot is left as it is.
    static String StepHost(const String& host, int32_t step);

private:
    DebugMenuRow& RowAt(int32_t id) const { return *m_list->GetRow(static_cast<uint32_t>(id)); }
    bool IsSelected(int32_t id) const;
    void SetRow(int32_t id, bool enabled, bool visible);
    // Shows one row of a pair and hides the other, moving the cursor along.
    void ShowOneOf(int32_t shown, int32_t hidden);
    void RefreshTileRows(const Tile& tile);
    void Activate(int32_t id);
    void PreviousChoice(int32_t id);
    void NextChoice(int32_t id);
    void StepHostRow(int32_t step);
    void StepKillChoice(int32_t step);
    void StepOwnerChoice(int32_t step);
    void StepAiDifficulty(int32_t step);
    void StepAchievement(int32_t step);
    void Queue(const SharedPtr<GameEvent>& event);
    void RequestRefresh();
    void Relabel();
    Tile* FocusedTile() const;
    uint32_t PlayerId(uint32_t position) const;

    ModeServices m_services;
    DeveloperSettings& m_settings;
    SharedPtr<DebugMenuList> m_list;
    bool m_refreshPending = false;
    uint32_t m_killChoice = 0;
    uint32_t m_ownerChoice = 0;
    int32_t m_achievementIndex = 0;
};
