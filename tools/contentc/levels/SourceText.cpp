/*
 * Turns level source text into numbered, trimmed lines and parses words, separated parts,
 * key-value pairs and numbers out of them. Every helper is static and keeps no state between
 * calls. MeaningfulLines is the entry point, and the other helpers work on the line texts it
 * returns. Trim returns a view into its argument, while the other helpers return owned strings.
 */
#include "tools/contentc/levels/SourceText.h"

#include <charconv>
#include <cstdlib>

namespace ContentLevels
{

namespace
{

bool IsBlank(char c)
{
    // Tests the six ASCII blanks directly, so the result does not depend on the locale or on
    // whether char is signed.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::string_view SourceText::Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<SourceLine> SourceText::MeaningfulLines(std::string_view text, bool stripComments)
{
    std::vector<SourceLine> lines;
    // Editors may start UTF-8 files with a byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
    {
        text.remove_prefix(3);
    }
    // Counts every physical line, including blank and comment lines that are dropped, so reported
    // numbers match the file: "a\n\n#x\nb" yields "a" at 1 and "b" at 4.
    int number = 0;
    size_t start = 0;
    // The bound is inclusive so that text after the last newline is still visited; the break below
    // is what ends the loop.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        ++number;
        std::string_view line = text.substr(start, end - start);
        if (stripComments)
        {
            // With stripping, everything from the first '#' goes, even mid-value; without it, only
            // lines whose first non-blank character is '#' are dropped.
            size_t hash = line.find('#');
            if (hash != std::string_view::npos)
            {
                line = line.substr(0, hash);
            }
        }
        else if (!Trim(line).empty() && Trim(line).front() == '#')
        {
            line = {};
        }
        line = Trim(line);
        if (!line.empty())
        {
            lines.push_back({std::string(line), number});
        }
        if (end == text.size())
        {
            break;
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SourceText::Words(std::string_view text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && IsBlank(text[i]))
        {
            ++i;
        }
        size_t begin = i;
        while (i < text.size() && !IsBlank(text[i]))
        {
            ++i;
        }
        if (i > begin)
        {
            words.emplace_back(text.substr(begin, i - begin));
        }
    }
    return words;
}

std::vector<std::string> SourceText::Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        // Empty parts are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty part.
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
        {
            parts.emplace_back(Trim(text.substr(start)));
            return parts;
        }
        parts.emplace_back(Trim(text.substr(start, end - start)));
        start = end + 1;
    }
}

std::optional<std::pair<std::string, std::string>> SourceText::KeyValue(std::string_view text)
{
    // Splits at the first '=', so "k = a=b" gives key "k" and value "a=b".
    size_t equals = text.find('=');
    if (equals == std::string_view::npos)
    {
        return std::nullopt;
    }
    return std::make_pair(std::string(Trim(text.substr(0, equals))),
                          std::string(Trim(text.substr(equals + 1))));
}

std::optional<int> SourceText::ParseInt(std::string_view text)
{
    text = Trim(text);
    // from_chars does not accept a leading '+', so it is removed first; "+7" gives 7.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be consumed, so "12x" fails, and out-of-range values fail
    // through the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

std::optional<float> SourceText::ParseFloat(std::string_view text)
{
    text = Trim(text);
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

std::optional<std::pair<int, int>> SourceText::ParseCountPair(std::string_view text)
{
    // "5" gives (5, 5) and "8/3" gives (8, 3); "/3" or "8/" gives nothing.
    size_t slash = text.find('/');
    if (slash == std::string_view::npos)
    {
        std::optional<int> value = ParseInt(text);
        if (!value)
        {
            return std::nullopt;
        }
        return std::make_pair(*value, *value);
    }
    std::optional<int> total = ParseInt(text.substr(0, slash));
    std::optional<int> active = ParseInt(text.substr(slash + 1));
    if (!total || !active)
    {
        return std::nullopt;
    }
    return std::make_pair(*total, *active);
}

bool SourceText::IsIdentifier(std::string_view text)
{
    if (text.empty())
    {
        return false;
    }
    for (char c : text)
    {
        // ASCII letters and digits only, with no underscore; a leading digit is allowed, so "001"
        // passes.
        bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
        {
            return false;
        }
    }
    return true;
}

} // namespace ContentLevels
