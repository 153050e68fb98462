// The room messages' wire bytes: golden bodies for each shape of field, the
// round trip of every class, and bodies that end early.

#include <gtest/gtest.h>

#include "game/network/messages/AckMessage.h"
#include "game/network/messages/HeldSequenceMessage.h"
#include "game/network/messages/JoinRequestMessage.h"
#include "game/network/messages/MatchMessage.h"
#include "game/network/messages/MemberDataMessage.h"
#include "game/network/messages/MemberDataResultMessage.h"
#include "game/network/messages/MemberJoinedMessage.h"
#include "game/network/messages/MemberLeftMessage.h"
#include "game/network/messages/MessageFields.h"
#include "game/network/messages/NewHostMessage.h"
#include "game/network/messages/RoomFailedMessage.h"
#include "game/network/messages/RoomSettingsMessage.h"
#include "game/network/messages/RoomStateMessage.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// The registry's index width for the fourteen classes.
constexpr uint32_t kIndexBits = 4;

// Pushes each value in order, so the ByteVector holds the same bytes as the list.
ByteVector Bytes(std::vector<uint8_t> values)
{
    ByteVector bytes;
    for (uint8_t value : values)
        bytes.PushBack(value);
    return bytes;
}

// Writes the registry index in its four bits ahead of the message, as a received body starts. Bits
// fill each byte from its lowest bit: index 6 takes the low four bits and the data result's true
// flag takes bit 4, giving 0x16 in five bits.
std::vector<uint8_t> Body(uint32_t index, const NetworkMessage& message, uint32_t* bitCount = nullptr)
{
    BitStream stream;
    stream.WriteBits(index, kIndexBits);
    message.Write(stream);
    if (bitCount != nullptr)
        *bitCount = stream.GetLength();
    // The byte count includes a partly filled last byte, so 44 bits give six bytes.
    return std::vector<uint8_t>(stream.GetData().Data(), stream.GetData().Data() + stream.GetByteCount());
}

// A stream positioned after the index of a body.
BitStream Reader(const std::vector<uint8_t>& body, uint32_t bitCount)
{
    // A bit count smaller than the body's makes the stream end early, which the truncation test
    // uses to cut bodies at every bit.
    BitStream stream(body.data(), bitCount);
    stream.ReadBits(kIndexBits);
    return stream;
}

// Every member gets the same name; the round trip expects it back empty.
SharedPtr<SessionMemberData> Member(uint64_t id, std::vector<uint8_t> data)
{
    return MakeShared<SessionMemberData>(id, WString(u"Someone"), Bytes(data));
}

RoomStateMessage::MemberList Members(std::vector<SharedPtr<SessionMemberData>> members)
{
    RoomStateMessage::MemberList list;
    for (const auto& member : members)
        list.PushBack(member);
    return list;
}

// A body builder that takes the index and reports the bits written, the bit count expected, and
// the bytes expected.
struct GoldenCase
{
    const char* name;
    uint32_t index;
    std::function<std::vector<uint8_t>(uint32_t, uint32_t*)> body;
    uint32_t bits;
    std::vector<uint8_t> bytes;
};

// Arguments are captured by value, so each call builds a fresh message after the case list's
// temporaries are gone.
template <class T, class... Args> std::function<std::vector<uint8_t>(uint32_t, uint32_t*)> Make(Args... args)
{
    return [=](uint32_t index, uint32_t* bits) { return Body(index, T(args...), bits); };
}
} // namespace

