// Replays every harness's corpus (the seeds and the inputs fuzzing found) as
// an ordinary test: an input that breaks a harness's invariant traps, and the
// sanitizers catch what it does wrong on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The harnesses' entry points, each built under its own name here.
extern "C" int PropertyArchiveFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int SerialisedObjectFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int StringTableFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int ResourceFileFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int PacketCodecFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int UiMovieFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int SaveFileFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int MessageReaderFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int PeerDatagramFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int WorldStateFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int LobbyRecordFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int BoardRecordFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int RedisReplyFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int RoomDataFuzzOneInput(const uint8_t* data, size_t size);
extern "C" int RatingFileFuzzOneInput(const uint8_t* data, size_t size);

namespace
{
using Harness = int (*)(const uint8_t* data, size_t size);

// Lists the regular files in the harness's corpus folder and sorts them. It runs the empty input
// first, then every file, and expects 0 from each.
void Replay(const char* name, Harness harness)
{
    // Each harness has a subfolder named after it under the corpus root from the build definition.
    // FuzzSeeds writes into the same folder names.
    const std::filesystem::path folder = std::filesystem::path(VANTORR_FUZZ_CORPUS_DIR) / name;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // directory_iterator gives no fixed order, so sorting keeps the replay order and the printed
    // log the same on every machine.
    std::sort(files.begin(), files.end());
    // An empty folder fails the test rather than passing with nothing run. A folder that does not
    // exist makes directory_iterator throw instead.
    ASSERT_FALSE(files.empty()) << "no corpus in " << folder;

    // libFuzzer always tries the empty input first (from a buffer of its own).
    const uint8_t none = 0;
    // The pointer refers to a real byte, not null, so a harness that touches data even at size 0
    // reads a valid address.
    EXPECT_EQ(harness(&none, 0), 0);
    for (const auto& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // Named before the run: a trap ends the program without a message.
        std::printf("replaying %s (%zu bytes)\n", file.string().c_str(), bytes.size());
        // Flushed here because a trap kills the process before buffered output would be written.
        std::fflush(stdout);
        // Streaming the path into the failure names the file whose harness returned nonzero.
        EXPECT_EQ(harness(bytes.data(), bytes.size()), 0) << file;
    }
}
} // namespace

// One test per harness lets each fail, and be filtered, on its own.
TEST(FuzzReplay, PropertyArchive)
{
    Replay("property_archive_fuzz", PropertyArchiveFuzzOneInput);
}

TEST(FuzzReplay, SerialisedObject)
{
    Replay("serialised_object_fuzz", SerialisedObjectFuzzOneInput);
}

TEST(FuzzReplay, StringTable)
{
    Replay("string_table_fuzz", StringTableFuzzOneInput);
}

TEST(FuzzReplay, ResourceFile)
{
    Replay("resource_file_fuzz", ResourceFileFuzzOneInput);
}

TEST(FuzzReplay, PacketCodec)
{
    Replay("packet_codec_fuzz", PacketCodecFuzzOneInput);
}

TEST(FuzzReplay, UiMovie)
{
    Replay("ui_movie_fuzz", UiMovieFuzzOneInput);
}

TEST(FuzzReplay, SaveFile)
{
    Replay("save_file_fuzz", SaveFileFuzzOneInput);
}

TEST(FuzzReplay, MessageReader)
{
    Replay("message_reader_fuzz", MessageReaderFuzzOneInput);
}

TEST(FuzzReplay, PeerDatagram)
{
    Replay("peer_datagram_fuzz", PeerDatagramFuzzOneInput);
}

TEST(FuzzReplay, WorldState)
{
    Replay("world_state_fuzz", WorldStateFuzzOneInput);
}

TEST(FuzzReplay, LobbyRecord)
{
    Replay("lobby_record_fuzz", LobbyRecordFuzzOneInput);
}

TEST(FuzzReplay, BoardRecord)
{
    Replay("board_record_fuzz", BoardRecordFuzzOneInput);
}

TEST(FuzzReplay, RedisReply)
{
    Replay("redis_reply_fuzz", RedisReplyFuzzOneInput);
}

TEST(FuzzReplay, RoomData)
{
    Replay("room_data_fuzz", RoomDataFuzzOneInput);
}

TEST(FuzzReplay, RatingFile)
{
    Replay("rating_file_fuzz", RatingFileFuzzOneInput);
}
