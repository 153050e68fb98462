/*
 * Checks FileSystem's asynchronous file access, mostly over FakeAsyncFileIo, which holds files in
 * memory, logs each disk read with its offset and length, and can be told to fail. Requests never
 * finish inside the call that makes them: callbacks fire from FileSystem::Update, so the fixture
 * pumps updates until a callback has run. Reads are served through 65536-byte windows of the file
 * kept in buffers. The cases check how many disk reads a pattern of requests causes, the order
 * callbacks fire in, that failures end short with fatal error 5, seek limits and start-up errors.
 * The last case runs the same calls against a temporary file on the platform's own I/O.
 */
#include "FileSystem/FileSystem.h"
#include "Core/FatalError.h"
#include "fakes/FakeAsyncFileIo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <list>
#include <thread>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// The file system takes a plain function and a context; these wrappers let the
// tests hand it lambdas. Each lambda is kept for the rest of the test program.
template <typename Result> using Handler = std::function<void(const Result&)>;

// The context is the std::function stored by Keep; this trampoline matches the plain function
// signature FileSystem takes.
template <typename Result> void CallHandler(void* context, const Result& result)
{
    (*static_cast<Handler<Result>*>(context))(result);
}

template <typename Result> Handler<Result>* Keep(Handler<Result> handler)
{
    // One list per result type. A list never moves its elements, so the returned pointer stays
    // valid as more handlers are added; nothing is ever removed.
    static std::list<Handler<Result>> kept;
    kept.push_back(std::move(handler));
    return &kept.back();
}

void Open(const char* path, Handler<FileOpenResult> handler)
{
    // The kept handler's address doubles as the callback context.
    FileSystem::Open(path, &CallHandler<FileOpenResult>, Keep(std::move(handler)));
}

void Read(FileHandle* file, void* destination, uint32_t capacity, uint32_t size,
          Handler<FileReadResult> handler)
{
    // capacity is the destination's size and size is the number of bytes wanted; the tests pass
    // the same value for both.
    FileSystem::Read(file, destination, capacity, size, &CallHandler<FileReadResult>,
                     Keep(std::move(handler)));
}

void Seek(FileHandle* file, FileSeekOrigin origin, uint32_t direction, uint32_t distance,
          Handler<FileSeekResult> handler)
{
    // An empty handler passes a null callback and context, for seeks whose completion no one waits
    // on.
    if (!handler)
    {
        FileSystem::Seek(file, origin, direction, distance, nullptr, nullptr);
        return;
    }
    FileSystem::Seek(file, origin, direction, distance, &CallHandler<FileSeekResult>,
                     Keep(std::move(handler)));
}

void Close(FileHandle* file, Handler<FileResult> handler)
{
    // Likewise for a close that no one waits on.
    if (!handler)
    {
        FileSystem::Close(file, nullptr, nullptr);
        return;
    }
    FileSystem::Close(file, &CallHandler<FileResult>, Keep(std::move(handler)));
}

std::vector<std::pair<int, std::string>> g_fatalErrors;

int RecordFatalError(int code, const char* message)
{
    // Every fatal error is appended in order, so tests can check both code and message.
    g_fatalErrors.emplace_back(code, message);
    return 0;
}

class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Errors are cleared for each test, and the recording handler replaces the current one
        // until TearDown restores it.
        g_fatalErrors.clear();
        m_previousHandler = GetFatalErrorHandler();
        SetFatalErrorHandler(RecordFatalError);
    }

    void TearDown() override
    {
        // Shutting down after each test lets the next test call Init afresh.
        FileSystem::Shutdown();
        SetFatalErrorHandler(m_previousHandler);
    }

    // Initialises the file system over the fake; the tests usually add their files before this
    // call.
    void Start() { FileSystem::Init(io); }

    FileHandle* OpenSync(const char* path)
    {
        // Stays null if the open callback reports no file, as happens for a missing path.
        FileHandle* file = nullptr;
        bool fired = false;
        Open(path,
             [&](const FileOpenResult& result)
             {
                 file = result.file;
                 fired = true;
             });
        PumpUntil(fired);
        return file;
    }

    // Reads size bytes and pumps until the callback fired; gives bytesRead.
    uint32_t ReadSync(FileHandle* file, void* destination, uint32_t size)
    {
        // UINT32_MAX marks a callback that never ran, as distinct from a read of 0 bytes.
        uint32_t bytesRead = UINT32_MAX;
        bool fired = false;
        Read(file, destination, size, size,
             [&](const FileReadResult& result)
             {
                 bytesRead = result.bytesRead;
                 fired = true;
             });
        PumpUntil(fired);
        return bytesRead;
    }

    void PumpUntil(const bool& fired)
    {
        // Pumps up to 100 updates. A gtest ASSERT inside a helper ends only the helper, so the
        // caller carries on and its later checks report the outcome.
        for (int i = 0; i < 100 && !fired; ++i)
            FileSystem::Update();
        ASSERT_TRUE(fired) << "callback never fired";
    }

    std::vector<uint64_t> ReadOffsets() const
    {
        std::vector<uint64_t> offsets;
        // The fake lists its reads in issue order.
        for (const auto& read : io.reads)
            offsets.push_back(read.offset);
        return offsets;
    }

    FakeAsyncFileIo io;
    FatalErrorHandler m_previousHandler = nullptr;
};

