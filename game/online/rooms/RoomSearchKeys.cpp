/*
 * Turns a room into the equality keys it publishes, and a queue search into filters over the same
 * keys. Ranked rooms shift key 0 by kRankedKeyOffset, which keeps their seat counts apart from
 * unranked ones. The rating bands only constrain key 7, and only ranked rooms publish key 7.
 */
#include "game/online/rooms/RoomSearchKeys.h"

#include "game/match/rules/LevelTables.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/online/ratings/RatingRules.h"

namespace
{
constexpr uint32_t kRankedKeyOffset = 10;
constexpr uint32_t kBandWidth = 100;
constexpr int32_t kFactionCount = 4;

void Add(Vector<LobbySearchKey>& keys, uint32_t key, uint32_t value, uint32_t comparison = kKeyEqual)
{
    keys.PushBack(LobbySearchKey{key, value, comparison});
}

// The key that says a faction's character is free, by faction index 0-3.
constexpr uint32_t kFactionKeys[kFactionCount] = {4, 3, 5, 6};

// The keys of the free characters, in the order a room publishes them.
struct CharacterKey
{
    uint32_t key;
    int32_t character;
};
constexpr CharacterKey kCharacterKeys[] = {{6, 3}, {3, 1}, {4, 2}, {5, 4}};

// A rating minus an amount, stopping at 0 rather than wrapping round.
uint32_t Below(uint32_t rating, uint32_t amount)
{
    // Example: Below(1500, 100) is 1400, and Below(50, 100) is 0.
    return rating > amount ? rating - amount : 0;
}
} // namespace

void BuildRoomSearchKeys(const RoomSettings& room, Vector<LobbySearchKey>& keys)
{
    const uint32_t used = room.CountUsedSlots();
    // A game type other than 0 or 1 publishes neither key 0 nor key 7.
    if (room.gameType == 0)
    {
        Add(keys, 0, used);
    }
    else if (room.gameType == 1)
    {
        // Example: with three used seats, an unranked room publishes key 0 = 3 and a ranked room
        // publishes key 0 = 13.
        Add(keys, 0, used + kRankedKeyOffset);
        // The creator sits in slot 0 and carries ratings in every ranked room.
        const RoomSlot& creator = room.slots[0];
        // An empty creator seat publishes the rating from a default record set.
        const RatingRecordSet ratings = creator.occupied ? creator.member.ratings : RatingRecordSet();
        // The published rating is the one kept for this room's player count.
        Add(keys, 7, ratings.Get(GetRatingIndex(used)).GetRating());
    }
    Add(keys, 2, HasEmptySlotOfKind(room, kEmptyOpenSlot) ? 1 : 0);
    Add(keys, 1, static_cast<uint32_t>(room.mapId));
    Vector<int32_t> free;
    room.GetFreeCharacters(free);
    // Publishes one 0/1 key per character, in table order; the value is 1 when that character is
    // still free.
    for (const CharacterKey& entry : kCharacterKeys)
        Add(keys, entry.key, VectorContains(free, entry.character) ? 1 : 0);
    Add(keys, 8, room.queued ? 1 : 0);
}

void BuildSearchFilters(const RatingRecordSet& localRatings, uint32_t playerCount, uint32_t phase,
                        const RoomSearchFilter& filter, Vector<LobbySearchKey>& keys)
{
    // Example: with no game type and no player amount, the filter is key 0 at most 4, which
    // matches any unranked room. A ranked search for 3 players asks for key 0 = 13.
    if (filter.gameType == 0 && filter.playerAmount == 0)
        Add(keys, 0, 4, kKeyAtMost);
    else
        Add(keys, 0, playerCount + (filter.gameType == 1 ? kRankedKeyOffset : 0));
    if (filter.map != -1)
    {
        // Without a player amount, filter.map is used as a map id. With one, it is an index into
        // that size's map list.
        if (filter.playerAmount == 0)
        {
            Add(keys, 1, static_cast<uint32_t>(filter.map));
        }
        else
        {
            const Vector<int32_t> maps = ListMapsForPlayerCount(filter.playerAmount);
            // A map index past the size's list names no room: nothing matches it.
            const bool known = filter.map >= 0 && static_cast<size_t>(filter.map) < maps.Size();
            Add(keys, 1, known ? static_cast<uint32_t>(maps[static_cast<size_t>(filter.map)]) : UINT32_MAX);
        }
    }
    // Every search asks for rooms that have an empty open seat (key 2 = 1) and are queued (key 8 =
    // 1).
    Add(keys, 2, 1);
    // A faction outside 0-3 adds no character filter.
    if (filter.faction >= 0 && filter.faction < kFactionCount)
        Add(keys, kFactionKeys[filter.faction], 1);
    Add(keys, 8, 1);
    if (phase != kSearchUnrated)
        AppendRatingFilters(localRatings, playerCount, keys, phase);
}

void AppendRatingFilters(const RatingRecordSet& ratings, uint32_t playerCount, Vector<LobbySearchKey>& keys,
                         uint32_t phase)
{
    const uint32_t rating = ratings.Get(GetRatingIndex(playerCount)).GetRating();
    // Example for a rating of 1500: around asks for 1400 to 1600, below for at most 1399, above
    // for at least 1601. The three bands never overlap.
    switch (phase)
    {
    case kSearchAround:
        Add(keys, 7, Below(rating, kBandWidth), kKeyAtLeast);
        Add(keys, 7, rating + kBandWidth, kKeyAtMost);
        break;
    case kSearchBelow:
        Add(keys, 7, Below(rating, kBandWidth + 1), kKeyAtMost);
        break;
    case kSearchAbove:
        Add(keys, 7, rating + kBandWidth + 1, kKeyAtLeast);
        break;
    // Any other phase adds no rating filter.
    default:
        break;
    }
}
