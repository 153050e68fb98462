#pragma once

#include "Core/String.h"
#include "Core/Vector.h"
#include "game/network/session/LobbySearchKey.h"
#include "platform/store/LobbyTypes.h"

// The text form of a search key as lobby data holds it: "SearchableKey<n>",
// the value in decimal and the comparison a search makes.
struct LobbyKeyValue
{
    String key;
    String value;
    Platform::LobbyComparison comparison = Platform::LobbyComparison::Equal;
};

// The text forms of keys, in list order; an unknown comparison compares equal.
Vector<LobbyKeyValue> BuildLobbyKeyValues(const Vector<LobbySearchKey>& keys);
