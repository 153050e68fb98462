// Writes the harnesses' seed corpora with the project's own writers: a few
// valid inputs per reader and a few damaged copies of them. Run once when a
// format changes; the files it writes are checked in.
//
//   fuzz_seeds [corpus folder]   (default: tests/fuzz/corpus of the sources)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Content/ResourceRecordKind.h"
#include "Core/BitStream.h"
#include "Core/ByteVector.h"
#include "Core/PacketChecksum.h"
#include "Core/PacketScrambler.h"
#include "Core/StringId.h"
#include "Drix/Resources/SampleTypes.h"
#include "FuzzArchiveSample.h"
#include "Resources/SerialisableManager.h"
#include "Resources/SerialisedObjectWriter.h"
#include "Resources/StringTableWriter.h"
#include "game/match/board/RatingRecordSet.h"
#include "game/match/events/PropertyArchive.h"
#include "game/progress/GameSettings.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/SaveFraming.h"
#include "platform/store/BoardRecord.h"
#include "platform/store/LobbyRecord.h"
#include "tools/contentc/PackageWriter.h"
#include "tools/contentc/UiMovieCompiler.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// main sets this before any seed function runs; Write places every file under root/harness/name.
std::filesystem::path s_root;
// A failure is recorded rather than stopping the run, so every other corpus is still written and
// main returns 1 at the end.
bool s_failed = false;

Bytes BytesOf(const ByteVector& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

// The size is halved by integer division: 7 bytes keep the first 3.
Bytes FirstHalf(const Bytes& bytes)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
}

// An empty input comes back unchanged rather than shrinking further.
Bytes WithoutLast(const Bytes& bytes)
{
    return bytes.empty() ? bytes : Bytes(bytes.begin(), bytes.end() - 1);
}

// Works on a copy and overwrites bytes from offset onward. Values past the end are dropped, so the
// size never changes: for 3 bytes, offset 2 and {9, 9}, only byte 2 becomes 9.
Bytes Patched(Bytes bytes, size_t offset, std::initializer_list<uint8_t> values)
{
    for (uint8_t value : values)
        if (offset < bytes.size())
            bytes[offset++] = value;
    return bytes;
}

// Reports the failure and marks the run as failed, then returns so the caller carries on with its
// remaining seeds.
void Check(WriteResult result, const char* what)
{
    if (result != WriteResult::Ok)
    {
        std::fprintf(stderr, "fuzz_seeds: can't write %s: %s\n", what, DescribeWriteResult(result));
        s_failed = true;
    }
}

// create_directories makes the harness folder on first use, and trunc replaces an earlier seed of
// the same name. The stream check catches both a failed open and a failed write.
void Write(const char* harness, const char* name, const Bytes& bytes)
{
    const std::filesystem::path folder = s_root / harness;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "fuzz_seeds: can't write %s/%s\n", harness, name);
        s_failed = true;
    }
}

void PropertyArchiveSeeds()
{
    // The keys must be registered before WriteProperties, or the record has no properties to
    // write.
    FuzzArchiveSample::RegisterKeys();
    FuzzArchiveSample empty;
    ByteVector emptyBytes;
    Check(WriteProperties(empty, emptyBytes), "the empty record");

    // The full record sets every key to a value other than its default, including a negative
    // count, a false flag and an empty title in the array.
    FuzzArchiveSample full;
    full.flag = true;
    full.count = -42;
    full.mask = 0xA5A5A5A5u;
    full.volume = 0.75f;
    full.title = "Level 3";
    full.flags.PushBack(true);
    full.flags.PushBack(false);
    full.counts.PushBack(100);
    full.masks.PushBack(7);
    full.volumes.PushBack(-1.5f);
    full.titles.PushBack(String("alpha"));
    full.titles.PushBack(String());
    ByteVector fullBytes;
    Check(WriteProperties(full, fullBytes), "the full record");
    // Every damaged copy patches this full archive. The no-terminator offset spells out the layout
    // it assumes: a u32 count, then an 8-byte key before each value. That gives flag 1 byte, three
    // 4-byte scalars, the title's key, a 4-byte length and 7 bytes of text, so 4 + 9 + 36 + 8 + 4
    // + 7 = 68.
    const Bytes bytes = BytesOf(fullBytes);

    const char* harness = "property_archive_fuzz";
    Write(harness, "empty", BytesOf(emptyBytes));
    Write(harness, "full", bytes);
    Write(harness, "full-truncated", FirstHalf(bytes));
    // The first key changed into one the record does not have.
    Write(harness, "unknown-key", Patched(bytes, 4, {0xEE, 0xEE}));
    // A scalar count far beyond the data.
    Write(harness, "huge-count", Patched(bytes, 0, {0xFF, 0xFF, 0xFF, 0x7F}));
    // The title's terminator replaced.
    Write(harness, "no-terminator", Patched(bytes, 4 + (8 + 1) + 3 * (8 + 4) + 8 + 4 + 7, {'!'}));
}

