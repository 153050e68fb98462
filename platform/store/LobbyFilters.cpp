/*
 * Checks a lobby's data against search filters by reading each filtered value as an unsigned
 * decimal number; the lobby passes only when every filter holds.
 */
#include "platform/store/LobbyFilters.h"

#include <cstdint>
#include <string>

namespace Platform
{

namespace
{

bool ParseNumber(const std::string& text, uint64_t& number)
{
    // At most ten digits, so the largest value, 9999999999, fits in 64 bits; "0012" reads as 12.
    if (text.empty() || text.size() > 10)
        return false;
    number = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

} // namespace

bool PassesLobbyFilters(const LobbyData& data, const std::vector<LobbyFilter>& filters)
{
    for (const LobbyFilter& filter : filters)
    {
        const auto found = data.find(filter.key);
        uint64_t number = 0;
        // A missing key or a non-number fails the whole lobby, whatever the comparison.
        if (found == data.end() || !ParseNumber(found->second, number))
            return false;
        switch (filter.comparison)
        {
        case LobbyComparison::Equal:
            if (number != filter.value)
                return false;
            break;
        case LobbyComparison::AtMost:
            if (number > filter.value)
                return false;
            break;
        case LobbyComparison::AtLeast:
            if (number < filter.value)
                return false;
            break;
        }
    }
    return true;
}

} // namespace Platform
