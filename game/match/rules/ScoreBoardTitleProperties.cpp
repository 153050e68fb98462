/*
 * Registers the "scoreboard_titles" object, generating its 28 keys at compile time from the
 * fourteen title words. For each index, TitleKeys binds "<word>_position" and
 * "<word>_minimum_matches" to that index's element of the two arrays. Loaded() asserts that the
 * slot has been filled before the static accessors read it.
 */
#include "game/match/rules/ScoreBoardTitleProperties.h"

#include <cassert>
#include <string>
#include <utility>

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(ScoreBoardTitleProperties, SerialisableObject, "scoreboard_titles")

const ScoreBoardTitleProperties* ScoreBoardTitleProperties::s_loaded = nullptr;

namespace
{
// The words name the keys, and their position is the array index, so entry i must be the word of
// title i.
const char* const kTitleWords[ScoreBoardTitleProperties::kTitleCount] = {
    "general", "colonel",  "major", "captain",   "lieutenant", "sergeant", "corporal",
    "private", "champion", "hero",  "president", "minister",   "tyrant",   "dictator",
};

} // namespace

const ScoreBoardTitleProperties& ScoreBoardTitleProperties::Loaded()
{
    // Fails here in debug builds when read before SetLoaded stores an object.
    assert(s_loaded != nullptr && "the game rules are not loaded");
    return *s_loaded;
}

const char* ScoreBoardTitleProperties::GetTitleWord(uint32_t index)
{
    // The unsigned index makes one comparison reject every value outside 0-13.
    return index < kTitleCount ? kTitleWords[index] : "";
}

// The two keys of one title, bound to its elements of the two arrays.
template <uint32_t Index> struct TitleKeys
{
    using Object = ScoreBoardTitleProperties;

    static void Register(TypeDescriptor* type)
    {
        // For Index 0 this gives the keys "general_position" and "general_minimum_matches".
        const std::string word = kTitleWords[Index];
        // The lambdas capture nothing; Index is a template argument, so each title gets its own
        // pair, which reaches the private arrays through the friend declaration.
        type->AddProperty(new ScalarProperty<Object, int32_t>(
            MakeStringId((word + "_position").c_str()).GetValue(),
            [](const Object& o) { return o.m_positions[Index]; },
            [](Object& o, const int32_t& v) { o.m_positions[Index] = v; }));
        type->AddProperty(new ScalarProperty<Object, int32_t>(
            MakeStringId((word + "_minimum_matches").c_str()).GetValue(),
            [](const Object& o) { return o.m_minimumMatches[Index]; },
            [](Object& o, const int32_t& v) { o.m_minimumMatches[Index] = v; }));
    }
};

namespace
{
// The fold calls Register for each index in order, so the keys are added title by title, position
// key first.
template <uint32_t... Indices>
void RegisterTitleKeys(TypeDescriptor* type, std::integer_sequence<uint32_t, Indices...>)
{
    (TitleKeys<Indices>::Register(type), ...);
}
} // namespace

void RegisterScoreBoardTitleProperties()
{
    RegisterClassCreator<ScoreBoardTitleProperties>();
    // The guard stops the 28 keys from being appended again on a later call.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    // The sequence holds 0 to kTitleCount - 1, one TitleKeys instantiation per title.
    RegisterTitleKeys(ScoreBoardTitleProperties::StaticType(),
                      std::make_integer_sequence<uint32_t, ScoreBoardTitleProperties::kTitleCount>());
}
