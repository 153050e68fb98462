/*
 * Computes the build menu's per-item usability and reasons. CollectBuildFlags ORs the condition
 * bits of every tile the player owns; ReasonOf then checks one item's bits, the loaded rule
 * objects and the player's credits and taxis, in a fixed order, and returns the first failing
 * reason. Update runs this for each item the mask allows, storing the reasons and 1 or 0 states.
 * Hover tracking maps HUD button names to items and plays the navigation sound.
 */
#include "game/match/turns/BuildMenu.h"

#include <cstring>

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/MatchAudio.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

namespace
{
// An item's index is its position here, 0 to 8; item 9 has no name, so ItemOfButton never returns
// it. Reordering changes which item each button maps to.
const char* const kButtonNames[] = {"btnSelfDestruct", "btnHarvester", "btnAmmo", "btnCannon", "btnWalker",
                                    "btnBarracks",     "btnTaxi",      "btnMove", "btnShoot"};

uint32_t Rule(int32_t value)
{
    // Makes every rule comparison unsigned: a rule value of -1 becomes 4294967295.
    return static_cast<uint32_t>(value);
}

uint32_t FlagsOfTile(const Tile& tile)
{
    // An inactive barrack, harvester or cannon sets neither its active bit nor its "no" bit, so
    // building on that tile reports a free tile required.
    uint32_t flags = 0;
    if (tile.HasBarrack())
    {
        if (tile.IsBarrackActive())
        {
            flags |= kFlagActiveBarrack;
            // For example, with a per-turn maximum of 2 and 2 soldiers built this turn, 2 < 2
            // fails and the bit stays clear.
            if (tile.GetSoldiersBuiltThisTurn() < Rule(BarrackProperties::GetMaximumSoldiersInTurn()))
                flags |= kFlagBarrackCanProduce;
            if (tile.GetTotalSoldiers() < Rule(TileProperties::GetMaximumSoldiers()))
                flags |= kFlagBarrackTileHasRoom;
        }
    }
    else
    {
        flags |= kFlagNoBarrack;
    }
    if (!tile.HasHarvester())
        flags |= kFlagNoHarvester;
    else if (tile.IsHarvesterActive())
        flags |= kFlagActiveHarvester;
    if (!tile.HasCannon())
    {
        flags |= kFlagNoCannon;
    }
    else if (tile.IsCannonActive())
    {
        flags |= kFlagActiveCannon;
        if (tile.GetTotalShells() < Rule(CannonProperties::GetMaximumShells()))
            flags |= kFlagCannonHasRoom;
        // Room counts all shells but firing needs an active shell, so a cannon may have room and
        // still be unable to fire.
        if (tile.GetActiveShells() > 0)
            flags |= kFlagCannonCanFire;
    }
    if (tile.GetActiveSoldiers() > 0)
        flags |= kFlagSoldierCanAct;
    return flags;
}

// The reason of item for a player with these flags; credits, taxis owned and
// taxis bought this turn are the player's. Every comparison is unsigned.
int32_t ReasonOf(uint32_t item, uint32_t flags, const Player& player)
{
    const uint32_t credits = static_cast<uint32_t>(player.GetCredits());
    // For example, 50 credits against a price of 60 lacks funds; 60 against 60 does not.
    const auto lacks = [&](int32_t price) { return credits < Rule(price); };
    // The checks run in order and the first failure wins: an active barrack whose tile is full
    // reports the tile capacity even when credits are short too.
    switch (item)
    {
    case kActionManualHarvest:
        return (flags & kFlagActiveHarvester) == 0 ? kReasonActiveHarvesterRequired : kReasonNone;
    case kActionBuildHarvester:
        if ((flags & kFlagNoHarvester) == 0)
            return kReasonFreeTileRequired;
        return lacks(HarvesterProperties::GetHarvesterPrice()) ? kReasonInsufficientFunds : kReasonNone;
    case kActionBuildShell:
        if ((flags & kFlagActiveCannon) == 0)
            return kReasonActiveCannonRequired;
        if ((flags & kFlagCannonHasRoom) == 0)
            return kReasonCannonCapacityReached;
        return lacks(CannonProperties::GetShellPrice()) ? kReasonInsufficientFunds : kReasonNone;
    case kActionBuildCannon:
        if ((flags & kFlagNoCannon) == 0)
            return kReasonFreeTileRequired;
        return lacks(CannonProperties::GetCannonPrice()) ? kReasonInsufficientFunds : kReasonNone;
    case kActionBuildSoldier:
        if ((flags & kFlagActiveBarrack) == 0)
            return kReasonActiveArmoryRequired;
        if ((flags & kFlagBarrackTileHasRoom) == 0)
            return kReasonTileCapacityReached;
        if ((flags & kFlagBarrackCanProduce) == 0)
            return kReasonArmoryProductionReached;
        return lacks(SoldierProperties::GetSoldierPrice()) ? kReasonInsufficientFunds : kReasonNone;
    case kActionBuildBarrack:
        if ((flags & kFlagNoBarrack) == 0)
            return kReasonFreeTileRequired;
        return lacks(BarrackProperties::GetBarrackPrice()) ? kReasonInsufficientFunds : kReasonNone;
    case kActionBuyTaxi:
        if ((flags & kFlagActiveBarrack) == 0)
            return kReasonActiveArmoryRequired;
        // Either limit is enough: owning the maximum taxis, or having bought the per-turn maximum,
        // both refuse with the carrier reason.
        if (static_cast<uint32_t>(player.GetTaxis()) >= Rule(SessionProperties::GetMaximumTaxies()) ||
            player.GetTaxisBoughtThisTurn() >= Rule(SessionProperties::GetMaximumTaxiesInTurn()))
            return kReasonCarrierLimitReached;
        return lacks(TaxiProperties::GetTaxiPrice()) ? kReasonInsufficientFunds : kReasonNone;
    case kActionMoveSoldiers:
        return (flags & kFlagSoldierCanAct) == 0 ? kReasonActiveWalkerRequired : kReasonNone;
    case kActionFireCannon:
        return (flags & kFlagCannonCanFire) == 0 ? kReasonActiveAmmoRequired : kReasonNone;
    default:
        // Item 9 and any number past the known actions land here.
        return kReasonNotAvailableInTutorial;
    }
}
} // namespace

