/*
 * Drives the POSIX async file layer on a 5000-byte temporary file: opening it, reading its size,
 * allocating pages and reading from it, with each completion callback running on the thread that
 * pumps RunCompletions. It also checks that FIFOs, folders, missing paths and unreadable files are
 * refused at once with a reason on standard error, and that the current folder and its sector size
 * can be read.
 */
#include "platform/os/PosixAsyncFileIo.h"

#include "fakes/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class PosixAsyncFileIoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkstemp replaces the XXXXXX with a unique name and creates the file.
        char pattern[] = "/tmp/vantorr-async-XXXXXX";
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        m_path = pattern;
        m_bytes.resize(5000);
        for (size_t i = 0; i < m_bytes.size(); ++i)
            m_bytes[i] = static_cast<char>(i * 13);
        ASSERT_EQ(write(fd, m_bytes.data(), m_bytes.size()), static_cast<ssize_t>(m_bytes.size()));
        close(fd);
    }

    void TearDown() override { std::remove(m_path.c_str()); }

    // Pumps until the completion ran, for at most five seconds.
    void WaitFor(const bool& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The callback sets done from inside RunCompletions; the assert after the loop fails the
        // test if five seconds pass first.
        while (!done && std::chrono::steady_clock::now() < deadline)
        {
            io.RunCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }

    Platform::PosixAsyncFileIo io;
    std::string m_path;
    std::vector<char> m_bytes;
};

TEST_F(PosixAsyncFileIoTest, ReadsCompleteOnTheCallingThreadWithTheFilesBytes)
{
    const auto file = io.Open(m_path.c_str());
    ASSERT_NE(file, Platform::AsyncFileIo::kInvalidFile);
    uint64_t size = 0;
    ASSERT_TRUE(io.GetFileSize(file, size));
    EXPECT_EQ(size, 5000u);

    // The window reaches past the end: only the file's bytes arrive.
    void* memory = io.AllocatePages(65536);
    ASSERT_NE(memory, nullptr);
    bool done = false;
    int error = -1;
    uint32_t transferred = 0;
    const auto caller = std::this_thread::get_id();
    // Asks for 8192 bytes from offset 0 into the 65536-byte buffer; the file holds only 5000, so
    // 5000 is the count expected.
    ASSERT_TRUE(io.StartRead(file, memory, 8192, 0,
                             [&](int e, uint32_t t)
                             {
                                 // This holds because WaitFor calls RunCompletions on this same
                                 // thread.
                                 EXPECT_EQ(std::this_thread::get_id(), caller);
                                 error = e;
                                 transferred = t;
                                 done = true;
                             }));
    WaitFor(done);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(transferred, 5000u);
    EXPECT_EQ(std::memcmp(memory, m_bytes.data(), 5000), 0);

    // The pages are freed with the size they were allocated with.
    io.FreePages(memory, 65536);
    io.Close(file);
}

TEST_F(PosixAsyncFileIoTest, MissingFilesAndFoldersDoNotOpen)
{
    EXPECT_EQ(io.Open("/nonexistent/vantorr"), Platform::AsyncFileIo::kInvalidFile);
    // A folder is not opened, and FileExists reports false for it.
    EXPECT_EQ(io.Open("/tmp"), Platform::AsyncFileIo::kInvalidFile);
    EXPECT_FALSE(io.FileExists("/tmp"));
    EXPECT_TRUE(io.FileExists(m_path.c_str()));
    char byte = 0;
    // A read on the invalid handle is refused at the start call itself.
    EXPECT_FALSE(io.StartRead(Platform::AsyncFileIo::kInvalidFile, &byte, 1, 0, [](int, uint32_t) {}));
}

// What stands at a path that is not a readable regular file is refused at
// once, and standard error says why.
TEST_F(PosixAsyncFileIoTest, RefusesWhatIsNotARegularFileAndSaysWhy)
{
    ScopedTempFolder folder;
    const std::string fifo = folder.Path() + "/package";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string unreadable = folder.Path() + "/locked";
    std::FILE* locked = std::fopen(unreadable.c_str(), "w");
    ASSERT_NE(locked, nullptr);
    std::fclose(locked);
    // Mode 0 leaves the owner no read permission.
    chmod(unreadable.c_str(), 0);

    struct Case
    {
        std::string path;
        const char* why;
    };
    std::vector<Case> cases = {
        {fifo, "not a regular file"},
        {folder.Path(), "not a regular file"},
        {folder.Path() + "/absent", "missing"},
        {m_path + "/below-a-file", "missing"},
    };
    // Root reads any file whatever its mode.
    if (geteuid() != 0)
        cases.push_back({unreadable, "not readable"});

    for (const Case& c : cases)
    {
        // Standard error is captured for each case, so the expected "path: reason" text is
        // searched for in that case's output alone.
        testing::internal::CaptureStderr();
        // Opened on a helper so that a blocking open fails the test instead of hanging it.
        auto opened = std::async(std::launch::async, [&] { return io.Open(c.path.c_str()); });
        const bool finished = opened.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // If Open is still blocked on the FIFO, opening its write end without blocking lets that
        // open return, so get() below does not hang.
        if (!finished)
            close(open(c.path.c_str(), O_WRONLY | O_NONBLOCK)); // releases a reader waiting on the FIFO
        const auto file = opened.get();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(finished) << c.path;
        EXPECT_EQ(file, Platform::AsyncFileIo::kInvalidFile) << c.path;
        // A handle opened by mistake is closed so that it does not outlive its case.
        if (file != Platform::AsyncFileIo::kInvalidFile)
            io.Close(file);
        EXPECT_NE(said.find(c.path + ": " + c.why), std::string::npos) << said;
    }
}

TEST_F(PosixAsyncFileIoTest, ReportsDirectoryAndSectorSize)
{
    std::string directory;
    ASSERT_TRUE(io.GetCurrentDirectory(directory));
    uint32_t sector = 0;
    ASSERT_TRUE(io.GetSectorSize(directory, sector));
    EXPECT_GT(sector, 0u);
}

} // namespace
