#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "game/devtools/DataChannel.h"

// How a TCPDataChannel connects. The bounds after the first five fields keep
// a frame from waiting on a viewer that is gone or slow; tests shorten them.
struct TCPDataChannelSettings
{
    // Dotted IPv4 address: where to connect, or where to listen as a server.
    String host;
    uint16_t port = 0;
    // Connect in the constructor.
    bool connectNow = false;
    // Before each send or receive, connect again when not established.
    bool reconnect = false;
    // First wait for one client on host:port, then try to connect out.
    bool server = false;

    // The longest a connect or an accept waits.
    int32_t connectTimeoutMs = 200;
    // After a failed attempt, the automatic reconnect waits this long.
    double retryDelaySeconds = 5.0;
    // A send that cannot go on, or a receive missing a message's rest, for
    // this long gives up and disconnects.
    int32_t stallTimeoutMs = 2000;
};

// TCPDataChannel: length-prefixed messages over one TCP connection, as a
// client or as a server of one client. On the wire each message is its length
// as 4 big-endian bytes, then its bytes. Transfers never block the caller past
// the stall bound, and a length above kMaxMessageSize is refused.
class TCPDataChannel final : public DataChannel
{
public:
    static constexpr uint32_t kMaxMessageSize = 16u * 1024u * 1024u;

    explicit TCPDataChannel(const TCPDataChannelSettings& settings);
    ~TCPDataChannel() override;

    TCPDataChannel(const TCPDataChannel&) = delete;
    TCPDataChannel& operator=(const TCPDataChannel&) = delete;

    // One connection attempt; nothing when the socket is open.
    void Connect() override;
    // Closes the socket; a link still up is shut down for sending first.
    void Disconnect() override;
    bool IsConnected() const override { return m_socket >= 0; }
    const String& GetStatus() const override { return m_status; }
    DataBuffer Receive() override;
    void SendBuffer(const DataBuffer& buffer) override;
    void Send(const uint8_t* data, uint32_t size) override;

private:
    void ReconnectIfDown();
    void AcceptClient();
    void ConnectClient();
    void FinishAttempt(int32_t socket, int32_t error, const char* failure);
    bool SendAll(const uint8_t* data, uint32_t size);
    // Reads up to size bytes into data from offset done; without waiting it
    // stops when the socket is empty. False when the link failed.
    bool ReceiveInto(uint8_t* data, uint32_t size, uint32_t& done, bool wait);
    void FailTransfer(const char* pattern, int32_t error);

    TCPDataChannelSettings m_settings;
    int32_t m_socket = -1;
    bool m_linkUp = true;
    bool m_established = false;
    String m_status;
    // The earliest time of the next automatic attempt after a failed one.
    double m_nextAttempt = 0.0;
    // A length prefix that arrived in part waits here for its rest.
    uint8_t m_lengthBytes[4] = {};
    uint32_t m_lengthCount = 0;
};

SharedPtr<TCPDataChannel> CreateTCPDataChannel(const TCPDataChannelSettings& settings);
