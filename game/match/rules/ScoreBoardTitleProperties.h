#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Reflection/SerialisableObject.h"

// ScoreBoardTitleProperties: the "scoreboard_titles" game-rule object.
// For each of the fourteen titles of ranked play (0 general, 1 colonel,
// 2 major, 3 captain, 4 lieutenant, 5 sergeant, 6 corporal, 7 private,
// 8 champion, 9 hero, 10 president, 11 minister, 12 tyrant, 13 dictator): the
// leaderboard position the title needs at most and the matches the player must
// have played at least.
//
// The keys are registered title by title ("general_position",
// "general_minimum_matches", "colonel_position", ...), but the fields hold the
// fourteen positions first and then the fourteen minimum-matches values, each
// an array indexed by title.
class ScoreBoardTitleProperties : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(ScoreBoardTitleProperties)

public:
    static constexpr uint32_t kTitleCount = 14;

    explicit ScoreBoardTitleProperties(uint64_t id) : SerialisableObject(id) {}

    // The slot of the loaded object (not owned).
    static const ScoreBoardTitleProperties* GetLoaded() { return s_loaded; }
    static void SetLoaded(const ScoreBoardTitleProperties* object) { s_loaded = object; }

    // The position value of a title; 0 for an index beyond the titles.
    static int32_t GetTitlePosition(uint32_t index)
    {
        return index < kTitleCount ? Loaded().m_positions[index] : 0;
    }
    // The minimum-matches value of a title; 0 for an index beyond the titles.
    static int32_t GetTitleMinimumMatches(uint32_t index)
    {
        return index < kTitleCount ? Loaded().m_minimumMatches[index] : 0;
    }

    // The title words in index order, from which the keys are named.
    static const char* GetTitleWord(uint32_t index);

private:
    friend void RegisterScoreBoardTitleProperties();
    template <uint32_t Index> friend struct TitleKeys;

    static const ScoreBoardTitleProperties& Loaded();

    static const ScoreBoardTitleProperties* s_loaded;

    int32_t m_positions[kTitleCount] = {};
    int32_t m_minimumMatches[kTitleCount] = {};
};

// Registers the class's creator and, once per process, its keys.
void RegisterScoreBoardTitleProperties();
