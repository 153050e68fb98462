#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/SharedPtr.h"
#include "game/devtools/DataChannel.h"

class AIWorld;

// The remote viewer's form of a computer-player snapshot: an
// "UpdateWorldState" XML document with the board's connectivity, then the
// map: the players, each followed by his zeppelins, and the tiles in graph
// order. Soldiers built this turn and the tiles' heights do not travel.

// The document's text followed by one zero byte, as one message.
DataBuffer PrintWorldState(const AIWorld& world);

enum class WorldStateReadResult : uint8_t
{
    Ok = 0,
    Malformed,           // not well-formed XML
    NotUpdateWorldState, // no Command of Type "UpdateWorldState"
    UnknownTile,         // a tile name that is not a board position or not in the connectivity
    BadValue,            // a missing or unreadable attribute, or a value out of range
};

const char* DescribeWorldStateReadResult(WorldStateReadResult result);

// Reads a document's text back into a new snapshot on a new tile graph. The
// text is taken as a whole: anything it refuses leaves world untouched.
WorldStateReadResult ReadWorldStateText(const char* text, size_t size, SharedPtr<AIWorld>& world);