// Needs the SerialisableManager and the sample types registered, which main does around this call.
// The three objects are appended to one buffer in order, the marker first.
Bytes SampleEntry()
{
    Marker marker(Key("marker"));
    marker.number = 9;
    Sample sample(Key("sample"));
    sample.flag = true;
    sample.tiny = -2;
    sample.byte = 200;
    sample.shortValue = -300;
    sample.word = 60000;
    sample.mask = 0xDEADBEEFu;
    sample.count = -5;
    sample.ratio = 1.25f;
    sample.precise = 3.5;
    sample.text = "hello";
    sample.texture = MakeStringId("grass");
    // Both references point at the local marker, which outlives the writes below. The null entry
    // puts an empty reference in the array.
    sample.link = &marker;
    sample.flags.PushBack(true);
    sample.texts.PushBack(String("one"));
    sample.points.PushBack(Vector3(1.0f, 2.0f, 3.0f));
    sample.markers.PushBack(&marker);
    sample.markers.PushBack(nullptr);
    DerivedSample derived(Key("derived"));
    derived.extra = 17;

    ByteVector entry;
    Check(WriteSerialisedObject(entry, marker, Key("marker")), "the marker");
    Check(WriteSerialisedObject(entry, sample, Key("sample")), "the sample");
    Check(WriteSerialisedObject(entry, derived, Key("derived")), "the derived sample");
    return BytesOf(entry);
}

// Writes the whole entry, copies one byte and half short, and a copy whose first two bytes are
// overwritten.
void SerialisedObjectSeeds(const Bytes& entry)
{
    const char* harness = "serialised_object_fuzz";
    Write(harness, "entry", entry);
    Write(harness, "entry-truncated", WithoutLast(entry));
    Write(harness, "entry-half", FirstHalf(entry));
    // The first object's type id changed into one no class has.
    Write(harness, "unknown-type", Patched(entry, 0, {0x01, 0x02}));
}

// Four entries: plain ASCII, text outside Latin-1, and an empty string.
Bytes StringTableEntry()
{
    StringTableWriter writer;
    writer.Add(Key("Label_Yes"), WString(u"Yes"));
    writer.Add(Key("Label_No"), WString(u"No"));
    writer.Add(Key("Label_Wide"), WString(u"\u00e9t\u00e9 \u4e2d"));
    writer.Add(Key("Label_Empty"), WString());
    ByteVector bytes;
    writer.Write(bytes);
    return BytesOf(bytes);
}

void StringTableSeeds(const Bytes& table)
{
    const char* harness = "string_table_fuzz";
    Write(harness, "table", table);
    Write(harness, "table-truncated", WithoutLast(table));
    // The first text's terminator replaced: u32 N, u64 key, u32 L = 4, "Yes".
    Write(harness, "no-terminator", Patched(table, 4 + 8 + 4 + 6, {'!'}));
    // Sets the leading u32 count to its largest value while the entries stay the same.
    Write(harness, "huge-count", Patched(table, 0, {0xFF, 0xFF, 0xFF, 0xFF}));
}

