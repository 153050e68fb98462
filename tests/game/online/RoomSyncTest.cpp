/*
 * Checks the functions that keep each lobby member's copy of a room in step: the search keys a
 * room publishes and the filters a queue search sends, how the host seats a joiner and members
 * mirror the stored blob, which parts of a member's update the host takes, how a member rebuilds
 * and refreshes its copy from the host's blobs, what leaving does, and the bytes that start a
 * match. RecordingRoomPublisher records what each handler stores, sends and publishes. FullForm
 * serialises a whole room, so a refused change can be shown to leave every byte as it was.
 */
#include "game/online/rooms/RoomSync.h"
#include "game/online/rooms/MatchStartBytes.h"
#include "game/online/rooms/RoomSearchKeys.h"

#include "game/match/turns/RoomHelpers.h"
#include "tests/fakes/RecordingRoomPublisher.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Distinct user ids: seats are found, and senders checked, by these.
constexpr uint64_t kHostId = 100;
constexpr uint64_t kGuestId = 200;
constexpr uint64_t kThirdId = 300;

std::vector<uint8_t> Bytes(const ByteVector& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The whole room in its full form; comparing two of these compares every field at once.
std::vector<uint8_t> FullForm(const RoomSettings& room)
{
    ByteVector bytes;
    room.Write(bytes, kRoomFormFull);
    return Bytes(bytes);
}

RoomMember Member(uint64_t id, const char16_t* name, int32_t character)
{
    RoomMember member;
    member.userId = id;
    member.name = WString(name);
    member.character = character;
    return member;
}

// A queued room of players seats (map of that size) whose host sits in slot 0
// with character 2; the other seats are open.
RoomSettings QueuedRoom(uint32_t players, int32_t gameType = 0)
{
    RoomSettings room;
    room.gameType = gameType;
    room.queued = true;
    // The map id rises by 12 for each extra seat: 2 players give 3, 3 give 15, 4 give 27. The
    // tests below rely on a map of another size being refused.
    room.mapId = static_cast<int32_t>(3 + 12 * (players - 2));
    room.slots[0].type = kSlotLocal;
    room.slots[0].SetMember(Member(kHostId, u"Host", 2));
    for (uint32_t i = 1; i < players; ++i)
        room.slots[i].type = kSlotOpenOnline;
    return room;
}

// Join data as a joiner sends it: the wanted character and game type, with hasRatings set so the
// seated copy can be checked for it; the seated member's id comes from the id passed to
// HandleMemberJoined instead.
ByteVector JoinData(int32_t character, int32_t gameType)
{
    RoomMember joiner = Member(0, u"", character);
    joiner.hasRatings = true;
    ByteVector bytes;
    WriteJoinData(joiner, gameType, false, bytes);
    return bytes;
}

// A member blob: a count byte, then each slot in full form, used below to build forged and stray
// updates.
ByteVector Blob(const std::vector<RoomSlot>& slots)
{
    ByteVector bytes;
    bytes.PushBack(static_cast<uint8_t>(slots.size()));
    for (const RoomSlot& slot : slots)
        slot.Write(bytes, kFormFull);
    return bytes;
}

// The first count bytes.
ByteVector Prefix(const ByteVector& bytes, size_t count)
{
    // Used to cut a valid buffer short, so readers meet truncated input.
    ByteVector prefix;
    prefix.AppendBytes(bytes.Data(), count);
    return prefix;
}

std::vector<uint32_t> KeyList(const Vector<LobbySearchKey>& keys)
{
    // Each key becomes a key, value, comparison triple, so a whole key list compares as one
    // vector.
    std::vector<uint32_t> flat;
    for (const LobbySearchKey& key : keys)
        flat.insert(flat.end(), {key.key, key.value, key.comparison});
    return flat;
}

} // namespace

