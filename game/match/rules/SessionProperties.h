#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"

// SessionProperties: the "session" game-rule object.
// The rules of a match as a whole: the income table, the taxi limits, the
// elimination bonuses, the achievement and title switches, and the timings and
// income of the tutorial.
//
// One field per key; the content gives every value. LoadGameRules stores the
// loaded object in the class's slot, and the static accessors read it from
// there; none may be called before the rules are loaded.
class SessionProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(SessionProperties)

public:
    explicit SessionProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const SessionProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const SessionProperties* object) { s_loaded = object; }

    static float GetTurnDuration() { return Loaded().m_turnDuration; }
    static const Vector<int32_t>& GetTurnIncomePairs() { return Loaded().m_turnIncome; }
    static int32_t GetMaximumTaxies() { return Loaded().m_maximumTaxies; }
    static int32_t GetMaximumTaxiesInTurn() { return Loaded().m_maximumTaxiesInTurn; }
    static float GetBattleFormulaFactor() { return Loaded().m_battleFormulaFactor; }
    static float GetBattleFormulaOffset() { return Loaded().m_battleFormulaOffset; }
    static bool GetEnableCreditsEliminationBonus() { return Loaded().m_enableCreditsEliminationBonus; }
    static bool GetEnableTilesEliminationBonus() { return Loaded().m_enableTilesEliminationBonus; }
    static bool GetEnableTaxiesEliminationBonus() { return Loaded().m_enableTaxiesEliminationBonus; }
    static bool GetEnableAiCheckForTrophies() { return Loaded().m_enableAiCheckForTrophies; }
    static bool GetEnableRankedMatchCheckForTrophies()
    {
        return Loaded().m_enableRankedMatchCheckForTrophies;
    }
    static bool GetEnableAiCheckForTitles() { return Loaded().m_enableAiCheckForTitles; }
    static float GetTutorialTimeAfterPopup() { return Loaded().m_tutorialTimeAfterPopup; }
    static float GetTutorialTimeAfterTask() { return Loaded().m_tutorialTimeAfterTask; }
    static float GetTutorialTimeAfterCompletion() { return Loaded().m_tutorialTimeAfterCompletion; }
    static int32_t GetTutorialTurnIncome() { return Loaded().m_tutorialTurnIncome; }

private:
    friend void RegisterSessionProperties();

    static const SessionProperties& Loaded();

    static const SessionProperties* s_loaded;

    float m_turnDuration = 0.0f;
    Vector<int32_t> m_turnIncome;
    int32_t m_maximumTaxies = 0;
    int32_t m_maximumTaxiesInTurn = 0;
    float m_battleFormulaFactor = 0.0f;
    float m_battleFormulaOffset = 0.0f;
    bool m_enableCreditsEliminationBonus = false;
    bool m_enableTilesEliminationBonus = false;
    bool m_enableTaxiesEliminationBonus = false;
    bool m_enableAiCheckForTrophies = false;
    bool m_enableRankedMatchCheckForTrophies = false;
    bool m_enableAiCheckForTitles = false;
    float m_tutorialTimeAfterPopup = 0.0f;
    float m_tutorialTimeAfterTask = 0.0f;
    float m_tutorialTimeAfterCompletion = 0.0f;
    int32_t m_tutorialTurnIncome = 0;
};

// Registers the class's creator and, once per process, its keys.
void RegisterSessionProperties();

// The income a player receives at the start of a turn for the number of
// present tiles on the board, from the "turn_income" pairs (threshold,
// income): the income of the last-listed pair whose threshold the count
// reaches (thresholds compared unsigned); the first pair's income when none
// matches or the matching income is 0. 0 when the table holds no pair.
int32_t TurnIncome(uint32_t presentTiles);