// A geometry of two position vertices and one triangle.
Bytes SmallGeometry()
{
    ByteVector bytes;
    // Eight zero u32 values fill the bounds.
    for (int i = 0; i < 8; ++i)
        bytes.AppendU32(0); // bounds
    bytes.AppendU32(2);     // vertices
    bytes.AppendU32(1);     // index sets
    bytes.AppendU32(0x1);   // positions, 12 bytes each
    // Six floats: two vertices of three coordinates each.
    for (int i = 0; i < 6; ++i)
        bytes.AppendU32(0x3F800000); // 1.0f
    bytes.AppendU32(1);              // triangles
    // Three little-endian u16 indices, 0, 1, 0: the low byte is i % 2 and the high byte is 0.
    for (int i = 0; i < 3; ++i)
    {
        bytes.PushBack(static_cast<uint8_t>(i % 2));
        bytes.PushBack(0);
    }
    return BytesOf(bytes);
}

// Builds a package with one record each of texture, string table, geometry and serialisable kind.
// The last three nest the same bytes the other harnesses' seeds use.
void ResourceFileSeeds(const Bytes& objects, const Bytes& table)
{
    PackageWriter package;
    package.AddRecord(uint8_t(ResourceRecordKind::Texture),
                      {{Key("ui"), Key("logo"), {'I', 'M', 'G', 1, 2}}});
    package.AddRecord(uint8_t(ResourceRecordKind::StringTable), {{Key("Texts"), Key("Texts"), table}});
    package.AddRecord(uint8_t(ResourceRecordKind::Geometry), {{Key("world"), Key("rock"), SmallGeometry()}});
    package.AddRecord(uint8_t(ResourceRecordKind::Serialisable), {{Key("rules"), Key("rules"), objects}});
    const Bytes bytes = package.Build();

    PackageWriter empty;
    const char* harness = "resource_file_fuzz";
    Write(harness, "empty-package", empty.Build());
    Write(harness, "package", bytes);
    Write(harness, "package-truncated", WithoutLast(bytes));
    // The patches at offsets 12 and 8 assume where PackageWriter puts the first record's kind byte
    // and the record count.
    Write(harness, "package-half", FirstHalf(bytes));
    // The first record's kind byte made one that has no loader.
    Write(harness, "unknown-kind", Patched(bytes, 12, {4}));
    // The record count beyond the records there are.
    Write(harness, "extra-record", Patched(bytes, 8, {5}));
}

// Packs a few fields of assorted widths into a bit stream. It then appends a checksum and
// scrambles the result with the harness's keys, as a real datagram would be sent.
void PacketCodecSeeds()
{
    BitStream message;
    message.WriteBits(3, 5);
    message.WriteBits(0xA, 4);
    message.WriteBits(31, 5);
    message.WriteBits(0xCAFEF00Du, 32);
    message.WriteBits(0, 5);
    message.WriteBits(1, 1);
    const ByteVector& bits = message.GetData();
    const DatagramPacket plain(bits.Data(), static_cast<uint32_t>(bits.Size()));
    // The harness's keys.
    PacketScrambler sender(0x5A17, 0x0BADF00D);
    const DatagramPacket sent = sender.Encode(PacketChecksum::Append(plain));
    const Bytes bytes(sent.Data(), sent.Data() + sent.Length());

    const char* harness = "packet_codec_fuzz";
    Write(harness, "message", bytes);
    // One bit of byte 2 is flipped, so the bytes no longer equal what was encoded.
    Write(harness, "message-damaged", Patched(bytes, 2, {static_cast<uint8_t>(bytes[2] ^ 0x40)}));
    Write(harness, "message-truncated", WithoutLast(bytes));
    // The raw bit stream, with neither checksum nor scrambling.
    Write(harness, "plain", Bytes(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(bits.Size())));
}