TEST_F(FileSystemTest, SmallReadsInOneWindowTouchTheDiskOnce)
{
    io.AddFile("a", FakeAsyncFileIo::Pattern(100000));
    Start();
    FileHandle* file = OpenSync("a");
    ASSERT_NE(file, nullptr);

    uint8_t head[5] = {};
    uint8_t entries[24] = {};
    // Both reads fall in the first window, so one disk read of the full 65536 bytes at offset 0
    // serves them, and the position ends at 5 + 24 = 29.
    ASSERT_EQ(ReadSync(file, head, 5), 5u);
    ASSERT_EQ(ReadSync(file, entries, 24), 24u);

    ASSERT_EQ(io.reads.size(), 1u);
    EXPECT_EQ(io.reads[0].offset, 0u);
    EXPECT_EQ(io.reads[0].length, 65536u);
    // The two reads must hold the pattern's first 29 bytes, split 5 and 24.
    const auto expected = FakeAsyncFileIo::Pattern(29);
    EXPECT_EQ(std::vector<uint8_t>(head, head + 5),
              std::vector<uint8_t>(expected.begin(), expected.begin() + 5));
    EXPECT_EQ(std::vector<uint8_t>(entries, entries + 24),
              std::vector<uint8_t>(expected.begin() + 5, expected.end()));
    EXPECT_EQ(file->GetPosition(), 29u);
    EXPECT_TRUE(g_fatalErrors.empty());
}

TEST_F(FileSystemTest, BuffersKeepTheirWindowsUntilTakenInBufferOrder)
{
    const auto bytes = FakeAsyncFileIo::Pattern(200000);
    io.AddFile("a", bytes);
    Start();
    FileHandle* file = OpenSync("a");
    // Seeks to offset, reads size bytes there and compares them with the file's own bytes.
    auto readAt = [&](uint32_t offset, uint32_t size)
    {
        bool sought = false;
        Seek(file, FileSeekOrigin::Start, 0, offset, [&](const FileSeekResult&) { sought = true; });
        PumpUntil(sought);
        std::vector<uint8_t> got(size);
        ASSERT_EQ(ReadSync(file, got.data(), size), size);
        EXPECT_EQ(got, std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + size));
    };
    // A read across two windows fills both buffers; both stay valid after it.
    readAt(65000, 1000);
    // The next two reads fall in windows 0 and 65536, both still buffered, so no disk read
    // follows.
    readAt(10, 10);
    readAt(65600, 10);
    EXPECT_EQ(ReadOffsets(), (std::vector<uint64_t>{0, 65536}));

    // A free buffer is taken in buffer order, so the next new window replaces
    // window 0 and keeps window 65536.
    readAt(140000, 10);
    // 140000 needs window 131072. 65700 is then still buffered, but 20 needs window 0 again, so
    // that window is read a second time.
    readAt(65700, 10);
    readAt(20, 10);
    EXPECT_EQ(ReadOffsets(), (std::vector<uint64_t>{0, 65536, 131072, 0}));
}

TEST_F(FileSystemTest, ReadSpanningWindowsIsServedWindowByWindow)
{
    const auto bytes = FakeAsyncFileIo::Pattern(200000);
    io.AddFile("a", bytes);
    Start();
    FileHandle* file = OpenSync("a");
    bool sought = false;
    // Reading 70000 bytes from 65530 ends at 135530, crossing windows 0, 65536 and 131072, each
    // read from disk once.
    Seek(file, FileSeekOrigin::Start, 0, 65530, [&](const FileSeekResult&) { sought = true; });
    PumpUntil(sought);

    std::vector<uint8_t> destination(70000);
    ASSERT_EQ(ReadSync(file, destination.data(), 70000), 70000u);
    EXPECT_EQ(ReadOffsets(), (std::vector<uint64_t>{0, 65536, 131072}));
    EXPECT_EQ(destination, std::vector<uint8_t>(bytes.begin() + 65530, bytes.begin() + 135530));
    EXPECT_EQ(file->GetPosition(), 135530u);
}

