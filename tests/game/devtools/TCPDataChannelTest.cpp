/*
 * Runs TCPDataChannel against a LoopbackViewer on 127.0.0.1. The tests cover framing in both
 * directions, a length that arrives in parts, refusal of bad streams, reconnecting after the peer
 * closes, and the retry delay when nobody listens. The last test swaps the platform clock for
 * ManualClock, so time moves only when g_now changes, and restores the default clock with nullptr
 * at its end.
 */
#include "game/devtools/TCPDataChannel.h"

#include "platform/os/HighResolutionClock.h"

#include "LoopbackViewer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
// connectNow makes the constructor connect at once, so a listening viewer can accept right after
// construction.
TCPDataChannelSettings ClientOf(uint16_t port)
{
    TCPDataChannelSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.connectNow = true;
    settings.reconnect = true;
    settings.stallTimeoutMs = 100;
    return settings;
}

std::string Text(const DataBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

// The value ManualClock returns; a test moves time only by adding to it.
double g_now = 100.0;
double ManualClock()
{
    return g_now;
}

TEST(TCPDataChannel, FramesMessagesBothWaysAndKeepsALengthThatArrivedInPart)
{
    LoopbackViewer viewer;
    TCPDataChannel channel(ClientOf(viewer.Port()));
    ASSERT_TRUE(viewer.Accept());
    EXPECT_STREQ(channel.GetStatus().CStr(), "connected");

    const uint8_t hello[] = {'h', 'e', 'l', 'l', 'o'};
    channel.Send(hello, sizeof(hello));
    channel.Send(hello, 0); // empty messages never travel
    // Four length bytes plus five payload bytes; the zero-size send adds nothing.
    EXPECT_EQ(viewer.Read(9), Framed("hello"));

    // Nothing waiting: an empty result at once.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(channel.Receive().IsEmpty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));

    // Two bytes of the length now, the rest later: the stream stays in step.
    const std::string frame = Framed("world");
    // Only the first two of the four length bytes are sent; each sleep lets the bytes reach the
    // channel before Receive runs.
    viewer.Write(frame.substr(0, 2));
    usleep(20000);
    EXPECT_TRUE(channel.Receive().IsEmpty());
    viewer.Write(frame.substr(2));
    usleep(20000);
    EXPECT_EQ(Text(channel.Receive()), "world");
    EXPECT_TRUE(channel.IsConnected());
}

TEST(TCPDataChannel, RefusesBadStreamsByDisconnecting)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The first prefix reads big-endian as 16777217 bytes. The second is the full length of a
    // ten-byte message followed by only three of its payload bytes.
    const Case cases[] = {
        {"length above the cap", std::string{char(0x01), char(0x00), char(0x00), char(0x01)}},
        {"message's rest never comes", Framed("0123456789").substr(0, 7)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackViewer viewer;
        TCPDataChannel channel(ClientOf(viewer.Port()));
        ASSERT_TRUE(viewer.Accept());
        viewer.Write(c.bytes);
        usleep(20000);
        EXPECT_TRUE(channel.Receive().IsEmpty());
        EXPECT_FALSE(channel.IsConnected());
        // rfind with position 0 can only match at the start, so this checks that the status begins
        // with the prefix.
        EXPECT_EQ(std::string(channel.GetStatus().CStr()).rfind("Win32: recv failed: ", 0), 0u);
    }
}

TEST(TCPDataChannel, ReconnectsAfterTheViewerCloses)
{
    LoopbackViewer viewer;
    TCPDataChannel channel(ClientOf(viewer.Port()));
    ASSERT_TRUE(viewer.Accept());
    viewer.CloseClient();

    // The closed viewer fails a send (the first may still be buffered) without
    // a signal ending the process.
    const uint8_t ping[] = {'p'};
    // Sends up to ten times, 10 ms apart, and stops as soon as the channel sees the failure.
    for (int i = 0; i < 10 && channel.IsConnected(); ++i)
    {
        channel.Send(ping, 1);
        usleep(10000);
    }
    EXPECT_FALSE(channel.IsConnected());
    EXPECT_EQ(std::string(channel.GetStatus().CStr()).rfind("Win32: send failed: ", 0), 0u);

    // With reconnect on, this send connects anew; the framed ping is 5 bytes.
    channel.Send(ping, 1);
    ASSERT_TRUE(viewer.Accept());
    EXPECT_EQ(viewer.Read(5), Framed("p"));
}

TEST(TCPDataChannel, WithoutAViewerAFailedAttemptWaitsForTheRetryDelay)
{
    LoopbackViewer viewer(false);
    Platform::SetClockSource(ManualClock);
    TCPDataChannel channel(ClientOf(viewer.Port()));
    EXPECT_FALSE(channel.IsConnected());
    EXPECT_EQ(std::string(channel.GetStatus().CStr()).rfind("Win32: connect failed: ", 0), 0u);

    // The viewer is there now, but sends before the delay make no attempt.
    viewer.Listen();
    const uint8_t ping[] = {'p'};
    // 4.9 after the failed attempt is short of the delay, so no connect is tried even though the
    // viewer now listens.
    g_now += 4.9;
    channel.Send(ping, 1);
    EXPECT_FALSE(channel.IsConnected());

    // At 5.0 the delay has passed, so this send connects and delivers the ping.
    g_now += 0.1;
    channel.Send(ping, 1);
    EXPECT_TRUE(channel.IsConnected());
    ASSERT_TRUE(viewer.Accept());
    EXPECT_EQ(viewer.Read(5), Framed("p"));
    Platform::SetClockSource(nullptr);
}
} // namespace
