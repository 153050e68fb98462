/*
 * Parses and writes the lobby invitation passed between running copies. Both parsers set the
 * output to 0 first, so a false result never leaves an earlier value behind.
 */
#include "game/app/system/LobbyInvitation.h"

#include "Core/Format.h"

#include <cstring>

namespace
{

constexpr const char kInvitationPrefix[] = "connect_lobby=";
// sizeof counts the terminating zero, which the message does not carry, so one is subtracted.
constexpr size_t kInvitationPrefixLength = sizeof(kInvitationPrefix) - 1;
// The digits of the largest 64-bit number.
constexpr size_t kMostLobbyIdDigits = 20;

} // namespace

bool ReadLobbyId(const char* text, uint64_t& lobby)
{
    lobby = 0;
    const size_t length = std::strlen(text);
    if (length == 0 || length > kMostLobbyIdDigits)
        return false;
    uint64_t value = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        // Checks before multiplying. E.g. the 20 digits of UINT64_MAX pass, while raising its last
        // digit by one fails here instead of wrapping.
        if (value > (UINT64_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    if (value == 0)
        return false;
    lobby = value;
    return true;
}

String WriteLobbyInvitation(uint64_t lobby)
{
    return String((Format("{0}{1}") << kInvitationPrefix << static_cast<unsigned long long>(lobby)).CStr());
}

bool ReadLobbyInvitation(const char* message, size_t length, uint64_t& lobby)
{
    lobby = 0;
    // The prefix is 14 bytes, so a message must be 15 to 34 bytes long: at least one digit and at
    // most 20.
    if (length <= kInvitationPrefixLength || length > kInvitationPrefixLength + kMostLobbyIdDigits ||
        std::memcmp(message, kInvitationPrefix, kInvitationPrefixLength) != 0)
        return false;
    // Zeroed with one byte to spare, so the at most 20 copied digits are always followed by a
    // terminator.
    char digits[kMostLobbyIdDigits + 1] = {};
    // A zero byte inside the message makes the digits shorter than the
    // message, and the message is refused.
    std::memcpy(digits, message + kInvitationPrefixLength, length - kInvitationPrefixLength);
    if (std::strlen(digits) != length - kInvitationPrefixLength)
        return false;
    return ReadLobbyId(digits, lobby);
}