// A movie with every kind of object, a tweened clip, labels and frame actions.
void UiMovieSeeds()
{
    const char* source = R"({
      "stage": {"width": 320, "height": 200, "frameRate": 20},
      "root": {"frameCount": 3, "labels": {"a": 1, "b": 3},
               "actions": [{"frame": 2, "command": "Seen", "argument": "x"}, {"frame": 3, "gotoAndPlay": 1}],
        "children": [
          {"name": "btn", "kind": "button", "box": [0, 0, 80, 30], "x": 10, "y": 10, "text": "Go",
           "looks": {"up": {"fill": "#204080"}, "over": {"fill": "#40A040"}}},
          {"name": "txt", "kind": "text", "box": [0, 0, 100, 20], "y": 60, "text": "$Hello", "show": [2, 3]},
          {"name": "pic", "kind": "image", "box": [0, 0, 16, 16], "image": {"width": 2, "height": 2}},
          {"name": "spin", "frameCount": 4, "x": 200, "y": 100, "children": [
            {"name": "dot", "kind": "shape", "shape": "ellipse", "box": [-4, -4, 8, 8], "takesMouse": true,
             "tween": {"x": 30, "alpha": 0.5}}]}
        ]}
    })";
    Platform::UiMovieData movie;
    SourceErrors errors;
    // When the source does not compile, nothing is written for this harness and the run is marked
    // failed.
    if (!UiMovieCompiler::Compile("seed.json", source, movie, errors))
    {
        std::fprintf(stderr, "fuzz_seeds: the UI movie seed does not compile\n");
        s_failed = true;
        return;
    }
    const Bytes bytes = Platform::WriteUiMovie(movie);
    const char* harness = "ui_movie_fuzz";
    Write(harness, "movie", bytes);
    Write(harness, "movie-half", FirstHalf(bytes));
    // The object count raised past what the bytes hold.
    Write(harness, "movie-count", Patched(bytes, 24, {0xFF, 0x0F, 0, 0}));
}

// Wraps a payload in the save framing and copies the framed bytes out.
Bytes FramedBytes(const ByteVector& payload)
{
    const DatagramPacket framed = FrameSave(payload.Data(), static_cast<uint32_t>(payload.Size()));
    return Bytes(framed.Data(), framed.Data() + framed.Length());
}

// The save harness's files: a progress file of its user (0x1234) and a
// settings file, each whole and damaged.
void SaveFileSeeds()
{
    ProgressTables tables;
    tables.levelCount = 40;
    tables.campaign.PushBack(CampaignEntry{12, 0, String("map")});
    PlayerProgress progress(tables);
    progress.UnlockTitle(3);
    progress.SelectTitle(3);
    progress.SetEmoPointsRewarded(0, 6);
    ByteVector payload;
    // The progress payload starts with a u32 8 and a u64 user id before the progress itself.
    payload.AppendU32(8);
    payload.AppendUInt64(0x1234);
    progress.Write(payload);
    const Bytes progressFile = FramedBytes(payload);

    GameSettings settings(1280, 720);
    ByteVector settingsPayload;
    settings.Write(settingsPayload);
    const Bytes settingsFile = FramedBytes(settingsPayload);

    // This header holds the same values but uses a u32 for the id, making it 8 bytes where the
    // real one has 12.
    ByteVector header;
    header.AppendU32(8);
    header.AppendU32(0x1234);

    const char* harness = "save_file_fuzz";
    Write(harness, "progress", progressFile);
    Write(harness, "progress-truncated", WithoutLast(progressFile));
    // Flips the lowest bit of byte 20, which needs the framed file to be at least 21 bytes long.
    Write(harness, "progress-damaged",
          Patched(progressFile, 20, {static_cast<uint8_t>(progressFile[20] ^ 1)}));
    Write(harness, "progress-short-header", FramedBytes(header));
    Write(harness, "settings", settingsFile);
    Write(harness, "settings-half", FirstHalf(settingsFile));
}

