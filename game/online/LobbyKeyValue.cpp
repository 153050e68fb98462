/*
 * Turns search keys into the lobby's text form, one value per key and in list order.
 */
#include "game/online/LobbyKeyValue.h"

#include "Core/Format.h"

Vector<LobbyKeyValue> BuildLobbyKeyValues(const Vector<LobbySearchKey>& keys)
{
    Vector<LobbyKeyValue> values;
    for (const LobbySearchKey& key : keys)
    {
        LobbyKeyValue value;
        // Key 3 with value 42 becomes "SearchableKey3" and "42".
        value.key = String((Format("SearchableKey{0}") << key.key).CStr());
        value.value = String((Format("{0}") << key.value).CStr());
        // Comparison 1 means at most and 2 means at least; any other value keeps equal.
        if (key.comparison == 1)
            value.comparison = Platform::LobbyComparison::AtMost;
        else if (key.comparison == 2)
            value.comparison = Platform::LobbyComparison::AtLeast;
        values.PushBack(value);
    }
    return values;
}
