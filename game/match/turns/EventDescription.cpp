/*
 * Turns a game event into an EventDescription using a fixed table of words per event type. Tile
 * indices are read from the event's reflected integer properties, so no event class is cast.
 * Indices become level names through the map grid. Move units is the exception: it reads the
 * pending move stored on the player that the event's player_id names.
 */
#include "game/match/turns/EventDescription.h"

#include "Core/StringId.h"
#include "Reflection/PropertyDescriptor.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"
#include "game/match/turns/MatchFacade.h"

namespace
{
// The value of an integer key of the event's type; false when the type has
// no such key.
bool ReadIntKey(const GameEvent& event, const char* key, int32_t& out)
{
    // The key is turned into a StringId and looked up on the event's reflected type. Only a scalar
    // Int32 property is read, so a missing key or one of another kind reports false and leaves out
    // unchanged.
    const PropertyDescriptor* descriptor = event.GetType()->FindProperty(MakeStringId(key).GetValue());
    if (descriptor == nullptr || descriptor->Kind() != PropertyKind::Scalar)
        return false;
    const auto* scalar = static_cast<const ScalarPropertyDescriptor*>(descriptor);
    if (scalar->GetValueType() != ValueType::Int32)
        return false;
    scalar->Get(&event, &out);
    return true;
}

String TileName(const Tile* tile)
{
    return tile != nullptr ? tile->GetName() : String();
}

// The level name of the tile that an integer key of the event names.
String TileNameOfKey(const GameEvent& event, const MatchFacade& match, const char* key)
{
    int32_t index = 0;
    const MapGrid* grid = match.GetMapGrid();
    // A missing grid, missing key or negative index gives an empty name. Any other index goes to
    // TileByIndex, and TileName turns a null tile into an empty string.
    if (grid == nullptr || !ReadIntKey(event, key, index) || index < 0)
        return String();
    return TileName(grid->TileByIndex(static_cast<uint32_t>(index)));
}

// One row of the word table: the three texts copied into the description and the names of up to
// two integer keys that hold tile indices. A null key leaves that tile name empty.
struct Words
{
    const char* name;
    const char* verb;
    const char* noun;
    const char* firstTileKey;
    const char* secondTileKey;
};

// The described types other than "Move units", which reads the player.
bool FindWords(int32_t type, Words& out)
{
    switch (type)
    {
    case kEventBuildBarrack:
        out = {"Build factory", "build", "barrack", "tile_id", nullptr};
        return true;
    case kEventBuildCannon:
        out = {"Build cannon", "build", "cannon", "tile_id", nullptr};
        return true;
    case kEventBuildHarvester:
        out = {"Build refinery", "build", "harvester", "tile_id", nullptr};
        return true;
    case kEventBuildShell:
        out = {"Build shell", "build", "shell", "tile_id", nullptr};
        return true;
    case kEventBuildSoldier:
        out = {"Build unit", "build", "unit", "tile_id", nullptr};
        return true;
    case kEventBuildTaxi:
        // Names no tile key, so both tile names stay empty.
        out = {"Build zeppelin", "build", "zeppelin", nullptr, nullptr};
        return true;
    case kEventFireShell:
        // The source tile fills the first name and the target the second; every other entry fills
        // the first at most.
        out = {"Fire shell", "move", "shell", "source_tile_id", "target_tile_id"};
        return true;
    case kEventManualHarvest:
        out = {"Manual harvest", "manual", "harvester", "tile_id", nullptr};
        return true;
    case kEventStartTurn:
        // The start-of-turn event gets a name alone, with an empty verb and noun and no tile keys.
        out = {"End turn", "", "", nullptr, nullptr};
        return true;
    default:
        return false;
    }
}
} // namespace

EventDescription DescribeEvent(const GameEvent& event, const MatchFacade& match)
{
    EventDescription description;
    const int32_t type = event.GetEventType();
    if (type == kEventMoveUnits)
    {
        description.name = "Move units";
        description.verb = "move";
        description.noun = "unit";
        int32_t playerIndex = 0;
        // A missing or negative player_id, or an index with no player, leaves player null. The
        // description then keeps its texts, with empty tile names and count 0.
        const Player* player = ReadIntKey(event, "player_id", playerIndex) && playerIndex >= 0
                                   ? match.GetPlayer(static_cast<uint32_t>(playerIndex))
                                   : nullptr;
        if (player != nullptr)
        {
            description.firstTileName = TileName(player->GetMoveSource());
            description.secondTileName = TileName(player->GetMoveTarget());
            description.count = static_cast<int32_t>(player->GetMoveCount());
        }
        return description;
    }

    Words words;
    // Unlisted types return the default description: every text empty and count 0.
    if (!FindWords(type, words))
        return description;
    description.name = words.name;
    description.verb = words.verb;
    description.noun = words.noun;
    if (words.firstTileKey != nullptr)
        description.firstTileName = TileNameOfKey(event, match, words.firstTileKey);
    if (words.secondTileKey != nullptr)
        description.secondTileName = TileNameOfKey(event, match, words.secondTileKey);
    return description;
}