TEST_F(FileSystemTest, LastWindowIsRoundedUpToWholeSectors)
{
    io.AddFile("a", FakeAsyncFileIo::Pattern(100000));
    Start();
    FileHandle* file = OpenSync("a");
    std::vector<uint8_t> destination(100000);
    ASSERT_EQ(ReadSync(file, destination.data(), 100000), 100000u);
    ASSERT_EQ(io.reads.size(), 2u);
    EXPECT_EQ(io.reads[1].offset, 65536u);
    // The second window holds only 100000 − 65536 = 34464 bytes of file, but it is read as 34816
    // bytes, rounded up to whole sectors.
    EXPECT_EQ(io.reads[1].length, 34816u);
    EXPECT_EQ(destination, FakeAsyncFileIo::Pattern(100000));
}

TEST_F(FileSystemTest, ReadOfNothingCompletesInTheNextUpdate)
{
    io.AddFile("a", FakeAsyncFileIo::Pattern(10));
    Start();
    FileHandle* file = OpenSync("a");
    int calls = 0;
    Read(file, nullptr, 0, 0,
         [&](const FileReadResult& result)
         {
             EXPECT_EQ(result.bytesRead, 0u);
             ++calls;
         });
    // The callback does not fire inside Read. The next Update completes it without a disk read and
    // without moving the position.
    EXPECT_EQ(calls, 0);
    FileSystem::Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(file->GetPosition(), 0u);
    EXPECT_TRUE(io.reads.empty());
    EXPECT_TRUE(g_fatalErrors.empty());
}

TEST_F(FileSystemTest, CallbacksFireInRequestOrderAndLaterRequestsFollowEarlierOnes)
{
    const auto bytes = FakeAsyncFileIo::Pattern(300000);
    io.AddFile("a", bytes);
    Start();
    FileHandle* file = OpenSync("a");

    std::vector<std::string> order;
    std::vector<uint8_t> first(70000), second(8), third(8), fromCallback(8);
    // Three reads are queued back to back from position 0, so they cover 0..70000, 70000..70008
    // and 70008..70016, and their callbacks fire in that order.
    Read(file, first.data(), 70000, 70000,
         [&](const FileReadResult&)
         {
             order.push_back("first");
             // Requested from a callback: served after everything requested before it.
             Read(file, fromCallback.data(), 8, 8,
                  [&](const FileReadResult&) { order.push_back("fromCallback"); });
         });
    Read(file, second.data(), 8, 8, [&](const FileReadResult&) { order.push_back("second"); });
    Read(file, third.data(), 8, 8, [&](const FileReadResult&) { order.push_back("third"); });

    // Runs up to 20 updates, stopping once all four callbacks have run.
    for (int i = 0; i < 20 && order.size() < 4; ++i)
        FileSystem::Update();

    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "fromCallback"}));
    EXPECT_EQ(second, std::vector<uint8_t>(bytes.begin() + 70000, bytes.begin() + 70008));
    EXPECT_EQ(third, std::vector<uint8_t>(bytes.begin() + 70008, bytes.begin() + 70016));
    // The read requested from the first callback still follows third, starting at 70016.
    EXPECT_EQ(fromCallback, std::vector<uint8_t>(bytes.begin() + 70016, bytes.begin() + 70024));
}

TEST_F(FileSystemTest, CloseForgetsTheFilesWindows)
{
    // The two files hold different bytes, so a stale window from a would show up as 0xAA.
    io.AddFile("a", std::vector<uint8_t>(1000, 0xAA));
    io.AddFile("b", std::vector<uint8_t>(1000, 0xBB));
    Start();

    uint8_t byte = 0;
    FileHandle* a = OpenSync("a");
    ASSERT_EQ(ReadSync(a, &byte, 1), 1u);
    bool closed = false;
    Close(a,
          [&](const FileResult& result)
          {
              // The close result reports no file.
              EXPECT_EQ(result.file, nullptr);
              closed = true;
          });
    PumpUntil(closed);

    FileHandle* b = OpenSync("b");
    ASSERT_EQ(ReadSync(b, &byte, 1), 1u);
    EXPECT_EQ(byte, 0xBB);
    // Each file costs one disk read: b's first window is read afresh rather than taken from a's
    // buffer at the same offset.
    EXPECT_EQ(io.reads.size(), 2u);
}

