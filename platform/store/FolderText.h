#pragma once

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

namespace Platform
{

// The pieces of the lobby folder's text files: names and values travel in
// hexadecimal ("-" for the empty text) so that no text can break a line, and
// numbers in plain decimal, read whole or not at all.
std::string ToHex(const std::string& bytes);
bool FromHex(const std::string& text, std::string& bytes);
std::string HexOrEmpty(const std::string& bytes);
bool FromHexOrEmpty(const std::string& text, std::string& bytes);

// The words of a line; false when their count is not exactly count.
bool SplitWords(const std::string& line, size_t count, std::vector<std::string>& words);

template <class T> bool ParseDecimal(const std::string& text, T& value)
{
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Splits a file's text into lines after checking its size and header line;
// false when either is wrong.
bool SplitRecordLines(const std::string& text, size_t maxBytes, const char* header,
                      std::vector<std::string>& lines);

} // namespace Platform