// The rating harness's bytes: whole rating and pending-result payloads (the
// harness frames them itself), one framed file, and damaged copies.
void RatingFileSeeds()
{
    RatingRecordSet ratings;
    ratings.Set(0, RatingRecord(1640, 35, 12));
    ratings.Set(2, RatingRecord(1480, 70, 3));
    ByteVector payload;
    ratings.Write(payload);

    ByteVector pending;
    // Pending layout: a count byte of 3, then for each record a flag byte (1 only for the second)
    // followed by the record.
    pending.PushBack(3);
    const RatingRecord records[] = {RatingRecord(1500, 40, 9), RatingRecord(1720, 20, 30),
                                    RatingRecord(1390, 90, 1)};
    for (size_t i = 0; i < 3; ++i)
    {
        pending.PushBack(i == 1 ? 1 : 0);
        records[i].Write(pending);
    }

    const char* harness = "rating_file_fuzz";
    Write(harness, "ratings", BytesOf(payload));
    Write(harness, "ratings-short", WithoutLast(BytesOf(payload)));
    Write(harness, "ratings-framed", FramedBytes(payload));
    Write(harness, "pending", BytesOf(pending));
    // Claims 5 entries while only 3 follow.
    Write(harness, "pending-five-players", Patched(BytesOf(pending), 0, {5}));
    // Byte 4 lies inside the first record: the count is at 0, its flag at 1, and the record starts
    // at 2.
    Write(harness, "pending-percent-over", Patched(BytesOf(pending), 4, {250}));
    Write(harness, "pending-framed", FramedBytes(pending));
}

Bytes TextBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The lobby folder's files as the folder back end writes them, and damaged copies.
void LobbyFolderSeeds()
{
    Platform::LobbyRecord lobby;
    lobby.id = 7;
    lobby.memberLimit = 4;
    lobby.ownerId = 5;
    lobby.createdMs = 1700000000000;
    for (uint64_t id : {5, 6})
    {
        Platform::LobbyRecord::Member member;
        member.entry.id = id;
        // Member 6 gets an empty name and port 40006; member 5 is named and gets port 40005.
        member.entry.name = id == 5 ? "Host" : "";
        member.entry.endpoint = Platform::PeerEndpoint{0x7F000001, static_cast<uint16_t>(40000 + id)};
        member.entry.key.fill(static_cast<uint8_t>(id));
        member.beat = id * 3;
        lobby.members.push_back(member);
    }
    lobby.data["ExternalGameRoomData"] = "002255010";
    lobby.data["mode"] = "2";
    const std::string lobbyText = lobby.Format();
    Write("lobby_record_fuzz", "lobby", TextBytes(lobbyText));
    Write("lobby_record_fuzz", "lobby-half", FirstHalf(TextBytes(lobbyText)));
    // Reformatted with two members while the limit is 1.
    lobby.memberLimit = 1;
    Write("lobby_record_fuzz", "lobby-over-limit", TextBytes(lobby.Format()));

    Platform::BoardRecord board;
    // Two equal scores test ties in the ranking, and a negative score sits last.
    board.Upload(5, "Host", 1500, 3);
    board.Upload(6, "", 1500, 2);
    board.Upload(7, "Guest", -20, 0);
    const std::string boardText = board.Format();
    Write("board_record_fuzz", "board", TextBytes(boardText));
    Write("board_record_fuzz", "board-half", FirstHalf(TextBytes(boardText)));
    // A line appended after the formatted board; its name marks it as carrying one word too many.
    Write("board_record_fuzz", "board-extra-word", TextBytes(boardText + "entry 8 1 1 9 - x\n"));
}
} // namespace

int main(int argc, char** argv)
{
    // With no argument, the seeds go to the corpus folder from the build definition, the same one
    // the replay test reads.
    s_root = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(VANTORR_FUZZ_CORPUS_DIR);

    PropertyArchiveSeeds();
    PacketCodecSeeds();
    UiMovieSeeds();
    SaveFileSeeds();
    RatingFileSeeds();
    LobbyFolderSeeds();

    // The manager lives only while the sample objects are written. The objects and the string
    // table are built once, then reused for their own harnesses and inside the package.
    SerialisableManager::Create();
    RegisterSampleTypes();
    const Bytes objects = SampleEntry();
    SerialisableManager::Destroy();
    const Bytes table = StringTableEntry();
    SerialisedObjectSeeds(objects);
    StringTableSeeds(table);
    ResourceFileSeeds(objects, table);

    // Returns 1 only after every seed function has been tried, so one failure still leaves the
    // other corpora written.
    if (s_failed)
        return 1;
    std::printf("fuzz_seeds: wrote the corpora under %s\n", s_root.string().c_str());
    return 0;
}