TEST_F(FileSystemTest, OpeningAMissingFileGivesNoFileAndNoError)
{
    Start();
    // For a missing file the open completes with a null file and raises no fatal error.
    EXPECT_EQ(OpenSync("missing"), nullptr);
    EXPECT_TRUE(g_fatalErrors.empty());
    EXPECT_FALSE(FileSystem::FileExists("missing"));
}

// Every way a read can fail ends in a completed, short read that raises fatal
// error 5, and never hands the caller bytes that aren't the file's.
TEST_F(FileSystemTest, FailedReadsCompleteShortInsteadOfHanging)
{
    // Each case rebuilds everything: it shuts down, clears errors and starts a fresh fake. The
    // fault is set only after opening, so the open itself succeeds.
    struct Case
    {
        const char* name;
        void (*arrange)(FakeAsyncFileIo&);
        uint32_t fileSize;
        uint32_t toRead;
        uint32_t expectedRead;
    };
    // Reading 150 bytes from a 100-byte file yields the 100 that exist, and reading 80000 from
    // 70000 yields all 70000 across two windows. A read that cannot start, a disk error or a
    // transfer limited to 10 bytes each yield 0.
    const Case cases[] = {
        {"past the end", [](FakeAsyncFileIo&) {}, 100, 150, 100},
        {"past the end of a later window", [](FakeAsyncFileIo&) {}, 70000, 80000, 70000},
        {"read cannot start", [](FakeAsyncFileIo& fake) { fake.failStartRead = true; }, 100, 50, 0},
        {"disk error", [](FakeAsyncFileIo& fake) { fake.readError = 5; }, 100, 50, 0},
        {"short transfer", [](FakeAsyncFileIo& fake) { fake.transferLimit = 10; }, 100, 50, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FileSystem::Shutdown();
        g_fatalErrors.clear();
        io = FakeAsyncFileIo();
        const auto bytes = FakeAsyncFileIo::Pattern(c.fileSize);
        io.AddFile("a", bytes);
        Start();
        FileHandle* file = OpenSync("a");
        c.arrange(io);

        // The destination is pre-filled with 0xEE so any byte written past the reported count
        // shows up.
        std::vector<uint8_t> destination(c.toRead, 0xEE);
        EXPECT_EQ(ReadSync(file, destination.data(), c.toRead), c.expectedRead);
        EXPECT_EQ(std::vector<uint8_t>(destination.begin(), destination.begin() + c.expectedRead),
                  std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.expectedRead));
        for (uint32_t i = c.expectedRead; i < c.toRead; ++i)
            ASSERT_EQ(destination[i], 0xEE) << "byte " << i << " was written";

        ASSERT_EQ(g_fatalErrors.size(), 1u);
        EXPECT_EQ(g_fatalErrors[0].first, 5);
        // The message carries both counts, e.g. "BytesRead: 100, BytesToRead: 150".
        EXPECT_EQ(g_fatalErrors[0].second, "File read error. BytesRead: " + std::to_string(c.expectedRead) +
                                               ", BytesToRead: " + std::to_string(c.toRead));
    }
}

TEST_F(FileSystemTest, ClosingAFileWithReadsUnderWayFailsThemAndServesTheRest)
{
    io.AddFile("a", FakeAsyncFileIo::Pattern(1000));
    io.AddFile("b", std::vector<uint8_t>(1000, 0xBB));
    Start();
    FileHandle* a = OpenSync("a");
    FileHandle* b = OpenSync("b");

    std::vector<uint32_t> bytesRead;
    uint8_t inFlight[8], queued[8], other[8] = {};
    // When a is closed, the first read on it is under way in the fake (one pending completion) and
    // the second waits behind it.
    Read(a, inFlight, 8, 8, [&](const FileReadResult& r) { bytesRead.push_back(r.bytesRead); });
    Read(a, queued, 8, 8, [&](const FileReadResult& r) { bytesRead.push_back(r.bytesRead); });
    Read(b, other, 8, 8, [&](const FileReadResult& r) { bytesRead.push_back(r.bytesRead); });
    ASSERT_EQ(io.PendingCompletions(), 1u);
    // Closes a with no handler. Both reads on a then complete with 0 bytes, while b's read still
    // delivers its 8 bytes of 0xBB.
    Close(a, nullptr);

    for (int i = 0; i < 10 && bytesRead.size() < 3; ++i)
        FileSystem::Update();
    EXPECT_EQ(bytesRead, (std::vector<uint32_t>{0, 0, 8}));
    EXPECT_EQ(other[7], 0xBB);
}

