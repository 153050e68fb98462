/*
 * Turns bytes into text that cannot break a line of a lobby or board file, and back again. It also
 * splits such a file into checked lines and each line into an exact number of words.
 */
#include "platform/store/FolderText.h"

#include <sstream>

namespace Platform
{

std::string ToHex(const std::string& bytes)
{
    // Each byte gives two lowercase digits, high half first: 167 gives "a7" (167 >> 4 is 10, 167 &
    // 15 is 7).
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 15]);
    }
    return text;
}

bool FromHex(const std::string& text, std::string& bytes)
{
    // Odd lengths fail at once, and only lowercase digits are accepted, so "A7" fails where "a7"
    // gives byte 167.
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2)
    {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j)
        {
            const char c = text[j];
            const int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return true;
}

std::string HexOrEmpty(const std::string& bytes)
{
    return bytes.empty() ? "-" : ToHex(bytes);
}

bool FromHexOrEmpty(const std::string& text, std::string& bytes)
{
    if (text == "-")
    {
        bytes.clear();
        return true;
    }
    return FromHex(text, bytes);
}

bool SplitWords(const std::string& line, size_t count, std::vector<std::string>& words)
{
    words.clear();
    std::istringstream stream(line);
    std::string word;
    // Fails as soon as a word beyond count appears, so "a b c" with count 2 is false.
    while (stream >> word)
    {
        if (words.size() == count)
            return false;
        words.push_back(word);
    }
    return words.size() == count;
}

bool SplitRecordLines(const std::string& text, size_t maxBytes, const char* header,
                      std::vector<std::string>& lines)
{
    lines.clear();
    if (text.size() > maxBytes)
        return false;
    std::istringstream stream(text);
    std::string line;
    // An empty text or a wrong first line fails; the later lines are kept as read, empty ones
    // included.
    if (!std::getline(stream, line) || line != header)
        return false;
    while (std::getline(stream, line))
        lines.push_back(line);
    return true;
}

} // namespace Platform