TEST(NetworkMessages, BodiesMatchTheirGoldenBytes)
{
    // Ids at or above 2^32 show that the field keeps its upper half. For member left, id 2^32 + 1
    // puts bit 0 at stream bit 4, making 0x14 with index 4. It puts bit 32 at stream bit 36, which
    // is 0x10 in byte 4, in 68 bits.
    const uint64_t high = uint64_t{1} << 32;
    const GoldenCase cases[] = {
        {"ack", 13, Make<AckMessage>(), 4, {0x0D}},
        {"data result", 6, Make<MemberDataResultMessage>(true), 5, {0x16}},
        {"member left", 4, Make<MemberLeftMessage>(high + 1), 68, {0x14, 0, 0, 0, 0x10, 0, 0, 0, 0}},
        {"room settings", 7, Make<RoomSettingsMessage>(Bytes({1, 2, 3})), 44, {0x37, 0, 0x10, 0x20, 0x30, 0}},
        {"join request",
         0,
         Make<JoinRequestMessage>(high + 2, WString(u"Ab"), Bytes({7})),
         140,
         {0x20, 0, 0, 0, 0x10, 0, 0, 0, 0x20, 0, 0x10, 0x04, 0x20, 0x06, 0x10, 0, 0x70, 0}},
        {"member data",
         5,
         Make<MemberDataMessage>(high + 1, ByteVector(), true),
         85,
         {0x15, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0x10}},
        {"match message",
         10,
         Make<MatchMessage>(1u, high + 3, 0u, Bytes({0xAA})),
         156,
         {0x1A, 0, 0, 0, 0x30, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0xA0, 0x0A}},
        {"room state",
         1,
         [&](uint32_t index, uint32_t* bits)
         { return Body(index, RoomStateMessage(Bytes({1}), Members({Member(high + 5, {2})})), bits); },
         119,
         {0x11, 0, 0x10, 0x90, 0x02, 0, 0, 0x80, 0, 0, 0, 0x80, 0, 0, 0x01}},
        {"wide unit above 0xFF",
         3,
         Make<MemberJoinedMessage>(uint64_t{0}, WString(u"\u03A9"), ByteVector()),
         4 + 64 + 16 + 16 + 16,
         {0x03, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x90, 0x3A, 0, 0, 0}},
        {"held sequence",
         14,
         Make<HeldSequenceMessage>(high + 1, 3u),
         100,
         {0x1E, 0, 0, 0, 0x10, 0, 0, 0, 0x30, 0, 0, 0, 0}},
        {"room failed", 15, Make<RoomFailedMessage>(), 4, {0x0F}},
        {"empty room state",
         1,
         Make<RoomStateMessage>(ByteVector(), RoomStateMessage::MemberList()),
         23,
         {1, 0, 0}},
    };
    // Each expectation carries the case's name, so a failing case can be told apart.
    for (const GoldenCase& test : cases)
    {
        uint32_t bits = 0;
        EXPECT_EQ(test.body(test.index, &bits), test.bytes) << test.name;
        EXPECT_EQ(bits, test.bits) << test.name;
    }
}

