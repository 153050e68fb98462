/*
 * Exercises the room records' byte forms and seat rules. RoomSettings, RoomSlot, RoomMember,
 * RatingRecordSet, PlayerOrder and wide text are each written into a ByteVector and read back
 * through a ByteReader. This happens in every form the code offers: room forms lobby, full, copy
 * and header, and member forms full, lobby and join. The checks cover exact sizes, round trips,
 * the refusal of damaged or truncated input as a whole, character and seat queries, publishing
 * through a recording RoomDataPublisher, and how a rating is shown. SampleRoom and ExpectSameRoom
 * are the shared source and comparison for the round-trip tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomDataPublisher.h"
#include "game/match/turns/RoomHelpers.h"
#include "game/match/turns/RoomSettings.h"
#include "game/match/turns/WideTextForm.h"

namespace
{
// Fills only id, name and character, so title, ready and ratings keep the RoomMember defaults that
// the size tests rely on.
RoomMember Member(uint64_t id, const char16_t* name, int32_t character)
{
    RoomMember member;
    member.userId = id;
    member.name = WString(name);
    member.character = character;
    return member;
}

// Slot 0 a local person with ratings, slot 1 an expert computer, slot 2 an
// open online seat, slot 3 closed.
RoomSettings SampleRoom()
{
    RoomSettings room;
    room.gameType = 1;
    room.mapId = 14;
    room.queued = true;
    room.turnTimeLimit = 2;
    RoomMember ann = Member(0x1122334455667788ull, u"Ann", 2);
    ann.title = 7;
    ann.ready = true;
    ann.hasRatings = true;
    // One rating record is stored under key 1, so the full and copy forms have ratings to carry
    // while the lobby form must drop them.
    ann.ratings.Set(1, RatingRecord(1234, 91, 70000));
    // Slot 3 is never touched and keeps its default type with no member, which is the closed seat
    // of the sample.
    room.slots[0].type = kSlotLocal;
    room.slots[0].SetMember(ann);
    room.slots[1].type = kSlotComputerExpert;
    room.slots[1].SetMember(Member(0, u"Cpu", 4));
    room.slots[2].type = kSlotOpenOnline;
    return room;
}

// With ratings false, the read room must report no ratings even where the source had them. For
// example, Ann's hasRatings true is expected to read back false from the lobby form.
void ExpectSameRoom(const RoomSettings& a, const RoomSettings& b, bool ratings)
{
    EXPECT_EQ(a.gameType, b.gameType);
    EXPECT_EQ(a.mapId, b.mapId);
    EXPECT_EQ(a.queued, b.queued);
    EXPECT_EQ(a.turnTimeLimit, b.turnTimeLimit);
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
    {
        const RoomSlot& x = a.slots[i];
        const RoomSlot& y = b.slots[i];
        EXPECT_EQ(x.index, y.index);
        EXPECT_EQ(x.type, y.type);
        // ASSERT returns from the whole helper on an occupancy mismatch, so later slots go
        // unchecked rather than comparing member fields of a slot that is empty on one side.
        ASSERT_EQ(x.occupied, y.occupied);
        EXPECT_EQ(x.member.userId, y.member.userId);
        EXPECT_TRUE(x.member.name == y.member.name);
        EXPECT_EQ(x.member.character, y.member.character);
        EXPECT_EQ(x.member.title, y.member.title);
        EXPECT_EQ(x.member.ready, y.member.ready);
        EXPECT_EQ(ratings && x.member.hasRatings, y.member.hasRatings);
        if (ratings)
        {
            EXPECT_TRUE(x.member.ratings == y.member.ratings);
        }
    }
}

// Copies the bytes into a std::vector so that EXPECT_EQ can compare and print the whole contents
// at once.
std::vector<uint8_t> Bytes(const ByteVector& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(RoomFormsTest, SizesOfTheForms)
{
    ByteVector room;
    // The default room's copy form is 16 bytes: four zero header bytes, then three bytes per slot,
    // each starting with the slot's position 0 to 3 and followed by two zeros for an empty slot.
    RoomSettings().Write(room, kRoomFormCopy);
    EXPECT_EQ(Bytes(room), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0}));

    ByteVector bare;
    // A member without ratings takes 18 bytes in the full form, with an empty name.
    RoomMember().Write(bare, kFormFull);
    EXPECT_EQ(18u, bare.Size());

    RoomMember rated;
    rated.hasRatings = true;
    struct
    {
        uint32_t mode;
        size_t size;
        uint8_t flag;
    } const cases[] = {{kFormFull, 18 + 21, 1}, {kFormLobby, 18, 0}, {kFormJoin, 4 + 21, 1}};
    for (const auto& c : cases)
    {
        ByteVector bytes;
        rated.Write(bytes, c.mode);
        EXPECT_EQ(c.size, bytes.Size()) << c.mode;
        EXPECT_EQ(c.flag, bytes[c.mode == kFormJoin ? 0 : 14]) << c.mode;
    }

    ByteVector full;
    ByteVector join;
    SampleRoom().slots[0].Write(full, kFormFull);
    SampleRoom().slots[0].Write(join, kFormJoin);
    // The join form of Ann's slot is 21 bytes (1 + 8 + 4 + 8) shorter than its full form.
    EXPECT_EQ(full.Size() - (1 + 8 + 4 + 8), join.Size());
}

TEST(RoomFormsTest, RoomsRoundTripInEveryForm)
{
    const RoomSettings source = SampleRoom();
    // Each form must be read back by exactly the bytes it wrote, with IsAtEnd true. Only the lobby
    // form loses the ratings.
    for (uint32_t form : {kRoomFormLobby, kRoomFormFull, kRoomFormCopy})
    {
        ByteVector bytes;
        source.Write(bytes, form);
        ByteReader reader(bytes);
        RoomSettings read;
        ASSERT_TRUE(read.ReadFromBytes(reader, form)) << form;
        EXPECT_TRUE(reader.IsAtEnd());
        ExpectSameRoom(source, read, form != kRoomFormLobby);
    }

    // The header form changes the four header fields and nothing else.
    ByteVector header;
    RoomSettings other;
    other.mapId = 30;
    // The header form of a default room is 4 bytes; reading it resets mapId, gameType and queued
    // on a copy of the sample.
    other.Write(header, kRoomFormHeader);
    EXPECT_EQ(4u, header.Size());
    RoomSettings target = source;
    ByteReader reader(header);
    ASSERT_TRUE(target.ReadFromBytes(reader, kRoomFormHeader));
    // Traced: mapId goes from 14 to 30, gameType from 1 to 0 and queued from true to false, while
    // each slot's occupancy stays as the sample had it.
    EXPECT_EQ(30, target.mapId);
    EXPECT_EQ(0, target.gameType);
    EXPECT_FALSE(target.queued);
    for (uint32_t i = 0; i < RoomSettings::kSlotCount; ++i)
        EXPECT_EQ(source.slots[i].occupied, target.slots[i].occupied);

    ByteVector text;
    // The three-letter text takes a 4-byte lead plus 4 * 2 bytes and reads back unchanged.
    AppendWideText(text, WString(u"\u00e9t\u00e9"));
    ByteReader textReader(text);
    WString name;
    ASSERT_TRUE(ReadWideText(textReader, name));
    EXPECT_TRUE(name == u"\u00e9t\u00e9");
    EXPECT_EQ(4u + 4 * 2, text.Size());
}

// Every reader fails whole on damaged data: the record keeps its values and
// the cursor does not move.
TEST(RoomFormsTest, DamagedFormsAreRefusedWhole)
{
    ByteVector bytes;
    SampleRoom().Write(bytes, kRoomFormFull);
    // Every truncated prefix of the full form, from 0 bytes up to one short of the end, must fail.
    // The room keeps mapId 99 and an empty slot 0, and the reader stays at position 0.
    for (size_t size = 0; size < bytes.Size(); ++size)
    {
        ByteReader reader(bytes.Data(), size);
        RoomSettings room;
        room.mapId = 99;
        EXPECT_FALSE(room.ReadFromBytes(reader, kRoomFormFull)) << size;
        EXPECT_EQ(99, room.mapId);
        EXPECT_FALSE(room.slots[0].occupied);
        EXPECT_EQ(0u, reader.Position());
    }

    // Offsets into the sample room's full form: slot 0's type and its
    // member's character; the last slot's index byte.
    const size_t slot0 = 4;
    // The slot header takes 3 bytes (index, type, has-member), then the member: an 8-byte id, the
    // 4 + 4 * 2 byte name "Ann", the ratings flag byte, the 21 rating bytes, then one more byte
    // before the character.
    const size_t character0 = slot0 + 3 + 8 + 4 + 4 * 2 + 1 + 21 + 1;
    struct
    {
        size_t offset;
        uint8_t value;
        bool accepted;
    } const cases[] = {
        {slot0 + 1, 6, true},   {slot0 + 1, 7, false}, {character0, 4, true},
        {character0, 5, false}, {slot0 + 2, 2, false}, // has-member byte
    };
    // Type 6 and character 4 are accepted, while type 7, character 5 and a has-member byte of 2
    // make the whole read fail.
    for (const auto& c : cases)
    {
        ByteVector damaged = bytes;
        damaged[c.offset] = c.value;
        ByteReader reader(damaged);
        RoomSettings room;
        EXPECT_EQ(c.accepted, room.ReadFromBytes(reader, kRoomFormFull)) << c.offset << " " << int(c.value);
    }

    // A slot carries its position whatever its index byte says.
    ByteVector wrongIndex = bytes;
    // An index byte of 200 still reads back as index 0, taken from the slot's position rather than
    // from the byte.
    wrongIndex[slot0] = 200;
    ByteReader indexReader(wrongIndex);
    RoomSettings placed;
    ASSERT_TRUE(placed.ReadFromBytes(indexReader, kRoomFormFull));
    EXPECT_EQ(0, placed.slots[0].index);

    ByteVector ratings;
    RatingRecordSet set;
    // A set holding one record under key 2 still writes 21 bytes. With 20 bytes the read fails and
    // the set stays equal to a default one.
    set.Set(2, RatingRecord(1500, 100, 3));
    set.Write(ratings);
    ASSERT_EQ(21u, ratings.Size());
    RatingRecordSet read;
    ByteReader shortReader(ratings.Data(), 20);
    EXPECT_FALSE(read.Read(shortReader));
    EXPECT_TRUE(read == RatingRecordSet());
    ByteReader wholeReader(ratings);
    ASSERT_TRUE(read.Read(wholeReader));
    EXPECT_TRUE(read == set);

    ByteVector text;
    // A length word of 5 followed by only one more 4-byte word is too short for five characters,
    // so the read fails and name keeps "kept".
    text.AppendU32(5);
    text.AppendU32(0x00620061);
    ByteReader textReader(text);
    WString name(u"kept");
    EXPECT_FALSE(ReadWideText(textReader, name));
    EXPECT_TRUE(name == u"kept");
}

TEST(RoomFormsTest, CharactersAndSeats)
{
    RoomSettings room;
    Vector<int32_t> free;
    // An empty room reports 5 free characters.
    room.GetFreeCharacters(free);
    EXPECT_EQ(5u, free.Size());

    // Slots 0 and 2 both ask for character 0, while slot 1's character 3 is unique.
    const int32_t characters[] = {0, 3, 0};
    for (uint32_t i = 0; i < 3; ++i)
    {
        room.slots[i].type = i == 1 ? kSlotComputerBeginner : kSlotLocal;
        room.slots[i].SetMember(Member(100 + i, u"m", characters[i]));
    }
    room.GetFreeCharacters(free);
    ASSERT_EQ(4u, free.Size());
    EXPECT_EQ(1, free[1]);
    EXPECT_EQ(4, free[3]);

    // Traced: neither duplicate keeps 0. Slot 0 gets 1, slot 2 gets 2, and slot 1 keeps 3.
    room.AssignFreeCharacters();
    EXPECT_EQ(1, room.slots[0].member.character);
    EXPECT_EQ(3, room.slots[1].member.character);
    EXPECT_EQ(2, room.slots[2].member.character);

    // With slot 3 made a private online seat there are 4 used slots, 1 of them online, and slot 3
    // is the only empty online seat.
    room.slots[3].type = kSlotPrivateOnline;
    EXPECT_EQ(4u, room.CountUsedSlots());
    EXPECT_EQ(1u, room.CountOnlineSlots());
    EXPECT_TRUE(HasEmptySlotOfKind(room, kEmptyPrivateSlot));
    EXPECT_FALSE(HasEmptySlotOfKind(room, kEmptyOpenSlot));
    EXPECT_EQ(3u, FindEmptySlotOfKind(room, kEmptyOnlineSlot));
    EXPECT_TRUE(room.HasMember(102));
    EXPECT_EQ(2u, room.FindMemberSlot(102));
    EXPECT_FALSE(room.HasMember(7));

    // The slot contents trade places but index follows the position: slot 0 now has the beginner
    // computer type and still has index 0.
    room.SwapSlots(0, 1);
    EXPECT_EQ(kSlotComputerBeginner, room.slots[0].type);
    EXPECT_EQ(0, room.slots[0].index);
    EXPECT_EQ(1, room.slots[1].index);
}

TEST(RoomFormsTest, PlayerOrders)
{
    const PlayerOrder identity = PlayerOrder::Identity(4);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(i, identity.Get(i));

    // The written form is a 4-byte count followed by one 4-byte word per entry: 20 bytes for four
    // players.
    const PlayerOrder shuffled = PlayerOrder::Shuffled(4);
    ByteVector bytes;
    shuffled.Write(bytes);
    EXPECT_EQ(4u + 4 * 4, bytes.Size());
    ByteReader reader(bytes);
    PlayerOrder read;
    ASSERT_TRUE(read.Read(reader));
    EXPECT_EQ(4u, read.count);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(shuffled.Get(i), read.Get(i));

    // Each is refused: a count of 5, a repeated 0, an entry of 2 in a two-player order, and a
    // count of 3 with only two entries. The refused order keeps its earlier count of 2.
    const std::vector<std::vector<uint32_t>> refused = {{5, 0, 1, 2, 3, 4}, {2, 0, 0}, {2, 0, 2}, {3, 0, 1}};
    for (const auto& words : refused)
    {
        ByteVector damaged;
        for (uint32_t word : words)
            damaged.AppendU32(word);
        ByteReader damagedReader(damaged);
        PlayerOrder order = PlayerOrder::Identity(2);
        EXPECT_FALSE(order.Read(damagedReader)) << words.size();
        EXPECT_EQ(2u, order.count);
    }
}

// Records only the sizes of published blobs and the last userId stored, which is enough for the
// size comparisons below.
class RecordingPublisher final : public RoomDataPublisher
{
public:
    void SetRoomData(const RoomSettings&, const ByteVector& room) override { rooms.push_back(room.Size()); }
    void SendMemberData(const ByteVector& blob, bool) override { sent.push_back(blob.Size()); }
    void SetMemberData(uint64_t userId, const ByteVector& blob) override
    {
        stored.push_back(blob.Size());
        storedFor = userId;
    }

    std::vector<size_t> rooms;
    std::vector<size_t> sent;
    std::vector<size_t> stored;
    uint64_t storedFor = 0;
};

TEST(RoomFormsTest, OnlyRoomsWithOnlineSeatsPublish)
{
    RoomSettings local;
    // MakeLocalRoomSlot gives a local slot whose member is not yet ready.
    local.slots[0] = MakeLocalRoomSlot(0, 2, WString(u"Ann"), 5);
    local.slots[1].type = kSlotComputerSkilled;
    EXPECT_EQ(kSlotLocal, local.slots[0].type);
    EXPECT_FALSE(local.slots[0].member.ready);

    RecordingPublisher publisher;
    // A room with only local and computer seats publishes nothing through any of the three calls.
    PublishRoomSettings(local, publisher);
    PublishRoomSlot(true, local, publisher, 0, false);
    PublishLocalMembers(local, 42, publisher);
    EXPECT_TRUE(publisher.rooms.empty() && publisher.sent.empty() && publisher.stored.empty());

    RoomSettings online = local;
    online.slots[2].type = kSlotOpenOnline;
    // Once slot 2 is an open online seat, the room data sent is exactly the lobby form and slot
    // 1's message is 4 bytes.
    PublishRoomSettings(online, publisher);
    PublishRoomSlot(false, online, publisher, 1, false);
    PublishLocalMembers(online, 42, publisher);
    ByteVector lobby;
    online.Write(lobby, kRoomFormLobby);
    EXPECT_EQ(std::vector<size_t>{lobby.Size()}, publisher.rooms);
    EXPECT_EQ(std::vector<size_t>{1 + 3}, publisher.sent);
    // PublishLocalMembers writes user id 42 into the local slot's member and stores the slot list
    // form under that id.
    EXPECT_EQ(42u, online.slots[0].member.userId);
    EXPECT_EQ(42u, publisher.storedFor);
    ByteVector list;
    WriteRoomSlotList(online, list);
    EXPECT_EQ(4, list[0]);
    EXPECT_EQ(std::vector<size_t>{list.Size()}, publisher.stored);
}

TEST(RoomFormsTest, ShownRatings)
{
    const struct
    {
        RatingRecord record;
        uint16_t shown;
    } cases[] = {{RatingRecord(), 800}, {RatingRecord(1500, 100, 4), 1500}, {RatingRecord(1001, 85, 2), 851}};
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, c.record.GetShownRating()) << c.record.GetRating();
}
} // namespace
