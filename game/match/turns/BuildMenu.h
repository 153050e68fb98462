#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"

class MapGrid;
class MatchAudio;
class MatchFacade;
class Player;
class MatchSound;

// What a player's own tiles offer, one bit per condition met by at least one
// of them (two bits may come from different tiles).
enum BuildFlag : uint32_t
{
    kFlagActiveBarrack = 0x001,
    kFlagBarrackCanProduce = 0x002,  // active barrack below the per-turn maximum
    kFlagBarrackTileHasRoom = 0x004, // active barrack below the soldiers per tile
    kFlagNoBarrack = 0x008,
    kFlagNoHarvester = 0x010,
    kFlagNoCannon = 0x020,
    kFlagActiveCannon = 0x040,
    kFlagCannonHasRoom = 0x080, // active cannon below the shells it stores
    kFlagActiveHarvester = 0x100,
    kFlagCannonCanFire = 0x200, // active cannon with a shell to fire this turn
    kFlagSoldierCanAct = 0x400,
};

// Why an item of the build menu cannot be used (0: it can); the HUD shows the
// hint named in the comment.
enum BuildMenuReason : int32_t
{
    kReasonNone = 0,
    kReasonActiveArmoryRequired = 1,    // "Label_ErrorActiveArmoryRequired"
    kReasonActiveHarvesterRequired = 2, // "Label_ErrorActiveHarvesterRequired"
    kReasonActiveCannonRequired = 3,    // "Label_ErrorActiveCannonRequired"
    kReasonActiveAmmoRequired = 4,      // "Label_ErrorActiveAmmoRequired"
    kReasonActiveWalkerRequired = 5,    // "Label_ErrorActiveWalkerRequired"
    kReasonFreeTileRequired = 6,        // "Label_ErrorFreeTileRequired"
    kReasonTileCapacityReached = 7,     // "Label_ErrorTileCapacityReached"
    kReasonInsufficientFunds = 8,       // "Label_ErrorInsufficientFunds"
    kReasonArmoryProductionReached = 9, // "Label_ErrorArmoryProductionCapacityReached"
    kReasonCarrierLimitReached = 10,    // "Label_ErrorCarrierLimitReached"
    kReasonCannonCapacityReached = 11,  // "Label_ErrorCannonCapacityReached"
    kReasonNotAvailableInTutorial = 12, // "Label_ErrorNotAvailableInTutorial"
};

// The bits of BuildFlag that the tiles owned by playerId meet.
uint32_t CollectBuildFlags(const MapGrid& grid, int32_t playerId);

// BuildMenu: the model behind the HUD's row of ten action items: which items
// the local player whose turn it is may use now and, for each one he may not,
// the reason; the item under the pointer, the item of the current interface
// mode (the page), whether the HUD shows the menu, and which items a tutorial
// allows at all (the mask).
//
// Items: 0 manual harvest ("btnSelfDestruct"), 1 harvester ("btnHarvester"),
// 2 shells ("btnAmmo"), 3 cannon ("btnCannon"), 4 soldiers ("btnWalker"),
// 5 barrack ("btnBarracks"), 6 taxi ("btnTaxi"), 7 move ("btnMove", the
// default mode), 8 fire ("btnShoot"), 9 always usable (no button).
//
// The match owns one. The HUD's rolled-over and rolled-out button signals are
// delivered to OnButtonRolledOver and OnButtonRolledOut by the user interface.
class BuildMenu
{
public:
    static constexpr uint32_t kItemCount = 10;
    static constexpr uint32_t kMoveItem = 7;
    static constexpr uint32_t kAllItems = 1023;
    static constexpr int32_t kNoItem = -1;

    // Every item unusable with reason 0, page 7, all items allowed, nothing
    // hovered, inactive and not opened; makes the navigation sound.
    BuildMenu(const MatchFacade& match, MatchAudio& audio);

    BuildMenu(const BuildMenu&) = delete;
    BuildMenu& operator=(const BuildMenu&) = delete;

    // Recomputes the states and reasons for player when he is a person at
    // this machine; changes nothing for anyone else. Items the mask forbids
    // keep their state and get reason 12.
    void Update(const Player& player);

    // 0 for an item outside 0-9.
    uint8_t GetButtonState(uint32_t item) const { return item < kItemCount ? m_states[item] : 0; }
    // Stores the state only when the mask allows the item.
    void SetButtonState(uint32_t item, uint8_t state);
    // 0 for an item outside 0-9.
    int32_t GetReason(uint32_t item) const { return item < kItemCount ? m_reasons[item] : 0; }
    // The reason of the hovered item; 0 when no item is hovered.
    int32_t GetSelectedReason() const;
    int32_t GetSelectedButton() const { return m_hovered; }

    int32_t GetPage() const { return m_page; }
    void SetPage(int32_t item) { m_page = item; }

    uint32_t GetEnabledButtons() const { return m_mask; }
    void SetEnabledButtons(uint32_t mask) { m_mask = mask; }

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    bool IsOpened() const { return m_opened; }
    void SetOpened(bool opened) { m_opened = opened; }

    // The pointer entered the HUD button of that name: an item's button
    // becomes the hovered item, with the navigation sound during a local
    // player's turn; hovering the same item again, or a name of no item,
    // changes nothing.
    void OnButtonRolledOver(const String& buttonName);
    // The pointer left the buttons: nothing hovered, silently.
    void OnButtonRolledOut() { m_hovered = kNoItem; }

    // The item of a HUD button name, or kNoItem.
    static int32_t ItemOfButton(const String& buttonName);

private:
    bool IsAllowed(uint32_t item) const { return (m_mask & (1u << item)) != 0; }

    const MatchFacade& m_match;
    MatchAudio& m_audio;
    int32_t m_hovered = kNoItem;
    bool m_opened = false;
    uint8_t m_states[kItemCount] = {};
    int32_t m_reasons[kItemCount] = {};
    SharedPtr<MatchSound> m_navigationSound;
    bool m_active = false;
    int32_t m_page = kMoveItem;
    uint32_t m_mask = kAllItems;
};