TEST(RoomSearchKeys, ARoomPublishesItsKeysInTheirFixedOrder)
{
    RoomSettings ranked = QueuedRoom(3, 1);
    ranked.slots[0].member.hasRatings = true;
    // The published rating comes from record 1, the three-player one, at its raw 1000; record 0's
    // 1300 is there to show that the other size is not used.
    ranked.slots[0].member.ratings.Set(1, RatingRecord(1000, 80, 0));
    ranked.slots[0].member.ratings.Set(0, RatingRecord(1300, 80, 0));
    ranked.slots[1].SetMember(Member(kGuestId, u"Guest", 3));
    Vector<LobbySearchKey> keys;
    BuildRoomSearchKeys(ranked, keys);
    // Characters 2 and 3 are taken; seat 2 is still open.
    EXPECT_EQ(KeyList(keys), (std::vector<uint32_t>{0, 13, 0, 7, 1000, 0, 2, 1, 0, 1, 15, 0, 6, 0,
                                                    0, 3,  1, 0, 4,    0, 0, 5, 1, 0, 8,  1, 0}));

    Vector<LobbySearchKey> friendly;
    BuildRoomSearchKeys(QueuedRoom(2), friendly);
    // The first key's value is the player count, plus 10 in a ranked room: 13 above for three
    // seats, 2 here.
    EXPECT_EQ(friendly[0].value, 2u);
    EXPECT_EQ(friendly.Size(), 8u); // no rating key
}

TEST(RoomSearchKeys, AQueueSearchFiltersByTypeSizeFactionAndRatingBand)
{
    RatingRecordSet ratings;
    // Record 0 serves two-player searches and record 1 three-player ones; a raw 60 sits near zero.
    ratings.Set(0, RatingRecord(1000, 80, 0));
    ratings.Set(1, RatingRecord(60, 80, 0));

    RoomSearchFilter anyFriendly;
    Vector<LobbySearchKey> keys;
    // An unrated search for rooms of two adds no rating keys, so its list is shorter than the
    // ranked ones below.
    BuildSearchFilters(ratings, 2, kSearchUnrated, anyFriendly, keys);
    EXPECT_EQ(KeyList(keys), (std::vector<uint32_t>{0, 4, kKeyAtMost, 2, 1, 0, 8, 1, 0}));

    RoomSearchFilter ranked;
    ranked.gameType = 1;
    ranked.faction = 3;
    const struct
    {
        uint32_t players;
        uint32_t phase;
        // Bands reach 100 either side of the raw rating: 1000 gives 900 to 1100 around it, at most
        // 899 below and at least 1101 above; 60 gives 0 to 160, and its band below stops at 0.
        std::vector<uint32_t> ratingKeys;
    } bands[] = {
        {2, kSearchAround, {7, 900, kKeyAtLeast, 7, 1100, kKeyAtMost}},
        {2, kSearchBelow, {7, 899, kKeyAtMost}},
        {2, kSearchAbove, {7, 1101, kKeyAtLeast}},
        // A rating near 0 does not wrap round: its bands stop at 0.
        {3, kSearchAround, {7, 0, kKeyAtLeast, 7, 160, kKeyAtMost}},
        {3, kSearchBelow, {7, 0, kKeyAtMost}},
    };
    for (const auto& band : bands)
    {
        SCOPED_TRACE(band.phase);
        Vector<LobbySearchKey> filters;
        BuildSearchFilters(ratings, band.players, band.phase, ranked, filters);
        // Every ranked search starts with the same four keys, the first holding players + 10 (12
        // or 13 here), then adds its band's keys.
        std::vector<uint32_t> expected{0, band.players + 10, 0, 2, 1, 0, 6, 1, 0, 8, 1, 0};
        expected.insert(expected.end(), band.ratingKeys.begin(), band.ratingKeys.end());
        EXPECT_EQ(KeyList(filters), expected);
    }
}

