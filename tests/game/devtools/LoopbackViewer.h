/*
 * Gives each test a loopback TCP listener on a port the system picks, and one accepted client
 * socket that Write and Read use. Framed builds the four-byte big-endian length prefix that the
 * channel puts before each message. Accept must succeed before Write or Read, because the client
 * descriptor is -1 until then.
 */
#pragma once

// The viewer's side of the data channel in tests: a blocking listener on
// 127.0.0.1 with a port the system chooses, and the channel's framing.

#include <arpa/inet.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class LoopbackViewer
{
public:
    explicit LoopbackViewer(bool listening = true)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        if (listening)
            Listen();
        socklen_t length = sizeof(address);
        // The zeroed address asked for port 0, and getsockname reports the port the system gave.
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackViewer()
    {
        CloseClient();
        close(m_listener);
    }

    uint16_t Port() const { return m_port; }
    // Bound but not listening, the port refuses connections.
    void Listen() { EXPECT_EQ(listen(m_listener, 4), 0); }
    bool Accept()
    {
        pollfd entry{m_listener, POLLIN, 0};
        // Waits up to 2000 ms for a pending connection; a timeout or a poll error returns false
        // without calling accept.
        if (poll(&entry, 1, 2000) != 1)
            return false;
        m_client = accept(m_listener, nullptr, nullptr);
        return m_client >= 0;
    }
    void CloseClient()
    {
        if (m_client >= 0)
            close(m_client);
        // Resetting to -1 means a second call, including the one in the destructor, closes
        // nothing.
        m_client = -1;
    }
    void Write(const std::string& bytes)
    {
        ASSERT_EQ(write(m_client, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    std::string Read(size_t size)
    {
        std::string bytes(size, '\0');
        size_t done = 0;
        // read may return fewer bytes than asked, so it loops; end of stream or an error stops it,
        // and the result is shortened to what arrived.
        while (done < size)
        {
            const ssize_t n = read(m_client, bytes.data() + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
        return bytes;
    }

private:
    int m_listener = -1;
    int m_client = -1;
    uint16_t m_port = 0;
};

inline std::string Framed(const std::string& payload)
{
    const uint32_t n = static_cast<uint32_t>(payload.size());
    // The length is big-endian, so a 5-byte payload gives 00 00 00 05 and Framed("hello") is 9
    // bytes.
    std::string frame{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return frame + payload;
}
