/*
 * Parses the room, campaign, tutorial and level-name tables from text. Each parser walks the
 * meaningful lines SourceText yields and splits them into words. It either accepts a whole line or
 * rejects it with one or more errors tagged with the file and line number. Campaign and tutorial
 * rows share ReadCommonColumns for their first three columns. FactionOfWord and PlayerTypeOfWord
 * map lowercase words to the Faction and PlayerType values. Nothing is checked against the maps
 * here: whether a level exists, and whether a row's seats fit its map, are not this code's
 * concern.
 */
#include "tools/contentc/levels/LevelTableParser.h"

#include "tools/contentc/levels/SourceText.h"

namespace ContentLevels
{

namespace
{

// The three leading columns shared by the campaign and tutorial rows.
struct CommonColumns
{
    std::string level;
    int theme = 0;
    float day = 0.0f;
};

// Precondition: words holds at least three entries; the callers check for 5 and 4 first. It stops
// at the first bad column, so a line gets at most one error from here. Only the name's syntax is
// checked, not whether a map exists.
std::optional<CommonColumns> ReadCommonColumns(const std::vector<std::string>& words, const SourceLine& line,
                                               const std::string& file, Diagnostics& errors)
{
    auto error = [&](const std::string& message) { errors.push_back({{file, line.number}, message}); };
    CommonColumns columns;
    columns.level = words[0];
    if (!SourceText::IsIdentifier(columns.level))
    {
        error("\"" + columns.level + "\" is not a level name");
        return std::nullopt;
    }
    std::optional<int> theme = SourceText::ParseInt(words[1]);
    if (!theme)
    {
        error("the visual theme is a number, found \"" + words[1] + "\"");
        return std::nullopt;
    }
    std::optional<float> day = SourceText::ParseFloat(words[2]);
    if (!day)
    {
        error("the day-night offset is a number, found \"" + words[2] + "\"");
        return std::nullopt;
    }
    // The columns are stored only after all three parse; on any failure the caller receives
    // nullopt and drops the line.
    columns.theme = *theme;
    columns.day = *day;
    return columns;
}

} // namespace

// Matching is exact and case-sensitive: "empire" gives 1, while "Empire" gives nullopt.
std::optional<int> LevelTableParser::FactionOfWord(std::string_view word)
{
    if (word == "freemen")
        return static_cast<int>(Faction::Freemen);
    if (word == "empire")
        return static_cast<int>(Faction::Empire);
    if (word == "pirates")
        return static_cast<int>(Faction::Pirates);
    if (word == "cartel")
        return static_cast<int>(Faction::Cartel);
    return std::nullopt;
}

// As with factions, only the lowercase words match, giving 0 to 3.
std::optional<int> LevelTableParser::PlayerTypeOfWord(std::string_view word)
{
    if (word == "beginner")
        return static_cast<int>(PlayerType::Beginner);
    if (word == "skilled")
        return static_cast<int>(PlayerType::Skilled);
    if (word == "expert")
        return static_cast<int>(PlayerType::Expert);
    if (word == "person")
        return static_cast<int>(PlayerType::Person);
    return std::nullopt;
}

// The whole line must be one identifier, so "Bay Cove" is rejected. Line order is table order, and
// duplicate names are left for the validator.
std::vector<RoomEntry> LevelTableParser::ParseRooms(std::string_view text, const std::string& file,
                                                    Diagnostics& errors)
{
    std::vector<RoomEntry> rooms;
    for (const SourceLine& line : SourceText::MeaningfulLines(text))
    {
        if (!SourceText::IsIdentifier(line.text))
        {
            errors.push_back({{file, line.number}, "expected one level name, found \"" + line.text + "\""});
            continue;
        }
        rooms.push_back({line.text, {file, line.number}});
    }
    return rooms;
}

std::vector<CampaignEntry> LevelTableParser::ParseCampaign(std::string_view text, const std::string& file,
                                                           Diagnostics& errors)
{
    std::vector<CampaignEntry> entries;
    for (const SourceLine& line : SourceText::MeaningfulLines(text))
    {
        std::vector<std::string> words = SourceText::Words(line.text);
        // Four fixed columns plus at least one seat, so a row needs five words or more.
        if (words.size() < 5)
        {
            errors.push_back({{file, line.number}, "expected \"level theme day-offset emo-points seat...\""});
            continue;
        }
        std::optional<CommonColumns> common = ReadCommonColumns(words, line, file, errors);
        if (!common)
        {
            continue;
        }
        std::optional<int> emo = SourceText::ParseInt(words[3]);
        if (!emo)
        {
            errors.push_back(
                {{file, line.number}, "the emo points required are a number, found \"" + words[3] + "\""});
            continue;
        }
        CampaignEntry entry{common->level, common->theme, common->day, *emo, {}, {}, {file, line.number}};
        bool good = true;
        // Every seat is checked even after a bad one, so each bad seat gets its own error. A
        // single bad seat still drops the whole row.
        for (size_t i = 4; i < words.size(); ++i)
        {
            // "person:freemen" splits into two parts, giving type 3 and faction 0. "person" or
            // "person:freemen:x" splits into a different number of parts and fails.
            std::vector<std::string> parts = SourceText::Split(words[i], ':');
            std::optional<int> type = parts.size() == 2 ? PlayerTypeOfWord(parts[0]) : std::nullopt;
            std::optional<int> faction = parts.size() == 2 ? FactionOfWord(parts[1]) : std::nullopt;
            if (!type || !faction)
            {
                errors.push_back({{file, line.number},
                                  "seat \"" + words[i] +
                                      "\" is not \"kind:faction\" (kind: person, beginner, "
                                      "skilled, expert; faction: freemen, empire, pirates, cartel)"});
                good = false;
                continue;
            }
            // The two vectors grow together, so index n in each belongs to seat n.
            entry.playerTypes.push_back(*type);
            entry.factions.push_back(*faction);
        }
        if (good)
        {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::vector<TutorialEntry> LevelTableParser::ParseTutorial(std::string_view text, const std::string& file,
                                                           Diagnostics& errors)
{
    std::vector<TutorialEntry> entries;
    for (const SourceLine& line : SourceText::MeaningfulLines(text))
    {
        std::vector<std::string> words = SourceText::Words(line.text);
        // Three common columns plus at least one faction.
        if (words.size() < 4)
        {
            errors.push_back({{file, line.number}, "expected \"level theme day-offset faction...\""});
            continue;
        }
        std::optional<CommonColumns> common = ReadCommonColumns(words, line, file, errors);
        if (!common)
        {
            continue;
        }
        TutorialEntry entry{common->level, common->theme, common->day, {}, {file, line.number}};
        bool good = true;
        // As in the campaign, every word is checked before the row is dropped.
        for (size_t i = 3; i < words.size(); ++i)
        {
            std::optional<int> faction = FactionOfWord(words[i]);
            if (!faction)
            {
                errors.push_back(
                    {{file, line.number},
                     "\"" + words[i] + "\" is not a faction (freemen, empire, pirates, cartel)"});
                good = false;
                continue;
            }
            entry.factions.push_back(*faction);
        }
        if (good)
        {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

LanguageNames LevelTableParser::ParseNames(std::string_view text, const std::string& language,
                                           const std::string& file, Diagnostics& errors)
{
    LanguageNames names{language, {}, {file, 0}};
    // Unlike the other tables, the second argument is false here, because names are free text and,
    // by the declared rule, '#' starts a comment only at a line's beginning.
    for (const SourceLine& line : SourceText::MeaningfulLines(text, false))
    {
        std::optional<std::pair<std::string, std::string>> keyValue = SourceText::KeyValue(line.text);
        // Without a key-value pair, texts stays empty, so the check below rejects the line.
        std::vector<std::string> texts =
            keyValue ? SourceText::Split(keyValue->second, '|') : std::vector<std::string>{};
        // "Bay = Blue Bay | Bay" passes. "Bay = Blue Bay" gives one piece and fails. "Bay = A | B
        // | C" gives three pieces and fails. The key must also be an identifier.
        if (!keyValue || !SourceText::IsIdentifier(keyValue->first) || texts.size() != 2 ||
            texts[0].empty() || texts[1].empty())
        {
            errors.push_back({{file, line.number}, "expected \"Level = Full name | Short name\""});
            continue;
        }
        // The first definition is kept; each later one is reported and ignored.
        if (names.names.count(keyValue->first) != 0)
        {
            errors.push_back({{file, line.number}, "\"" + keyValue->first + "\" is named twice"});
            continue;
        }
        names.names[keyValue->first] = {texts[0], texts[1], {file, line.number}};
    }
    return names;
}

} // namespace ContentLevels
