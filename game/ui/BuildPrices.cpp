/*
 * Maps a build-panel button's instance name to the price in the matching rule class by exact
 * string comparison. Names that match none of the six build items give -1.
 */
#include "game/ui/BuildPrices.h"

#include "Core/String.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"

int32_t BuildItemPrice(const String& buttonName)
{
    if (buttonName == "btnHarvester")
        return HarvesterProperties::GetHarvesterPrice();
    if (buttonName == "btnAmmo")
        return CannonProperties::GetShellPrice();
    if (buttonName == "btnCannon")
        return CannonProperties::GetCannonPrice();
    if (buttonName == "btnWalker")
        return SoldierProperties::GetSoldierPrice();
    if (buttonName == "btnBarracks")
        return BarrackProperties::GetBarrackPrice();
    if (buttonName == "btnTaxi")
        return TaxiProperties::GetTaxiPrice();
    // The -1 is the only negative result, so callers can tell "no price" apart from any real
    // price.
    return -1;
}
