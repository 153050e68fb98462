/*
 * Loads, publishes and checks the game rules from a resource group. TryLoadGameRules first empties
 * every rule slot, then fetches the nine rule objects in a fixed order, stopping at the first one
 * that is missing or of the wrong type. It sets the slots so that CheckValues can read through the
 * static accessors, then checks the turn income, day length, light transitions and six prices, and
 * loads the level tables. If either the checks or the level tables fail, the nine slots are
 * emptied again. LoadGameRules turns any failure into a fatal error with the game-content code.
 */
#include "game/match/rules/GameRules.h"

#include "Core/FatalError.h"
#include "Core/Format.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CampaignInfo.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/LevelsInfo.h"
#include "game/match/rules/ScoreBoardTitleProperties.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/rules/TutorialInfo.h"

namespace
{
// The fetched objects, set into their slots only when all of them pass.
struct RuleObjects
{
    // Every pointer defaults to null, so a default RuleObjects empties all nine slots.
    const GeneralProperties* general = nullptr;
    const SessionProperties* session = nullptr;
    const TileProperties* tile = nullptr;
    const HarvesterProperties* harvester = nullptr;
    const TaxiProperties* taxi = nullptr;
    const BarrackProperties* barrack = nullptr;
    const CannonProperties* cannon = nullptr;
    const SoldierProperties* soldier = nullptr;
    const ScoreBoardTitleProperties* titles = nullptr;
};

void SetSlots(const RuleObjects& rules)
{
    // Used three times: to empty the slots before fetching, to publish the fetched objects, and to
    // empty them again after a failed check.
    GeneralProperties::SetLoaded(rules.general);
    SessionProperties::SetLoaded(rules.session);
    TileProperties::SetLoaded(rules.tile);
    HarvesterProperties::SetLoaded(rules.harvester);
    TaxiProperties::SetLoaded(rules.taxi);
    BarrackProperties::SetLoaded(rules.barrack);
    CannonProperties::SetLoaded(rules.cannon);
    SoldierProperties::SetLoaded(rules.soldier);
    ScoreBoardTitleProperties::SetLoaded(rules.titles);
}

template <class T>
bool Fetch(const ResourceGroup* group, const char* name, const char* scope, const T*& out, String& failure)
{
    // FetchTypedContentObject writes failure only when it returns null.
    out = FetchTypedContentObject<T>(group, name, scope, failure);
    return out != nullptr;
}

bool FetchAll(const ResourceGroup* group, RuleObjects& rules, String& failure)
{
    // The && chain stops at the first failed fetch, so failure names only that object and the
    // slots stay empty from the earlier clear.
    return Fetch(group, "general", "GeneralProperties", rules.general, failure) &&
           Fetch(group, "session", "SessionProperties", rules.session, failure) &&
           Fetch(group, "tile", "TileProperties", rules.tile, failure) &&
           Fetch(group, "harvester", "HarvesterProperties", rules.harvester, failure) &&
           Fetch(group, "taxi", "TaxiProperties", rules.taxi, failure) &&
           Fetch(group, "barrack", "BarrackProperties", rules.barrack, failure) &&
           Fetch(group, "cannon", "CannonProperties", rules.cannon, failure) &&
           Fetch(group, "soldier", "SoldierProperties", rules.soldier, failure) &&
           Fetch(group, "scoreboard_titles", "ScoreBoardTitleProperties", rules.titles, failure);
}

bool CheckPrice(int32_t price, const char* object, const char* key, String& failure)
{
    // Zero and negative prices fail. For example, a harvester price of 0 gives: Game rule
    // "harvester": "price" is 0; a price must be above 0.
    if (price > 0)
        return true;
    Format text("Game rule \"{0}\": \"{1}\" is {2}; a price must be above 0.");
    failure = String((text << object << key << price).CStr());
    return false;
}

// The values are read through the accessors, so the slots are set first (and
// emptied again by the caller on failure).
bool CheckValues(String& failure)
{
    const size_t incomeCount = SessionProperties::GetTurnIncomePairs().Size();
    // Example: 4 entries (2 pairs) pass, while 0 or 3 entries fail.
    if (incomeCount == 0 || incomeCount % 2 != 0)
    {
        failure =
            String("Game rule \"session\": \"turn_income\" must hold one or more (threshold, income) pairs.");
        return false;
    }
    // The day clock divides by the day's length.
    if (!(GeneralProperties::GetDayNightCycleDuration() > 0.0f))
    {
        failure = String("Game rule \"general\": \"day_night_cycle_duration\" must be a number above 0.");
        return false;
    }
    // The night lights' progress divides by each transition's length.
    if (!(GeneralProperties::GetLightsOnStartFrame() < GeneralProperties::GetLightsOnEndFrame()) ||
        !(GeneralProperties::GetLightsOffStartFrame() < GeneralProperties::GetLightsOffEndFrame()))
    {
        failure = String("Game rule \"general\": each light transition must end after it starts "
                         "(\"lights_on_start_frame\" < \"lights_on_end_frame\", \"lights_off_start_frame\" < "
                         "\"lights_off_end_frame\").");
        return false;
    }
    // The six prices are checked in order, and the first one not above 0 stops the check with its
    // own message.
    return CheckPrice(HarvesterProperties::GetHarvesterPrice(), "harvester", "price", failure) &&
           CheckPrice(TaxiProperties::GetTaxiPrice(), "taxi", "price", failure) &&
           CheckPrice(BarrackProperties::GetBarrackPrice(), "barrack", "price", failure) &&
           CheckPrice(CannonProperties::GetCannonPrice(), "cannon", "price", failure) &&
           CheckPrice(CannonProperties::GetShellPrice(), "cannon", "shell_price", failure) &&
           CheckPrice(SoldierProperties::GetSoldierPrice(), "soldier", "price", failure);
}
} // namespace

void RegisterGameRuleTypes()
{
    RegisterGeneralProperties();
    RegisterSessionProperties();
    RegisterTileProperties();
    RegisterHarvesterProperties();
    RegisterTaxiProperties();
    RegisterBarrackProperties();
    RegisterCannonProperties();
    RegisterSoldierProperties();
    RegisterScoreBoardTitleProperties();
    RegisterLevelTableTypes();
}

bool TryLoadGameRules(const ResourceGroup* group, String& failure)
{
    RuleObjects rules;
    // Clearing first means no object from an earlier load stays published if this one fails.
    SetSlots(rules);
    LevelsInfo::SetLoaded(nullptr);
    CampaignInfo::SetLoaded(nullptr);
    TutorialInfo::SetLoaded(nullptr);
    // A failed fetch returns with every slot still empty from the clear above.
    if (!FetchAll(group, rules, failure))
        return false;
    // The slots must be set before CheckValues, which reads the values only through the accessors.
    SetSlots(rules);
    // The level tables are loaded only after the values pass.
    if (!CheckValues(failure) || !TryLoadLevelTables(group, failure))
    {
        SetSlots(RuleObjects());
        return false;
    }
    return true;
}

void LoadGameRules(const ResourceGroup* group)
{
    String failure;
    // The failure text becomes the fatal error's message.
    if (!TryLoadGameRules(group, failure))
        FatalError(kGameContentFatalCode, failure);
}