TEST(RoomSync, TheHostPlacesJoinersOnlyWhereTheyMayPlay)
{
    const struct
    {
        const char* name;
        int32_t roomType;
        uint32_t players;
        int32_t wantedCharacter;
        int32_t joinerType;
        bool accepted;
        int32_t character;
    } cases[] = {
        {"a friendly joiner cannot enter a ranked room", 1, 2, 1, 0, false, 0},
        {"a ranked joiner may enter a friendly room", 0, 2, 1, 1, true, 1},
        {"a held character gives the lowest free one", 0, 3, 2, 0, true, 1},
        {"no character gives the lowest free one", 1, 2, 0, 1, true, 1},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        RoomSettings room = QueuedRoom(test.players, test.roomType);
        const std::vector<uint8_t> before = FullForm(room);
        RecordingRoomPublisher publisher;
        const ByteVector join = JoinData(test.wantedCharacter, test.joinerType);
        ByteReader reader(join);
        // accepted starts at the opposite of the expected value and slot at 9, so the checks catch
        // a handler that leaves them unset.
        bool accepted = !test.accepted;
        uint32_t slot = 9;
        // Called as host, it reads the joiner's bytes; the return value reports only whether they
        // could be read, apart from whether the joiner was seated.
        ASSERT_TRUE(
            HandleMemberJoined(true, publisher, kGuestId, WString(u"Guest"), reader, accepted, room, slot));
        EXPECT_EQ(accepted, test.accepted);
        if (!test.accepted)
        {
            // A refused joiner leaves the room unchanged byte for byte, with nothing stored or
            // published.
            EXPECT_EQ(FullForm(room), before);
            EXPECT_TRUE(publisher.stored.empty() && publisher.rooms.empty());
            continue;
        }
        // Seat 1 is the first open seat in every accepted case: the host holds 0.
        ASSERT_EQ(slot, 1u);
        EXPECT_EQ(room.slots[1].member.userId, kGuestId);
        EXPECT_EQ(room.slots[1].member.character, test.character);
        EXPECT_TRUE(room.slots[1].member.hasRatings);
        // The host stores one blob for the joiner and publishes the room once.
        ASSERT_EQ(publisher.stored.size(), 1u);
        EXPECT_EQ(publisher.stored[0].userId, kGuestId);
        EXPECT_EQ(publisher.rooms.size(), 1u);

        // Every member mirrors the stored blob into the same seat.
        RoomSettings mirror = QueuedRoom(test.players, test.roomType);
        ByteReader blob(publisher.stored[0].blob);
        bool ignored = false;
        uint32_t mirroredSlot = 9;
        // Called as a member, the handler reads the stored blob, not join data, and seats the
        // joiner in the same slot, so both copies serialise the same.
        ASSERT_TRUE(HandleMemberJoined(false, publisher, kGuestId, WString(u"Guest"), blob, ignored, mirror,
                                       mirroredSlot));
        EXPECT_EQ(mirroredSlot, 1u);
        EXPECT_EQ(FullForm(mirror), FullForm(room));
    }

    // Slot 1 is taken, so a two-player room has no seat left and the joiner is refused.
    RoomSettings full = QueuedRoom(2);
    full.slots[1].SetMember(Member(kThirdId, u"Third", 1));
    RecordingRoomPublisher publisher;
    const ByteVector join = JoinData(3, 0);
    ByteReader reader(join);
    bool accepted = true;
    uint32_t slot = 0;
    HandleMemberJoined(true, publisher, kGuestId, WString(u"Guest"), reader, accepted, full, slot);
    EXPECT_FALSE(accepted);

    // Join data one byte short cannot be read: the call returns false and the joiner is not
    // accepted.
    const ByteVector cut = Prefix(join, join.Size() - 1);
    ByteReader cutReader(cut);
    RoomSettings open = QueuedRoom(2);
    accepted = true;
    EXPECT_FALSE(
        HandleMemberJoined(true, publisher, kGuestId, WString(u"Guest"), cutReader, accepted, open, slot));
    EXPECT_FALSE(accepted);
}

