/*
 * Checks the binary movie format: a compiled fixture written to bytes reads back byte for byte,
 * and the reader refuses every cut-short prefix, each damaged header field and any structure that
 * ValidateUiMovie rejects, with a reason in the error text. FixtureBytes supplies the good bytes
 * for each test, and the damaged cases patch copies of them at header offsets. The last test
 * covers the UTF-8 and UTF-16 converters, including how they replace broken input.
 */
#include "UiKitFixture.h"

#include <cstring>

using namespace Platform;

namespace
{

// Builds a placement of the node at index node under the given name, with every other field left
// at its default, so damage cases can add children by hand.
UiPlacement Placement(uint32_t node, const char* name)
{
    UiPlacement placement;
    placement.node = node;
    placement.name = name;
    return placement;
}

// Returns an empty vector when the fixture fails to compile, so the callers' size checks fail
// instead of indexing into nothing; CompileMovie has already reported each compile error.
std::vector<uint8_t> FixtureBytes()
{
    std::shared_ptr<UiMovieData> movie = CompileMovie(kFixtureMovie);
    return movie ? WriteUiMovie(*movie) : std::vector<uint8_t>();
}

TEST(UiMovieFile, AWrittenMovieReadsBackToTheSameBytes)
{
    const std::vector<uint8_t> bytes = FixtureBytes();
    ASSERT_FALSE(bytes.empty());
    UiMovieData movie;
    std::string error;
    ASSERT_TRUE(ReadUiMovie(bytes.data(), bytes.size(), movie, error)) << error;
    // Writing what was read must reproduce the input exactly, so every field survives a round
    // trip; node 0 is the root, with 3 frames and the labels first, second and third.
    EXPECT_EQ(WriteUiMovie(movie), bytes);
    EXPECT_EQ(movie.nodes[0].frameCount, 3u);
    EXPECT_EQ(movie.nodes[0].labels.size(), 3u);
}

TEST(UiMovieFile, EveryCutShortFileIsRefused)
{
    const std::vector<uint8_t> bytes = FixtureBytes();
    // Tries every prefix from 0 bytes up to one byte short of the whole file, so a missing byte
    // anywhere must be caught.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        UiMovieData movie;
        std::string error;
        ASSERT_FALSE(ReadUiMovie(bytes.data(), size, movie, error)) << size;
        EXPECT_FALSE(error.empty());
        // A failed read must leave the output with no nodes rather than a partly filled movie.
        EXPECT_TRUE(movie.nodes.empty()) << "nothing half-read is kept";
    }
}

TEST(UiMovieFile, DamagedFieldsAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> good = FixtureBytes();
    ASSERT_GT(good.size(), 40u);
    // Header: magic, version, width, height, frame rate, background, object count.
    constexpr size_t kNodeCount = 24;
    // Seven 4-byte header words occupy bytes 0 to 27, so the object count sits at 24 (the seventh
    // word) and the first object's kind byte at 28.
    constexpr size_t kFirstKind = 28;
    auto withWord = [&good](size_t offset, uint32_t word)
    {
        std::vector<uint8_t> bytes = good;
        // Writes the 4 bytes of word in the host's byte order over a copy, leaving the good bytes
        // untouched for the other cases.
        std::memcpy(&bytes[offset], &word, 4);
        return bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN's bit pattern is copied out so it can be written as a raw word over the stage width
    // at offset 8.
    uint32_t nanBits = 0;
    std::memcpy(&nanBits, &nan, 4);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> badKind = good;
    badKind[kFirstKind] = 9;
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    // The reason is matched as a substring of the error text; 4000 objects is a modest count, but
    // it is more than the remaining bytes can hold, and offset 16 is the fifth word, the frame
    // rate.
    const Case cases[] = {
        {"magic", withWord(0, 0x12345678), "not a movie file"},
        {"version", withWord(4, 2), "unknown version"},
        {"stage width", withWord(8, nanBits), "not finite"},
        {"object count", withWord(kNodeCount, 0xFFFFFFFFu), "too many objects"},
        {"object count above what the bytes hold", withWord(kNodeCount, 4000), "too many objects"},
        {"object kind", badKind, "unknown object kind"},
        {"trailing bytes", trailing, "bytes follow"},
        {"frame rate", withWord(16, 0), "frame rate"},
    };
    for (const Case& c : cases)
    {
        UiMovieData movie;
        std::string error;
        EXPECT_FALSE(ReadUiMovie(c.bytes.data(), c.bytes.size(), movie, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(UiMovieFile, StructureThatCouldLoopOrExplodeIsRefused)
{
    std::shared_ptr<UiMovieData> movie = CompileMovie(kFixtureMovie);
    ASSERT_TRUE(movie);
    std::string error;
    struct Case
    {
        const char* what;
        void (*damage)(UiMovieData&);
        const char* reason;
    };
    // Each case damages a copy of the compiled movie in memory, so the reader is also tested on
    // structures the compiler would never write.
    const Case cases[] = {
        {"a clip placing itself",
         [](UiMovieData& m) { m.nodes[1].placements.push_back(Placement(1, "self")); }, "not after it"},
        {"a placement past the timeline", [](UiMovieData& m) { m.nodes[0].placements[0].lastFrame = 4; },
         "past the timeline"},
        {"a jump out of the timeline",
         [](UiMovieData& m)
         {
             // A jump to frame 9 on a root of 3 frames must be refused as leaving the timeline.
             UiFrameAction jump;
             jump.kind = UiActionKind::GotoAndPlay;
             jump.targetFrame = 9;
             m.nodes[0].actions.push_back(jump);
         },
         "leaves"},
        {"a label past the end", [](UiMovieData& m) { m.nodes[0].labels.emplace_back("x", 7); }, "label"},
        {"objects doubling at every level",
         [](UiMovieData& m)
         {
             // Nodes 0 to 38 each place the next node twice, so the root would expand to 2^39
             // objects; the check must count instead of instancing, or it would run out of memory.
             m.nodes.resize(40);
             for (uint32_t i = 0; i + 1 < 40; ++i)
             {
                 m.nodes[i] = UiNodeDef();
                 m.nodes[i].placements = {Placement(i + 1, "a"), Placement(i + 1, "b")};
             }
             m.nodes[39] = UiNodeDef();
         },
         "too many objects"},
    };
    for (const Case& c : cases)
    {
        UiMovieData damaged = *movie;
        c.damage(damaged);
        EXPECT_FALSE(ValidateUiMovie(damaged, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The reader applies the same checks to the written bytes.
        const std::vector<uint8_t> bytes = WriteUiMovie(damaged);
        UiMovieData read;
        EXPECT_FALSE(ReadUiMovie(bytes.data(), bytes.size(), read, error)) << c.what;
    }
}

TEST(UiMovieFile, TextsConvertBetweenUtf8AndUtf16)
{
    // Covers one-, two-, three- and four-byte UTF-8 forms; the last character needs a surrogate
    // pair in UTF-16.
    const std::u16string wide = u"Zo\u00E9 \u20AC \U0001F600";
    EXPECT_EQ(UiUtf8ToUtf16(UiUtf16ToUtf8(wide)), wide);
    EXPECT_EQ(UiUtf16ToUtf8(wide), "Zo\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    // Broken input becomes replacement characters, never a read past the end.
    EXPECT_EQ(UiUtf8ToUtf16("a\xE2\x82"), u"a\uFFFD\uFFFD");
    // C0 AF is a two-byte encoding of a character that fits in one byte, so both bytes are
    // replaced.
    EXPECT_EQ(UiUtf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong";
    // A lone high surrogate encodes as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(UiUtf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

} // namespace