TEST_F(FileSystemTest, SeekMovesOnlyWithinTheFile)
{
    struct Case
    {
        FileSeekOrigin origin;
        uint32_t direction;
        uint32_t distance;
        uint32_t expected;
    };
    // The file is 100 bytes long and every seek starts at position 40.
    const Case cases[] = {
        {FileSeekOrigin::Start, 0, 100, 100},  {FileSeekOrigin::Start, 0, 101, 40},
        {FileSeekOrigin::End, 0, 30, 70},      {FileSeekOrigin::End, 0, 101, 40},
        {FileSeekOrigin::Current, 0, 60, 100}, {FileSeekOrigin::Current, 0, 61, 40},
        {FileSeekOrigin::Current, 1, 40, 0},   {FileSeekOrigin::Current, 1, 41, 40},
    };
    // A seek may land on the end (100) but never past either end, and a rejected seek leaves the
    // position at 40. Seeking from End with direction 0 counts back from the end, so 30 gives 70;
    // direction 1 from Current moves back, so 40 gives 0.
    io.AddFile("a", FakeAsyncFileIo::Pattern(100));
    Start();
    FileHandle* file = OpenSync("a");
    for (const Case& c : cases)
    {
        bool done = false;
        // This reset seek has no callback. Requests complete in order, so once the measured seek's
        // callback fires the reset has also been applied.
        Seek(file, FileSeekOrigin::Start, 0, 40, nullptr);
        Seek(file, c.origin, c.direction, c.distance, [&](const FileSeekResult&) { done = true; });
        PumpUntil(done);
        EXPECT_EQ(file->GetPosition(), c.expected)
            << "origin " << int(c.origin) << " direction " << c.direction << " distance " << c.distance;
    }
}

TEST_F(FileSystemTest, StartUpFailuresAreFatal)
{
    // Each start-up fault raises its own fatal error: a missing current directory gives 2, and a
    // sector size that is not a power of two gives 3.
    io.failCurrentDirectory = true;
    Start();
    FileSystem::Shutdown();
    io.failCurrentDirectory = false;
    io.sectorSize = 3000; // not a power of two
    Start();
    ASSERT_EQ(g_fatalErrors.size(), 2u);
    EXPECT_EQ(g_fatalErrors[0], std::make_pair(2, std::string("Unable to get current directory.")));
    EXPECT_EQ(g_fatalErrors[1], std::make_pair(3, std::string("Unable to get disk sector size.")));
}

} // namespace

namespace
{

// The file system on the platform's own reads: a file written here comes back whole.
TEST(FileSystemOnThePlatform, ReadsARealFile)
{
    char path[] = "/tmp/vantorr-fs-XXXXXX";
    // mkstemp replaces the XXXXXX with a unique name, creates the file and returns an open
    // descriptor.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const auto bytes = FakeAsyncFileIo::Pattern(100000);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    close(fd);

    // Init without arguments uses the platform's own file I/O.
    FileSystem::Init();
    EXPECT_TRUE(FileSystem::FileExists(path));
    FileHandle* file = nullptr;
    // The open completes during later updates, and the read is requested once the handle appears.
    Open(path, [&](const FileOpenResult& result) { file = result.file; });
    std::vector<uint8_t> destination(bytes.size());
    bool read = false;
    bool requested = false;
    // Runs up to 10000 updates with a 100 µs pause each, giving the platform's asynchronous read
    // time to finish.
    for (int i = 0; i < 10000 && !read; ++i)
    {
        if (file != nullptr && !requested)
        {
            requested = true;
            Read(file, destination.data(), uint32_t(destination.size()), uint32_t(destination.size()),
                 [&](const FileReadResult& result)
                 {
                     EXPECT_EQ(result.bytesRead, bytes.size());
                     read = true;
                 });
        }
        FileSystem::Update();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(destination, bytes);
    EXPECT_EQ(FileSystem::GetFileSize(file), 100000u);
    // Closes with no handler and runs one more update before Shutdown; the temporary file is
    // removed at the end.
    Close(file, nullptr);
    FileSystem::Update();
    FileSystem::Shutdown();
    std::remove(path);
}

} // namespace