uint32_t CollectBuildFlags(const MapGrid& grid, int32_t playerId)
{
    // A player with no owned tiles gets 0, so each item reports its first requirement, and each
    // build item reports a free tile required.
    uint32_t flags = 0;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile* tile = grid.TileByIndex(i);
        if (tile->IsOwned() && tile->GetOwner() == playerId)
            flags |= FlagsOfTile(*tile);
    }
    return flags;
}

BuildMenu::BuildMenu(const MatchFacade& match, MatchAudio& audio)
    : m_match(match), m_audio(audio),
      m_navigationSound(audio.CreateSound1D(MakeStringId("interface_buildmenu_navigate")))
{
}

void BuildMenu::Update(const Player& player)
{
    // Returning first leaves states and reasons exactly as they were for a remote or computer
    // player.
    if (!player.IsLocal())
        return;
    const MapGrid* grid = m_match.GetMapGrid();
    // Without a grid the flags are 0, as for a player owning no tiles.
    const uint32_t flags = grid != nullptr ? CollectBuildFlags(*grid, player.GetId()) : 0;
    // Resetting first is what gives items the mask forbids reason 12; their states are not
    // touched.
    for (int32_t& reason : m_reasons)
        reason = kReasonNotAvailableInTutorial;
    for (uint32_t item = 0; item < kItemCount; ++item)
    {
        if (!IsAllowed(item))
            continue;
        const int32_t reason = ReasonOf(item, flags, player);
        // Item 9 stands for nothing the rules limit: always usable, and its
        // reason stays the tutorial's.
        const bool usable = item == kItemCount - 1 || reason == kReasonNone;
        // Item 9's reason slot is never written, so it keeps the 12 set above.
        if (item != kItemCount - 1)
            m_reasons[item] = reason;
        SetButtonState(item, usable ? 1 : 0);
    }
}

void BuildMenu::SetButtonState(uint32_t item, uint8_t state)
{
    if (item < kItemCount && IsAllowed(item))
        m_states[item] = state;
}

int32_t BuildMenu::GetSelectedReason() const
{
    // With nothing hovered, m_hovered is -1 and the answer is 0.
    return m_hovered >= 0 ? GetReason(static_cast<uint32_t>(m_hovered)) : kReasonNone;
}

int32_t BuildMenu::ItemOfButton(const String& buttonName)
{
    for (int32_t item = 0; item < static_cast<int32_t>(sizeof kButtonNames / sizeof kButtonNames[0]); ++item)
    {
        // Exact, case-sensitive comparison: a name differing only in case gives kNoItem.
        if (std::strcmp(buttonName.CStr(), kButtonNames[item]) == 0)
            return item;
    }
    return kNoItem;
}

void BuildMenu::OnButtonRolledOver(const String& buttonName)
{
    const int32_t item = ItemOfButton(buttonName);
    // Skipping a repeated item keeps the sound from replaying while the pointer stays on one
    // button.
    if (item == kNoItem || item == m_hovered)
        return;
    m_hovered = item;
    // The check uses the match's current player, not the player last passed to Update.
    if (IsLocalPlayer(m_match, m_match.GetCurrentPlayer()))
        m_audio.PlaySound1D(m_navigationSound, false, 1.0f, 0.0f);
}