TEST(NetworkMessages, ReadingGivesBackWhatWasWrittenAndConsumesExactlyItsBits)
{
    // One unit fits in a byte and one does not, so both kinds of UTF-16 unit must survive.
    const WString name(u"N\u00e9o\u03A9");
    const ByteVector data = Bytes({9, 8, 7, 6});

    uint32_t bits = 0;
    std::vector<uint8_t> body = Body(0, JoinRequestMessage(0x1122334455667788u, name, data), &bits);
    BitStream stream = Reader(body, bits);
    const JoinRequestMessage join(stream);
    EXPECT_FALSE(stream.HasFailed());
    // The position must equal the bit count: reading took every bit written and none beyond.
    EXPECT_EQ(stream.GetPosition(), bits);
    EXPECT_EQ(join.GetMemberId(), 0x1122334455667788u);
    EXPECT_TRUE(join.GetName() == name);
    EXPECT_EQ(std::vector<uint8_t>(join.GetMemberData().begin(), join.GetMemberData().end()),
              std::vector<uint8_t>(data.begin(), data.end()));

    // A peer's name longer than a persona name is cut, never a pair split.
    for (const size_t pairAt : {size_t{70}, size_t{62}, size_t{63}})
    {
        // 80 units, more than the 64 kept, with a surrogate pair placed at pairAt.
        std::u16string longName(80, u'x');
        longName[pairAt] = 0xD83D;
        longName[pairAt + 1] = 0xDE00;
        body = Body(0, JoinRequestMessage(1, WString(longName.c_str()), data), &bits);
        stream = Reader(body, bits);
        const JoinRequestMessage cut(stream);
        EXPECT_EQ(stream.GetPosition(), bits);
        // At 70 the pair lies past the cut and 64 units remain. At 62 it fills units 62 and 63 and
        // stays whole. At 63 it would straddle the cut, so the high unit is dropped too, leaving
        // 63.
        EXPECT_EQ(cut.GetName().Size(), pairAt == 63 ? 63u : 64u) << pairAt;
    }

    // A sequence near the top of 32 bits, so it must keep every bit.
    body = Body(10, MatchMessage(0xFFFFFFFEu, 77, 3, data), &bits);
    stream = Reader(body, bits);
    const MatchMessage match(stream);
    EXPECT_EQ(stream.GetPosition(), bits);
    EXPECT_EQ(match.GetSequence(), 0xFFFFFFFEu);
    EXPECT_EQ(match.GetSenderId(), 77u);
    EXPECT_EQ(match.GetKind(), 3u);
    EXPECT_EQ(match.GetPayload().Size(), 4u);

    // Members with one, zero and two data bytes, so list lengths of every size sit next to each
    // other in one body.
    body =
        Body(1, RoomStateMessage(data, Members({Member(5, {1}), Member(6, {}), Member(7, {2, 3})})), &bits);
    stream = Reader(body, bits);
    const RoomStateMessage state(stream);
    EXPECT_EQ(stream.GetPosition(), bits);
    ASSERT_EQ(state.GetMembers().Size(), 3u);
    EXPECT_EQ(state.GetMembers()[2]->GetMemberId(), 7u);
    EXPECT_EQ(state.GetMembers()[2]->GetData().Size(), 2u);
    EXPECT_EQ(state.GetMembers()[0]->GetName().Size(), 0u) << "names do not travel";

    body = Body(5, MemberDataMessage(9, data, false), &bits);
    stream = Reader(body, bits);
    const MemberDataMessage memberData(stream);
    EXPECT_EQ(stream.GetPosition(), bits);
    EXPECT_EQ(memberData.GetMemberId(), 9u);
    EXPECT_FALSE(memberData.GetWantsResult());

    // A member id above 32 bits and the largest sequence, each read back in full.
    body = Body(14, HeldSequenceMessage(0xABCDEF0123u, 0xFFFFFFFFu), &bits);
    stream = Reader(body, bits);
    const HeldSequenceMessage held(stream);
    EXPECT_EQ(held.GetMemberId(), 0xABCDEF0123u);
    EXPECT_EQ(held.GetSequence(), 0xFFFFFFFFu);
    EXPECT_EQ(stream.GetPosition(), bits);
    // New host is only read back here, not checked against golden bytes.
    body = Body(12, NewHostMessage(0xABCDEF0123u), &bits);
    stream = Reader(body, bits);
    EXPECT_EQ(NewHostMessage(stream).GetMemberId(), 0xABCDEF0123u);
}

TEST(NetworkMessages, BodiesThatEndEarlyFailWithoutReadingPastTheEnd)
{
    uint32_t bits = 0;
    const std::vector<uint8_t> body =
        Body(0, JoinRequestMessage(1, WString(u"Name"), Bytes({1, 2, 3, 4, 5})), &bits);
    // Every cut short of the whole body fails the stream and allocates nothing large.
    for (uint32_t cut = kIndexBits; cut < bits; ++cut)
    {
        BitStream stream = Reader(body, cut);
        const JoinRequestMessage join(stream);
        EXPECT_TRUE(stream.HasFailed()) << cut;
    }

    // A count that claims more than the body holds.
    BitStream lying;
    // A 16-bit count of 0xFFFF followed by only one byte.
    lying.WriteBits(0xFFFF, 16);
    lying.WriteBits(0xAB, 8);
    // The reader sees exactly the 24 bits written.
    BitStream reader(lying.GetData().Data(), lying.GetLength());
    // The count is not trusted: the field comes back empty and the stream is marked failed.
    EXPECT_EQ(ReadByteField(reader).Size(), 0u);
    EXPECT_TRUE(reader.HasFailed());
}
