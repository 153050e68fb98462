/*
 * Tests that game events turn into property archives and back. ArchiveOf writes an event through
 * WriteProperties into a byte vector. KeysOf lists the property name ids that the event's
 * reflected type iterates, and KeyIds hashes expected names into the same ids for comparison.
 * SetUp runs RegisterEventProperties before every test, so all key lists and archives here come
 * from that registration. A table of player commands drives a round trip of make, archive, read
 * back and re-archive, while other tests feed readers archives of the wrong type, archives cut
 * short, or archives with another command's keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Core/StringId.h"
#include "Reflection/PropertyDescriptor.h"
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

namespace
{
using Bytes = std::vector<uint8_t>;

// Returns an event's archive as plain bytes; the write result is checked with EXPECT, so a failed
// write is reported and the test carries on with whatever the vector holds.
Bytes ArchiveOf(const GameEvent& event)
{
    ByteVector bytes;
    EXPECT_EQ(WriteResult::Ok, WriteProperties(event, bytes));
    // Copies out of the library's ByteVector so gtest can compare and print the bytes with
    // std::vector equality.
    return Bytes(bytes.begin(), bytes.end());
}

// Walks the type's property iterator from the start until AtEnd, collecting each property's name
// id in iteration order, which the tests compare against archive order.
std::vector<uint64_t> KeysOf(const GameEvent& event)
{
    std::vector<uint64_t> keys;
    for (auto it = event.GetType()->CreatePropertyIterator(); !it->AtEnd(); it->Next())
        keys.push_back(it->Current()->GetName());
    return keys;
}

// Keeps the given order, so a list can be compared with KeysOf element by element; a right set of
// keys in the wrong order still fails.
std::vector<uint64_t> KeyIds(std::initializer_list<const char*> names)
{
    std::vector<uint64_t> ids;
    for (const char* name : names)
        ids.push_back(MakeStringId(name).GetValue());
    return ids;
}

class GameEventArchiveTest : public ::testing::Test
{
protected:
    // Runs before every test, so each test starts with properties already registered once;
    // RegisteringTwiceAddsNoKeys relies on this for its second call.
    void SetUp() override { RegisterEventProperties(); }
};

TEST_F(GameEventArchiveTest, EndTurnArchiveHoldsTheEventTypeAlone)
{
    // Compared whole, so any change to the writer's layout or key hashing breaks this test; its 20
    // bytes are also the length the round-trip test expects of each command rebuilt without
    // reading.
    const Bytes expected = {0x01, 0x00, 0x00, 0x00, 0xe0, 0x36, 0x8a, 0x76, 0x6e, 0x66,
                            0x70, 0x67, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(expected, ArchiveOf(EndTurnEvent()));
    // An end-turn event reports the base GameEvent type rather than a type of its own, yet its
    // archive still carries an event-type entry.
    EXPECT_EQ(GameEvent::StaticType(), EndTurnEvent().GetType());
}

TEST_F(GameEventArchiveTest, FireShellArchiveMatchesItsBytes)
{
    const Bytes expected = {
        0x04, 0x00, 0x00, 0x00,                                                 //
        0xe0, 0x36, 0x8a, 0x76, 0x6e, 0x66, 0x70, 0x67, 0x1f, 0x00, 0x00, 0x00, // "event_type" 31
        0x7e, 0x85, 0xd6, 0x6c, 0x5a, 0x80, 0x53, 0x40, 0x01, 0x00, 0x00, 0x00, // "player_id" 1
        0x78, 0x6b, 0x3f, 0x61, 0x60, 0xd0, 0xc9, 0x3a, 0x11, 0x00, 0x00, 0x00, // "source_tile_id" 17
        0xfa, 0x37, 0x54, 0x9c, 0x84, 0xcd, 0xd3, 0x98, 0x28, 0x00, 0x00, 0x00, // "target_tile_id" 40
        0x00, 0x00, 0x00, 0x00,
    };
    // The comparison is byte-exact, so the keys must appear in the same order that
    // RegisteringTwiceAddsNoKeys checks for this event.
    EXPECT_EQ(expected, ArchiveOf(FireShellEvent(1, 17, 40)));
}

TEST_F(GameEventArchiveTest, RegisteringTwiceAddsNoKeys)
{
    // A second registration must leave FireShellEvent with the same four keys in the same order,
    // with none repeated.
    RegisterEventProperties();
    EXPECT_EQ(KeyIds({"event_type", "player_id", "source_tile_id", "target_tile_id"}),
              KeysOf(FireShellEvent(1, 17, 40)));
}

// One player command: a sample with distinct values, its reader constructor
// (none for the three commands that are rebuilt without reading) and its keys
// in archive order.
struct CommandCase
{
    // The id that both the sample and its read-back copy must report from GetEventType.
    int32_t type;
    // Heap-allocates a fresh sample; the test takes ownership at once through OwnerPtr.
    std::function<GameEvent*()> make;
    // Empty for EndTurnEvent, DebugMenuNextEvent and DebugMenuPreviousEvent; for those the test
    // checks only the archive size.
    std::function<GameEvent*(ByteReader&)> read;
    // Expected key ids in archive order, built with KeyIds.
    std::vector<uint64_t> keys;
};

// Adapts any event class with a ByteReader constructor into a CommandCase reader; the returned
// event is a raw new that the caller must own.
template <class T> std::function<GameEvent*(ByteReader&)> Reader()
{
    return [](ByteReader& reader) -> GameEvent* { return new T(reader); };
}

// Samples use small distinct ids and true flags, so a reader that dropped a field would leave
// defaults and be caught by the blank comparison below. CancelActionsEvent has only the event_type
// key, yet unlike the three type-only commands it is read through its reader.
std::vector<CommandCase> Commands()
{
    return {
        {6, [] { return new BuildBarrackEvent(2, 17); }, Reader<BuildBarrackEvent>(),
         KeyIds({"event_type", "player_id", "tile_id"})},
        {7, [] { return new BuildCannonEvent(3, 18); }, Reader<BuildCannonEvent>(),
         KeyIds({"event_type", "player_id", "tile_id"})},
        {8, [] { return new BuildHarvesterEvent(1, 19); }, Reader<BuildHarvesterEvent>(),
         KeyIds({"event_type", "player_id", "tile_id"})},
        {9, [] { return new BuildShellEvent(20, 4); }, Reader<BuildShellEvent>(),
         KeyIds({"event_type", "tile_id", "number"})},
        {10, [] { return new BuildSoldierEvent(2, 21, 8); }, Reader<BuildSoldierEvent>(),
         KeyIds({"event_type", "player_id", "tile_id", "number"})},
        {11, [] { return new BuildTaxiEvent(3); }, Reader<BuildTaxiEvent>(),
         KeyIds({"event_type", "player_id"})},
        {24, [] { return new EndTurnEvent(); }, nullptr, KeyIds({"event_type"})},
        {25, [] { return new SelectCannonEvent(1, 22); }, Reader<SelectCannonEvent>(),
         KeyIds({"event_type", "player_id", "source_tile_id"})},
        {26, [] { return new SelectUnitsEvent(2, 23); }, Reader<SelectUnitsEvent>(),
         KeyIds({"event_type", "player_id", "source_tile_id"})},
        {29, [] { return new DeselectCannonEvent(3); }, Reader<DeselectCannonEvent>(),
         KeyIds({"event_type", "player_id"})},
        {30, [] { return new DeselectUnitsEvent(1, true); }, Reader<DeselectUnitsEvent>(),
         KeyIds({"event_type", "player_id", "is_move_attack_cancelled"})},
        {31, [] { return new FireShellEvent(2, 24, 60); }, Reader<FireShellEvent>(),
         KeyIds({"event_type", "player_id", "source_tile_id", "target_tile_id"})},
        {32, [] { return new DebugMenuNextEvent(); }, nullptr, KeyIds({"event_type"})},
        {33, [] { return new DebugMenuPreviousEvent(); }, nullptr, KeyIds({"event_type"})},
        {35, [] { return new CancelActionsEvent(); }, Reader<CancelActionsEvent>(), KeyIds({"event_type"})},
        {37, [] { return new ManualHarvestEvent(25); }, Reader<ManualHarvestEvent>(),
         KeyIds({"event_type", "tile_id"})},
        {40, [] { return new TileFocusEvent(3, 26, 5); }, Reader<TileFocusEvent>(),
         KeyIds({"event_type", "player_id", "tile_id", "tile_focus_type"})},
        {41, [] { return new MoveUnitsEvent(1, true); }, Reader<MoveUnitsEvent>(),
         KeyIds({"event_type", "player_id", "use_taxi"})},
        {48, [] { return new SelectFireTargetEvent(2, 27, true); }, Reader<SelectFireTargetEvent>(),
         KeyIds({"event_type", "player_id", "target_tile_id", "select_target"})},
        {49, [] { return new SelectMoveTargetEvent(3, 28, true); }, Reader<SelectMoveTargetEvent>(),
         KeyIds({"event_type", "player_id", "target_tile_id", "select_target"})},
        {53, [] { return new SoldierCountEvent(1, 9, true, true); }, Reader<SoldierCountEvent>(),
         KeyIds({"event_type", "player_id", "num_soldiers_to_move", "single_unit_move", "must_play_sound"})},
        {55, [] { return new RangeInfoEvent(2, 29, 3); }, Reader<RangeInfoEvent>(),
         KeyIds({"event_type", "player_id", "tile_id", "range_info_type"})},
        {60, [] { return new SelectTargetEvent(3, 30, true); }, Reader<SelectTargetEvent>(),
         KeyIds({"event_type", "player_id", "target_tile_id", "select_target"})},
        {61, [] { return new SoldierBuildCountEvent(1, 7, true, true); }, Reader<SoldierBuildCountEvent>(),
         KeyIds(
             {"event_type", "player_id", "num_soldiers_to_build", "single_unit_build", "must_play_sound"})},
        {62, [] { return new ShellBuildCountEvent(2, 6, true, true); }, Reader<ShellBuildCountEvent>(),
         KeyIds({"event_type", "player_id", "num_shells_to_build", "single_shell_build", "must_play_sound"})},
    };
}

TEST_F(GameEventArchiveTest, EveryPlayerCommandRoundTripsThroughItsArchive)
{
    const std::vector<CommandCase> commands = Commands();
    // Pins the table at 25 entries, so a dropped entry fails here instead of silently shrinking
    // coverage.
    ASSERT_EQ(25u, commands.size());
    for (const CommandCase& command : commands)
    {
        // Tags every failure inside the loop with the command's type id.
        SCOPED_TRACE(command.type);
        OwnerPtr<GameEvent> original(command.make());
        EXPECT_EQ(command.type, original->GetEventType());
        EXPECT_EQ(command.keys, KeysOf(*original));

        Bytes bytes = ArchiveOf(*original);
        const size_t archiveSize = bytes.size();
        // The trailing byte stands for the start of the next message; the Position check below
        // proves the reader stopped before it.
        bytes.push_back(0xEE); // the next message's bytes
        // Commands with no reader are checked by size alone, against the same 20 bytes as the
        // end-turn archive.
        if (!command.read)
        {
            // Rebuilt without reading: the archive holds "event_type" alone.
            EXPECT_EQ(20u, archiveSize);
            continue;
        }
        // Reader over the archive plus the trailing byte.
        ByteReader reader(bytes.data(), bytes.size());
        OwnerPtr<GameEvent> copy(command.read(reader));
        EXPECT_EQ(ReadResult::Ok, copy->GetReadResult());
        EXPECT_EQ(command.type, copy->GetEventType());
        // The reader must consume exactly the archive: fewer bytes means a field was skipped, more
        // means it read into the next message.
        EXPECT_EQ(archiveSize, reader.Position());
        // Re-archiving the copy must give the original bytes, without the trailing byte, so every
        // field survived the trip.
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(archiveSize)),
                  ArchiveOf(*copy));
        // Only commands with keys beyond event_type carry values that could be lost, so
        // CancelActionsEvent skips this check.
        if (command.keys.size() > 1)
        {
            // The sample's values are not the defaults, so they did travel.
            Bytes defaults = {0, 0, 0, 0, 0, 0, 0, 0};
            // The blank's read result is not checked here; only that its archive differs from the
            // copy's.
            ByteReader zero(defaults.data(), defaults.size());
            OwnerPtr<GameEvent> blank(command.read(zero));
            // If the reader ignored its input and kept defaults, blank and copy would archive
            // alike and this would fail.
            EXPECT_NE(ArchiveOf(*blank), ArchiveOf(*copy));
        }
    }
}

TEST_F(GameEventArchiveTest, ArchiveNamingAnotherEventTypeFailsTheRead)
{
    // A fire-shell archive fed to the manual-harvest reader: the "event_type"
    // 31 disagrees with the class, so the read fails and the type stays 37.
    Bytes bytes;
    bytes = {0x02, 0x00, 0x00, 0x00, 0xe0, 0x36, 0x8a, 0x76, 0x6e, 0x66, 0x70, 0x67, 0x1f, 0x00, 0x00, 0x00};
    // The tile_id key is appended low byte first, eight bytes, from the same hash the writer uses,
    // so the key itself is one ManualHarvestEvent knows.
    const uint64_t tileKey = MakeStringId("tile_id").GetValue();
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>(tileKey >> (8 * i)));
    // The tile_id value, so the archive is complete and only the event type disagrees.
    bytes.insert(bytes.end(), {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});

    ByteReader reader(bytes.data(), bytes.size());
    ManualHarvestEvent event(reader);
    // UnknownType marks the mismatch apart from Truncated or UnknownKey, and the event keeps
    // kEventManualHarvest from its class.
    EXPECT_EQ(ReadResult::UnknownType, event.GetReadResult());
    EXPECT_EQ(kEventManualHarvest, event.GetEventType());
}

TEST_F(GameEventArchiveTest, DamagedArchiveFailsTheReadAndKeepsTheClassType)
{
    // Every strict prefix of this archive is read below, from zero bytes up to one byte short of
    // the whole.
    const Bytes good = ArchiveOf(FireShellEvent(1, 17, 40));
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        // The reader sees only the first cut bytes of the good archive.
        ByteReader reader(good.data(), cut);
        FireShellEvent event(reader);
        EXPECT_NE(ReadResult::Ok, event.GetReadResult()) << "cut at " << cut;
        EXPECT_EQ(kEventFireShell, event.GetEventType());
        // Even for cuts that fall past the target tile's value, the field must stay zero, so a
        // failed read keeps no partly read value.
        EXPECT_EQ(0, event.GetTargetTileId());
    }

    // A key of another command is unknown to this one.
    const Bytes other = ArchiveOf(BuildSoldierEvent(1, 2, 3));
    ByteReader reader(other.data(), other.size());
    FireShellEvent event(reader);
    // The whole archive is present, so the failure is UnknownKey rather than Truncated.
    EXPECT_EQ(ReadResult::UnknownKey, event.GetReadResult());
}

TEST_F(GameEventArchiveTest, MatchEventsReportTheBaseTypeAndArchiveTheirTypeAlone)
{
    // StartTurnEvent is not in the command table but is archived the same way.
    const StartTurnEvent event;
    EXPECT_EQ(GameEvent::StaticType(), event.GetType());
    const Bytes bytes = ArchiveOf(event);
    // The same 20-byte length as the end-turn archive.
    ASSERT_EQ(20u, bytes.size());
    EXPECT_EQ(56, bytes[12]);
}
} // namespace
