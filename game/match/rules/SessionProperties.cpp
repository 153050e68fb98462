/*
 * Registers the "session" rules object, binding each content key directly to its field, and
 * computes turn income from the loaded "turn_income" pairs. Every static accessor goes through
 * Loaded(), which asserts that the slot was filled first, so TurnIncome also needs the rules
 * loaded.
 */
#include "game/match/rules/SessionProperties.h"

#include <cassert>

#include "Core/StringId.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(SessionProperties, SerialisableObject, "session")

const SessionProperties* SessionProperties::s_loaded = nullptr;

const SessionProperties& SessionProperties::Loaded()
{
    // Fails here in debug builds when a getter runs before SetLoaded stores an object.
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

void RegisterSessionProperties()
{
    RegisterClassCreator<SessionProperties>();
    // Keeps a repeated registration from appending every key again.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = SessionProperties::StaticType();
    // Field properties write the data member itself, with no setter in between.
    type->AddProperty(
        MakeFieldProperty<&SessionProperties::m_turnDuration>(MakeStringId("turn_duration").GetValue()));
    // The content gives a flat integer list, which TurnIncome reads as threshold and income pairs.
    type->AddProperty(
        MakeArrayProperty<&SessionProperties::m_turnIncome>(MakeStringId("turn_income").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&SessionProperties::m_maximumTaxies>(MakeStringId("maximum_taxies").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_maximumTaxiesInTurn>(
        MakeStringId("maximum_taxies_in_turn").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_battleFormulaFactor>(
        MakeStringId("battle_formula_factor").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_battleFormulaOffset>(
        MakeStringId("battle_formula_offset").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_enableCreditsEliminationBonus>(
        MakeStringId("enable_credits_elimination_bonus").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_enableTilesEliminationBonus>(
        MakeStringId("enable_tiles_elimination_bonus").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_enableTaxiesEliminationBonus>(
        MakeStringId("enable_taxies_elimination_bonus").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_enableAiCheckForTrophies>(
        MakeStringId("enable_ai_check_for_trophies").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_enableRankedMatchCheckForTrophies>(
        MakeStringId("enable_ranked_match_check_for_trophies").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_enableAiCheckForTitles>(
        MakeStringId("enable_ai_check_for_titles").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_tutorialTimeAfterPopup>(
        MakeStringId("tutorial_time_after_popup").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_tutorialTimeAfterTask>(
        MakeStringId("tutorial_time_after_task").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_tutorialTimeAfterCompletion>(
        MakeStringId("tutorial_time_after_completion").GetValue()));
    type->AddProperty(MakeFieldProperty<&SessionProperties::m_tutorialTurnIncome>(
        MakeStringId("tutorial_turn_income").GetValue()));
}

int32_t TurnIncome(uint32_t presentTiles)
{
    // Calls Loaded(), so this too requires the rules to be loaded.
    const Vector<int32_t>& pairs = SessionProperties::GetTurnIncomePairs();
    const size_t count = pairs.Size();
    if (count < 2)
        return 0;
    // From the last pair back; an odd trailing element is not a pair.
    for (size_t i = (count - 2) & ~static_cast<size_t>(1);; i -= 2)
    {
        // For pairs {0,5, 10,8, 20,0}, 12 tiles match the pair at index 2 and give 8. With 25
        // tiles, threshold 20 matches, but its income is 0, so the first income, 5, is returned.
        if (static_cast<uint32_t>(pairs[i]) <= presentTiles)
            return pairs[i + 1] != 0 ? pairs[i + 1] : pairs[1];
        // Stopping before i -= 2 at index 0 keeps the unsigned index from wrapping around.
        if (i == 0)
            break;
    }
    // Reached when no threshold is met; for pairs {5,3} and 2 tiles the result is 3.
    return pairs[1];
}