TEST(RoomSync, TheHostTakesFromAMemberOnlyItsOwnSeat)
{
    RoomSettings room = QueuedRoom(3);
    room.slots[1].SetMember(Member(kGuestId, u"Guest", 1));
    room.slots[2].SetMember(Member(kThirdId, u"Third", 3));

    // The guest's blob claims the host's seat as well as its own.
    RoomSlot forgedHost = room.slots[0];
    // The forged host seat and the guest's seat both ask for character 4 and ready; the guest also
    // claims its seat type is local.
    forgedHost.member.character = 4;
    forgedHost.member.ready = true;
    RoomSlot guest = room.slots[1];
    guest.member.ready = true;
    guest.member.character = 4;
    guest.type = kSlotLocal;
    const struct
    {
        const char* name;
        uint64_t sender;
        std::vector<RoomSlot> slots;
        bool accepted;
    } cases[] = {
        {"its own seat among others: only that seat changes", kGuestId, {forgedHost, guest}, true},
        {"another member's seat alone is refused", kThirdId, {guest}, false},
        {"a character the third member holds is refused",
         kGuestId,
         {[&]
          {
              RoomSlot taken = room.slots[1];
              taken.member.character = 3;
              return taken;
          }()},
         false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        RoomSettings copy = room;
        RecordingRoomPublisher publisher;
        const ByteVector blob = Blob(test.slots);
        ByteReader reader(blob);
        // accepted starts at the opposite of the expected value, so the handler must set it.
        bool accepted = !test.accepted;
        HandleMemberUpdate(copy, publisher, true, 0, test.sender, reader, accepted);
        EXPECT_EQ(accepted, test.accepted);
        // In every case the host's seat keeps character 2 and stays not ready, and the guest's
        // seat stays open online whatever type the blob claimed.
        EXPECT_EQ(copy.slots[0].member.character, 2);
        EXPECT_FALSE(copy.slots[0].member.ready);
        EXPECT_EQ(copy.slots[1].type, kSlotOpenOnline);
        if (test.accepted)
        {
            EXPECT_TRUE(copy.slots[1].member.ready);
            EXPECT_EQ(copy.slots[1].member.character, 4);
            EXPECT_EQ(publisher.rooms.size(), 1u);
        }
        else
        {
            // A refused update changes nothing in the room.
            EXPECT_EQ(FullForm(copy), FullForm(room));
        }
    }

    // Character 0 is always free.
    RoomSlot none = room.slots[1];
    none.member.character = 0;
    const ByteVector blob = Blob({none});
    ByteReader reader(blob);
    bool accepted = false;
    RecordingRoomPublisher publisher;
    HandleMemberUpdate(room, publisher, true, 0, kGuestId, reader, accepted);
    EXPECT_TRUE(accepted);
}

TEST(RoomSync, AMemberMirrorsTheHostButKeepsItsOwnSeat)
{
    RoomSettings host = QueuedRoom(3);
    host.slots[1].SetMember(Member(kGuestId, u"Guest", 1));
    host.slots[2].SetMember(Member(kThirdId, u"Third", 3));
    host.slots[2].member.ready = true;
    ByteVector hostBlob;
    WriteRoomSlotList(host, hostBlob);

    // Joined: the header from the room data, the seats from the blobs.
    ByteVector header;
    host.Write(header, kRoomFormHeader);
    Vector<RoomStateMember> members;
    members.PushBack(RoomStateMember{kHostId, hostBlob});
    RoomSettings mirror;
    // localSlot starts at 9; the rebuild sets it to 2, the seat that holds kThirdId.
    uint32_t localSlot = 9;
    ByteReader headerReader(header);
    ASSERT_TRUE(RebuildRoomFromLobby(kThirdId, headerReader, members, mirror, localSlot));
    EXPECT_EQ(localSlot, 2u);
    EXPECT_EQ(FullForm(mirror), FullForm(host));

    // The host's later blob never overwrites this member's own seat.
    host.slots[2].member.ready = false;
    host.slots[1].member.ready = true;
    ByteVector later;
    WriteRoomSlotList(host, later);
    ByteReader laterReader(later);
    ASSERT_TRUE(ReadMemberDataBlob(mirror, localSlot, laterReader));
    EXPECT_TRUE(mirror.slots[2].member.ready);
    EXPECT_TRUE(mirror.slots[1].member.ready);

    // A seat index outside the room, or a blob cut short, changes nothing.
    RoomSlot stray = host.slots[1];
    // Index 7 lies outside a three-seat room; a valid seat 0 comes before it, yet nothing changes,
    // so the blob is refused whole rather than applied in part.
    stray.index = 7;
    const ByteVector strayBlob = Blob({host.slots[0], stray});
    const std::vector<uint8_t> kept = FullForm(mirror);
    ByteReader strayReader(strayBlob);
    EXPECT_FALSE(ReadMemberDataBlob(mirror, localSlot, strayReader));
    // The later blob cut two bytes short.
    const ByteVector cut = Prefix(later, later.Size() - 2);
    ByteReader cutReader(cut);
    EXPECT_FALSE(ReadMemberDataBlob(mirror, localSlot, cutReader));
    EXPECT_EQ(FullForm(mirror), kept);

    // A room whose map is not of its size is refused.
    RoomSettings wrongMap = host;
    wrongMap.mapId = 3; // a two-player map
    ByteVector wrongHeader;
    wrongMap.Write(wrongHeader, kRoomFormHeader);
    ByteReader wrongReader(wrongHeader);
    // Refused on the map alone, the mirror keeps the state it had.
    EXPECT_FALSE(RebuildRoomFromLobby(kThirdId, wrongReader, members, mirror, localSlot));
    EXPECT_EQ(FullForm(mirror), kept);
}

TEST(RoomSync, ALeavingMemberOpensItsSeatAndTheHostPublishes)
{
    RoomSettings room = QueuedRoom(2);
    room.slots[1].SetMember(Member(kGuestId, u"Guest", 1));
    RecordingRoomPublisher publisher;
    uint32_t slot = 9;
    // A sender who holds no seat: the call returns false and nothing is sent.
    EXPECT_FALSE(HandleMemberLeft(true, room, publisher, kThirdId, slot));
    EXPECT_TRUE(publisher.sent.empty());
    // The guest's leave reports its seat, clears it to open online, and has the host send once and
    // publish the room once.
    ASSERT_TRUE(HandleMemberLeft(true, room, publisher, kGuestId, slot));
    EXPECT_EQ(slot, 1u);
    EXPECT_FALSE(room.slots[1].occupied);
    EXPECT_EQ(room.slots[1].type, kSlotOpenOnline);
    EXPECT_EQ(publisher.sent.size(), 1u);
    EXPECT_EQ(publisher.rooms.size(), 1u);
}

TEST(MatchStartBytes, AStartMustFillItsBytesAndNumberTheUsedSeats)
{
    RoomSettings room = QueuedRoom(2, 1);
    room.slots[1].SetMember(Member(kGuestId, u"Guest", 0));
    // The guest asked for character 0; AssignFreeCharacters gives it 1, next to the host's 2.
    room.AssignFreeCharacters();
    EXPECT_EQ(room.slots[1].member.character, 1);
    PlayerOrder order = PlayerOrder::Identity(2);
    // This order swaps the two seats.
    order.entries[0] = 1;
    order.entries[1] = 0;
    ByteVector bytes;
    MatchStartBytes::Write(room, order, 0xDEADBEEF, 0, bytes);
    ByteVector roomOnly;
    room.Write(roomOnly, kRoomFormFull);
    // The start holds the room's full form followed by 20 more bytes, which carry the order, the
    // seed and the word read back below.
    EXPECT_EQ(bytes.Size(), roomOnly.Size() + 4 + 8 + 8);

    RoomSettings read;
    PlayerOrder readOrder;
    uint32_t seed = 0;
    // word starts at 1, so reading back the written 0 can be seen.
    uint32_t word = 1;
    ByteReader reader(bytes);
    ASSERT_TRUE(MatchStartBytes::Read(reader, read, readOrder, seed, word));
    EXPECT_EQ(FullForm(read), FullForm(room));
    EXPECT_EQ(readOrder.Get(0), 1u);
    EXPECT_EQ(seed, 0xDEADBEEFu);
    EXPECT_EQ(word, 0u);

    RoomSettings emptySeat = room;
    emptySeat.slots[1].ClearMember();
    RoomSettings wrongMap = room;
    wrongMap.mapId = 30;
    RoomSettings peerTitle = room;
    peerTitle.slots[1].member.title = 25; // no such title
    const struct
    {
        const char* name;
        RoomSettings room;
        PlayerOrder order;
        // A positive trailing appends that many zero bytes; a negative one drops the last four.
        int trailing;
    } refused[] = {
        {"an order over three seats", room, PlayerOrder::Identity(3), 0},
        {"a used seat nobody holds", emptySeat, order, 0},
        {"a map of another size", wrongMap, order, 0},
        {"a title that does not exist", peerTitle, order, 0},
        {"a byte past the end", room, order, 1},
        {"a word short", room, order, -4},
    };
    for (const auto& test : refused)
    {
        SCOPED_TRACE(test.name);
        ByteVector damaged;
        // Each refused start is written with seed 7; Read must fail without touching the seed,
        // left at 5, or the target room.
        MatchStartBytes::Write(test.room, test.order, 7, 0, damaged);
        ByteVector sized = Prefix(damaged, damaged.Size() - (test.trailing < 0 ? 4 : 0));
        for (int i = 0; i < test.trailing; ++i)
            sized.PushBack(0);
        ByteReader damagedReader(sized);
        RoomSettings target = room;
        uint32_t targetSeed = 5;
        EXPECT_FALSE(MatchStartBytes::Read(damagedReader, target, readOrder, targetSeed, word));
        EXPECT_EQ(targetSeed, 5u);
        EXPECT_EQ(FullForm(target), FullForm(room));
    }
}
