/*
 * Checks the byte format of player command messages and how a peer's receiver parses, vets and
 * queues them. PeerMatch builds one machine's view of a match, and its Receive passes raw bytes
 * through ReceiveMatchMessage into recording sequencers; each test inspects their added list. The
 * fixture's SetUp registers event properties before any archive is written or read. Messages come
 * from MessageOf, or are built byte by byte with BareMessage. The tests then cut, lengthen or
 * patch them at known offsets to check each refusal result and to confirm that nothing refused
 * reaches the queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fakes/FakeGameContext.h"
#include "fakes/RecordingMatchMessageSender.h"
#include "fakes/RecordingPlayerSequencers.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/CancelActionsEvent.h"
#include "game/match/events/DebugMenuNextEvent.h"
#include "game/match/events/DebugMenuPreviousEvent.h"
#include "game/match/events/DeselectCannonEvent.h"
#include "game/match/events/DeselectUnitsEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/EventFactory.h"
#include "game/match/events/EventMessage.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/PropertyArchive.h"
#include "game/match/events/RangeInfoEvent.h"
#include "game/match/events/SelectCannonEvent.h"
#include "game/match/events/SelectFireTargetEvent.h"
#include "game/match/events/SelectMoveTargetEvent.h"
#include "game/match/events/SelectTargetEvent.h"
#include "game/match/events/SelectUnitsEvent.h"
#include "game/match/events/ShellBuildCountEvent.h"
#include "game/match/events/SoldierBuildCountEvent.h"
#include "game/match/events/SoldierCountEvent.h"
#include "game/match/events/StartTurnEvent.h"
#include "game/match/events/TileFocusEvent.h"
#include "game/match/events/TurnNoticeEvent.h"
#include "game/match/play/MatchMessageReceiver.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Network ids of the three machines. The computer seat gets id 0 in the default list.
constexpr uint64_t kLocalId = 100;
constexpr uint64_t kPeerId = 200;      // plays seat 1
constexpr uint64_t kOtherPeerId = 300; // plays seat 2

// Serialises only the property archive, with no message header, so that a sent event and a
// received event can be compared byte for byte.
Bytes ArchiveOf(const GameEvent& event)
{
    ByteVector bytes;
    EXPECT_EQ(WriteResult::Ok, WriteProperties(event, bytes));
    return Bytes(bytes.begin(), bytes.end());
}

// A failed EXPECT records the failure, but the bytes are still returned so the test goes on.
Bytes MessageOf(uint32_t playerIndex, const GameEvent& event)
{
    ByteVector bytes;
    EXPECT_EQ(MatchMessageResult::Queued, WriteEventMessage(playerIndex, event, bytes));
    return Bytes(bytes.begin(), bytes.end());
}

// Little-endian: the low byte goes first, so 31 becomes 1f 00 00 00, as in the expected tables
// below.
void AppendU32(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendU64(Bytes& bytes, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A message of any type id and player carrying an archive of "event_type"
// alone, as an end turn's.
Bytes BareMessage(int32_t type, uint32_t playerIndex)
{
    // The bytes are the type, the player index, an entry count of 1, one entry holding the string
    // id of "event_type" with the type as its value, and a zero word. That makes 4 + 4 + 4 + 8 + 4
    // + 4 = 28 bytes, the size of an end turn message.
    Bytes bytes;
    AppendU32(bytes, static_cast<uint32_t>(type));
    AppendU32(bytes, playerIndex);
    AppendU32(bytes, 1);
    AppendU64(bytes, MakeStringId("event_type").GetValue());
    AppendU32(bytes, static_cast<uint32_t>(type));
    AppendU32(bytes, 0);
    return bytes;
}

// One peer's view of an online match of four seats on a 9 x 5 board: the local
// person (seat 0), the person at peer 200 (seat 1), the person at peer 300
// (seat 2) and a computer player (seat 3).
class PeerMatch
{
public:
    // Kinds and ids are read in parallel by seat, so ids must have at least as many entries as
    // kinds. Each seat's player index, faction and room slot equal its seat number, and only the
    // local kind is passed true for the flag after the kind.
    explicit PeerMatch(std::initializer_list<PlayerKind> kinds = {kPlayerLocal, kPlayerRemote, kPlayerRemote,
                                                                  kPlayerComputer},
                       std::initializer_list<uint64_t> ids = {kLocalId, kPeerId, kOtherPeerId, 0})
        : match(&context, static_cast<uint32_t>(kinds.size()), audio, progress)
    {
        context.gameMode = 1;
        context.match = &match;
        uint32_t seat = 0;
        for (PlayerKind kind : kinds)
        {
            Player* player = match.AddPlayer(seat, WString(), static_cast<int32_t>(seat), kind,
                                             kind == kPlayerLocal, false, static_cast<int32_t>(seat));
            player->SetNetworkId(ids.begin()[seat]);
            ++seat;
        }
        // A 9 x 5 board gives tiles 0 to 44, the range that the tile checks below rely on.
        match.SetMapGrid(MakeOwned<MapGrid>(9, 5, nullptr));
    }

    MatchMessageResult Receive(uint64_t sender, uint32_t kind, const Bytes& bytes)
    {
        // The reader points into the vector's storage for the length of the call.
        ByteReader reader(bytes.data(), bytes.size());
        return ReceiveMatchMessage(match, sequencers, sender, kind, reader);
    }

    Player& Seat(uint32_t index) { return *match.GetPlayer(index); }

    FakeGameContext context;
    NullMatchAudio audio;
    NullProgressReader progress;
    MatchFacade match;
    RecordingPlayerSequencers sequencers;
};

class EventMessageTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterEventProperties(); }

    PeerMatch m_peer;
};

TEST_F(EventMessageTest, FireShellMessageIsItsSixtyFourBytesAndIsQueuedForItsPlayer)
{
    // 64 bytes: a 12-byte header of type, player and an entry count of 4; four 12-byte entries,
    // each an 8-byte string id and a 4-byte value; and a final zero word.
    const Bytes expected = {
        0x1f, 0x00, 0x00, 0x00,                                                 // type 31
        0x01, 0x00, 0x00, 0x00,                                                 // player 1
        0x04, 0x00, 0x00, 0x00,                                                 //
        0xe0, 0x36, 0x8a, 0x76, 0x6e, 0x66, 0x70, 0x67, 0x1f, 0x00, 0x00, 0x00, // "event_type" 31
        0x7e, 0x85, 0xd6, 0x6c, 0x5a, 0x80, 0x53, 0x40, 0x01, 0x00, 0x00, 0x00, // "player_id" 1
        0x78, 0x6b, 0x3f, 0x61, 0x60, 0xd0, 0xc9, 0x3a, 0x11, 0x00, 0x00, 0x00, // "source_tile_id" 17
        0xfa, 0x37, 0x54, 0x9c, 0x84, 0xcd, 0xd3, 0x98, 0x28, 0x00, 0x00, 0x00, // "target_tile_id" 40
        0x00, 0x00, 0x00, 0x00,
    };
    ASSERT_EQ(64u, expected.size());
    EXPECT_EQ(expected, MessageOf(1, FireShellEvent(1, 17, 40)));

    // The same bytes arriving from peer 200, which plays seat 1, are queued for seat 1 with send
    // false, so a received command is not sent out again.
    EXPECT_EQ(MatchMessageResult::Queued, m_peer.Receive(kPeerId, kMatchMessageEvent, expected));
    ASSERT_EQ(1u, m_peer.sequencers.added.size());
    const auto& added = m_peer.sequencers.added[0];
    EXPECT_EQ(1u, added.playerIndex);
    EXPECT_FALSE(added.send); // never sent back
    ASSERT_EQ(kEventFireShell, added.event->GetEventType());
    const auto& fire = static_cast<const FireShellEvent&>(*added.event);
    EXPECT_EQ(1, fire.GetPlayerId());
    EXPECT_EQ(17, fire.GetSourceTileId());
    EXPECT_EQ(40, fire.GetTargetTileId());
}

TEST_F(EventMessageTest, EndTurnMessageIsItsTwentyEightBytes)
{
    // 28 bytes: the header with an entry count of 1, the single event_type entry and the closing
    // zero word. BareMessage must produce exactly the same bytes.
    const Bytes expected = {0x18, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                            0x00, 0x00, 0xe0, 0x36, 0x8a, 0x76, 0x6e, 0x66, 0x70, 0x67,
                            0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(expected, MessageOf(1, EndTurnEvent()));
    EXPECT_EQ(expected, BareMessage(kEventEndTurn, 1));

    // The factory builds it without reading past the player index.
    ByteReader reader(expected.data(), expected.size());
    // Skipping the 8 bytes of type and player leaves the reader at the count. Its position is
    // still 8 afterwards, which shows the factory read nothing.
    ASSERT_TRUE(reader.Skip(8));
    OwnerPtr<GameEvent> event = CreateEventFromMessage(kEventEndTurn, reader);
    ASSERT_TRUE(event);
    EXPECT_EQ(kEventEndTurn, event->GetEventType());
    EXPECT_EQ(8u, reader.Position());

    EXPECT_EQ(MatchMessageResult::Queued, m_peer.Receive(kPeerId, kMatchMessageEvent, expected));
    ASSERT_EQ(1u, m_peer.sequencers.added.size());
    EXPECT_EQ(kEventEndTurn, m_peer.sequencers.added[0].event->GetEventType());
}

// Every player command, for seat 1, with values that differ from the defaults
// and tiles on the 45-tile board.
std::vector<std::function<GameEvent*()>> Commands()
{
    // Each lambda allocates a new event, which the caller wraps in an OwnerPtr. Every player
    // argument given is 1, and the tiles 17 to 30 and 44 all lie on the 45-tile board, so each
    // event passes the receiver's seat and tile checks.
    return {
        [] { return new BuildBarrackEvent(1, 17); },
        [] { return new BuildCannonEvent(1, 18); },
        [] { return new BuildHarvesterEvent(1, 19); },
        [] { return new BuildShellEvent(20, 4); },
        [] { return new BuildSoldierEvent(1, 21, 8); },
        [] { return new BuildTaxiEvent(1); },
        [] { return new EndTurnEvent(); },
        [] { return new SelectCannonEvent(1, 22); },
        [] { return new SelectUnitsEvent(1, 23); },
        [] { return new DeselectCannonEvent(1); },
        [] { return new DeselectUnitsEvent(1, true); },
        [] { return new FireShellEvent(1, 24, 44); },
        [] { return new DebugMenuNextEvent(); },
        [] { return new DebugMenuPreviousEvent(); },
        [] { return new CancelActionsEvent(); },
        [] { return new ManualHarvestEvent(25); },
        [] { return new TileFocusEvent(1, 26, 5); },
        [] { return new MoveUnitsEvent(1, true); },
        [] { return new SelectFireTargetEvent(1, 27, true); },
        [] { return new SelectMoveTargetEvent(1, 28, true); },
        [] { return new SoldierCountEvent(1, 9, true, true); },
        [] { return new RangeInfoEvent(1, 29, 3); },
        [] { return new SelectTargetEvent(1, 30, true); },
        [] { return new SoldierBuildCountEvent(1, 7, true, true); },
        [] { return new ShellBuildCountEvent(1, 6, true, false); },
    };
}

TEST_F(EventMessageTest, EveryPlayerCommandTravelsThroughAMessageAndBack)
{
    RecordingMatchMessageSender sender;
    const auto commands = Commands();
    // Pins the list length, so a command added to Commands must also raise this number.
    ASSERT_EQ(25u, commands.size());
    for (const auto& make : commands)
    {
        const OwnerPtr<GameEvent> original(make());
        SCOPED_TRACE(original->GetEventType());
        EXPECT_TRUE(IsPlayerCommandType(original->GetEventType()));

        // Each command is sent as seat 1 and received from peer 200, which plays seat 1, so each
        // must be queued. Comparing the two archives byte for byte shows that no property was lost
        // or changed on the way.
        ASSERT_EQ(MatchMessageResult::Queued, SendEventMessage(sender, 1, *original));
        ASSERT_FALSE(sender.sent.empty());
        EXPECT_EQ(static_cast<uint32_t>(kMatchMessageEvent), sender.sent.back().kind);

        const size_t before = m_peer.sequencers.added.size();
        ASSERT_EQ(MatchMessageResult::Queued,
                  m_peer.Receive(kPeerId, sender.sent.back().kind, sender.sent.back().bytes));
        ASSERT_EQ(before + 1, m_peer.sequencers.added.size());
        const auto& added = m_peer.sequencers.added.back();
        EXPECT_EQ(1u, added.playerIndex);
        EXPECT_FALSE(added.send);
        EXPECT_EQ(original->GetEventType(), added.event->GetEventType());
        EXPECT_EQ(ArchiveOf(*original), ArchiveOf(*added.event));
    }
}

TEST_F(EventMessageTest, MatchEventsReservedAndUnknownTypesNeitherTravelNorAreQueued)
{
    // Match events are refused at the sender.
    RecordingMatchMessageSender sender;
    // Match events are rejected before anything is written, so the recording sender stays empty.
    EXPECT_EQ(MatchMessageResult::NotPlayerCommand, SendEventMessage(sender, 1, StartTurnEvent()));
    EXPECT_EQ(MatchMessageResult::NotPlayerCommand, SendEventMessage(sender, 1, TurnNoticeEvent(1)));
    EXPECT_TRUE(sender.sent.empty());

    // And dropped at the receiver, whatever archive they carry.
    for (int32_t type : {0,  1,  2,  4,    5,        12, 21, 23, 27, 28, 34, 44, 56, 59, // match events
                         3,  36, 38, 42,   43,       45, 46, 47, 57,                     // reserved
                         -1, 63, 64, 1000, INT32_MIN})                                   // unknown
    {
        // Each type is refused in three ways: it is not a command type, no event is built from an
        // empty reader, and even a message from the right seat with an end-turn-shaped archive
        // comes back NotPlayerCommand.
        SCOPED_TRACE(type);
        EXPECT_FALSE(IsPlayerCommandType(type));
        Bytes bytes;
        ByteReader empty(bytes.data(), 0);
        EXPECT_FALSE(CreateEventFromMessage(type, empty));
        EXPECT_EQ(MatchMessageResult::NotPlayerCommand,
                  m_peer.Receive(kPeerId, kMatchMessageEvent, BareMessage(type, 1)));
    }
    EXPECT_TRUE(m_peer.sequencers.added.empty());
}

TEST_F(EventMessageTest, MalformedMessagesFailWhole)
{
    const Bytes fire = MessageOf(1, FireShellEvent(1, 17, 40));
    // Every proper prefix of the fire message, the empty one included, must fail. Either result is
    // accepted, depending on where the cut falls.
    for (size_t cut = 0; cut < fire.size(); ++cut)
    {
        const MatchMessageResult result =
            m_peer.Receive(kPeerId, kMatchMessageEvent, Bytes(fire.begin(), fire.begin() + cut));
        EXPECT_TRUE(result == MatchMessageResult::Truncated || result == MatchMessageResult::BadArchive)
            << "cut at " << cut << ": " << DescribeMatchMessageResult(result);
    }
    // For the end turn message, every cut must give Truncated.
    const Bytes endTurn = BareMessage(kEventEndTurn, 1);
    for (size_t cut = 0; cut < endTurn.size(); ++cut)
        EXPECT_EQ(MatchMessageResult::Truncated,
                  m_peer.Receive(kPeerId, kMatchMessageEvent, Bytes(endTurn.begin(), endTurn.begin() + cut)))
            << "cut at " << cut;

    struct Case
    {
        const char* what;
        Bytes bytes;
        MatchMessageResult expected;
    };
    Bytes fireLonger = fire;
    fireLonger.push_back(0);
    Bytes endTurnLonger = endTurn;
    endTurnLonger.push_back(0);
    Bytes fireAsHarvest = fire; // the archive names type 31
    // The header now names manual harvest, while the archive still says 31.
    fireAsHarvest[0] = kEventManualHarvest;
    Bytes endTurnNamingFire = endTurn;
    // Offset 20 is the value of the event_type entry, just after the 12-byte header and the 8-byte
    // id.
    endTurnNamingFire[20] = kEventFireShell;
    Bytes hugeCount = fire;
    // Bytes 8 to 11 are the entry count, and 0xFFFFFFFF entries cannot fit in the message.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = 0xFF;
    Bytes cancelWithKey = BareMessage(kEventCancelActions, 1);
    // A count of 2 with only one entry present, so reading the second entry runs out of data.
    cancelWithKey[8] = 2; // a second scalar entry that is not there
    const std::vector<Case> cases = {
        {"byte after the archive", fireLonger, MatchMessageResult::TrailingBytes},
        {"byte after an end turn", endTurnLonger, MatchMessageResult::TrailingBytes},
        {"archive of another command", fireAsHarvest, MatchMessageResult::BadArchive},
        {"end turn archive naming another type", endTurnNamingFire, MatchMessageResult::BadArchive},
        {"scalar count past the data", hugeCount, MatchMessageResult::Truncated},
        {"count larger than the entries", cancelWithKey, MatchMessageResult::Truncated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, m_peer.Receive(kPeerId, kMatchMessageEvent, c.bytes)) << c.what;
    // Every malformed message is refused whole, so nothing was queued.
    EXPECT_TRUE(m_peer.sequencers.added.empty());
}

TEST_F(EventMessageTest, CommandsAreTakenOnlyForTheSendersSeatAndTheBoard)
{
    struct Case
    {
        const char* what;
        uint64_t sender;
        uint32_t seat;
        std::function<GameEvent*()> make;
        MatchMessageResult expected;
    };
    // Seat 0 is this machine's own person, seat 3 is the computer and seat 4 is one past the four
    // players. Tile 45 is one past the last tile, 44, of the 9 x 5 board. The last two cases show
    // that a peer's own seat with tiles in range is accepted.
    const std::vector<Case> cases = {
        {"another peer's seat", kPeerId, 2, [] { return new DeselectCannonEvent(2); },
         MatchMessageResult::NotSendersSeat},
        {"this machine's seat", kPeerId, 0, [] { return new EndTurnEvent(); },
         MatchMessageResult::NotSendersSeat},
        {"a member without a seat", 999, 1, [] { return new EndTurnEvent(); },
         MatchMessageResult::NotSendersSeat},
        {"a computer player's seat", kPeerId, 3, [] { return new BuildTaxiEvent(3); },
         MatchMessageResult::ComputerSeat},
        {"a seat past the players", kPeerId, 4, [] { return new EndTurnEvent(); },
         MatchMessageResult::PlayerOutOfRange},
        {"the largest seat index", kPeerId, 0xFFFFFFFFu, [] { return new CancelActionsEvent(); },
         MatchMessageResult::PlayerOutOfRange},
        {"archive naming another player", kPeerId, 1, [] { return new FireShellEvent(2, 17, 40); },
         MatchMessageResult::PlayerMismatch},
        {"target past the board", kPeerId, 1, [] { return new FireShellEvent(1, 17, 45); },
         MatchMessageResult::TileOutOfRange},
        {"negative source", kPeerId, 1, [] { return new SelectCannonEvent(1, -1); },
         MatchMessageResult::TileOutOfRange},
        {"shells on a tile past the board", kPeerId, 1, [] { return new BuildShellEvent(45, 1); },
         MatchMessageResult::TileOutOfRange},
        {"harvest on a negative tile", kPeerId, 1, [] { return new ManualHarvestEvent(-5); },
         MatchMessageResult::TileOutOfRange},
        {"the sender's own seat", kPeerId, 1, [] { return new BuildShellEvent(44, 1); },
         MatchMessageResult::Queued},
        {"the other peer's own seat", kOtherPeerId, 2, [] { return new SelectTargetEvent(2, 0, false); },
         MatchMessageResult::Queued},
    };
    size_t queued = 0;
    for (const Case& c : cases)
    {
        const OwnerPtr<GameEvent> event(c.make());
        EXPECT_EQ(c.expected, m_peer.Receive(c.sender, kMatchMessageEvent, MessageOf(c.seat, *event)))
            << c.what;
        // Counts the accepted cases so far. After each case the sequencers must hold exactly that
        // many events, so no refused message slipped in.
        queued += c.expected == MatchMessageResult::Queued ? 1 : 0;
        EXPECT_EQ(queued, m_peer.sequencers.added.size()) << c.what;
    }
}

TEST_F(EventMessageTest, ComputerTurnRunningOutEndsOnceOnEveryPeer)
{
    // Two peers of one match with a computer player in seat 2; its turn time
    // runs out on both, and each queues and sends the end turn for it.
    PeerMatch first({kPlayerLocal, kPlayerRemote, kPlayerComputer}, {kLocalId, kPeerId, 0});
    // The second peer sees the first machine's person (id 100) in seat 0 as remote and its own
    // person in seat 1 as local. Both peers have the computer in seat 2.
    PeerMatch second({kPlayerRemote, kPlayerLocal, kPlayerComputer}, {kLocalId, kPeerId, 0});
    RecordingMatchMessageSender firstOut;
    RecordingMatchMessageSender secondOut;
    // Each peer sends the end turn for seat 2 and also queues it locally with send true.
    for (auto [peer, out] : {std::pair{&first, &firstOut}, std::pair{&second, &secondOut}})
    {
        SharedPtr<GameEvent> endTurn(new EndTurnEvent());
        ASSERT_EQ(MatchMessageResult::Queued, SendEventMessage(*out, 2, *endTurn));
        peer->sequencers.AddEvent(2, endTurn, true);
    }

    // Each receives the other's: a peer does not speak for the computer player.
    ASSERT_EQ(1u, secondOut.sent.size());
    ASSERT_EQ(1u, firstOut.sent.size());
    // Each copy received from the other peer is refused as ComputerSeat, so each peer keeps
    // exactly one end turn, its own.
    EXPECT_EQ(MatchMessageResult::ComputerSeat,
              first.Receive(kPeerId, secondOut.sent[0].kind, secondOut.sent[0].bytes));
    EXPECT_EQ(MatchMessageResult::ComputerSeat,
              second.Receive(kLocalId, firstOut.sent[0].kind, firstOut.sent[0].bytes));
    for (PeerMatch* peer : {&first, &second})
    {
        EXPECT_EQ(1u, peer->sequencers.CountOfType(kEventEndTurn));
        EXPECT_EQ(2u, peer->sequencers.added[0].playerIndex);
    }

    // A person's end turn from his own machine ends his turn there and here.
    EXPECT_EQ(MatchMessageResult::Queued,
              first.Receive(kPeerId, kMatchMessageEvent, MessageOf(1, EndTurnEvent())));
    // Seat 1's end turn comes from peer 200, the machine that plays seat 1, so it is queued as a
    // second end turn.
    EXPECT_EQ(2u, first.sequencers.CountOfType(kEventEndTurn));
}

TEST_F(EventMessageTest, PeerLeftNoticeDropsTheSendersPeopleOnly)
{
    // Seats 1 and 2 are both the member 200's; the computer shares the id.
    PeerMatch peer({kPlayerLocal, kPlayerRemote, kPlayerRemote, kPlayerComputer},
                   {kLocalId, kPeerId, kPeerId, kPeerId});
    // The notice body is just the leaving member's 8-byte id, low byte first.
    Bytes notice;
    AppendU64(notice, kPeerId);
    ByteVector written;
    WritePeerLeftNotice(kPeerId, written);
    EXPECT_EQ(notice, Bytes(written.begin(), written.end()));

    // Naming another member than its sender, too short or too long: nothing.
    Bytes other;
    AppendU64(other, kLocalId);
    // A notice from 200 that names 100 is refused, because the id must be the sender's own.
    EXPECT_EQ(MatchMessageResult::NotSendersId, peer.Receive(kPeerId, kMatchMessagePeerLeft, other));
    EXPECT_EQ(MatchMessageResult::Truncated,
              peer.Receive(kPeerId, kMatchMessagePeerLeft, Bytes(notice.begin(), notice.end() - 1)));
    Bytes longer = notice;
    longer.push_back(0);
    EXPECT_EQ(MatchMessageResult::TrailingBytes, peer.Receive(kPeerId, kMatchMessagePeerLeft, longer));
    // Kind 2 is not a known message kind, even with a valid notice body.
    EXPECT_EQ(MatchMessageResult::UnknownKind, peer.Receive(kPeerId, 2, notice));
    // None of the refused notices dropped any seat.
    for (uint32_t seat = 0; seat < 4; ++seat)
        EXPECT_FALSE(peer.Seat(seat).IsDropped()) << seat;

    // Only the remote seats with id 200 are dropped. The computer seat shares the id but is kept,
    // as is the local seat, and no event is queued.
    EXPECT_EQ(MatchMessageResult::PeerLeft, peer.Receive(kPeerId, kMatchMessagePeerLeft, notice));
    EXPECT_FALSE(peer.Seat(0).IsDropped());
    EXPECT_TRUE(peer.Seat(1).IsDropped());
    EXPECT_TRUE(peer.Seat(2).IsDropped());
    EXPECT_FALSE(peer.Seat(3).IsDropped());
    EXPECT_TRUE(peer.sequencers.added.empty());
}
} // namespace
