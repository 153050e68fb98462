#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ContentLevels
{

// One meaningful line of a level source: its text without the comment and the
// surrounding blanks, and its 1-based line number.
struct SourceLine
{
    std::string text;
    int number = 0;
};

// Small text helpers shared by the level source parsers.
class SourceText
{
public:
    // Splits text into lines, drops '#' comments (from '#' to the end of the line)
    // when stripComments is set, trims blanks and leaves out empty lines.
    static std::vector<SourceLine> MeaningfulLines(std::string_view text, bool stripComments = true);

    static std::string_view Trim(std::string_view text);
    // Whitespace-separated words.
    static std::vector<std::string> Words(std::string_view text);
    // Splits at every occurrence of separator and trims each part.
    static std::vector<std::string> Split(std::string_view text, char separator);
    // "key = value": the trimmed key and value, or nothing when there is no '='.
    static std::optional<std::pair<std::string, std::string>> KeyValue(std::string_view text);

    // A whole decimal integer (optionally signed); nothing when the text is anything else.
    static std::optional<int> ParseInt(std::string_view text);
    // A decimal number such as "0.25"; nothing when the text is anything else.
    static std::optional<float> ParseFloat(std::string_view text);
    // "N" or "N/M" as (N, N) or (N, M).
    static std::optional<std::pair<int, int>> ParseCountPair(std::string_view text);

    // Level names are used in localisation keys and frame labels: letters and digits only.
    static bool IsIdentifier(std::string_view text);
};

} // namespace ContentLevels
