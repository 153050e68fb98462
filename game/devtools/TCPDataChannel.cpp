/*
 * Keeps one TCP socket and frames messages on it: Send writes a 4-byte big-endian length and then
 * the bytes, and Receive reads the length without waiting and then the body with waiting. Connect
 * first accepts a client when set up as a server, then tries to connect out. A failed attempt sets
 * the retry time that ReconnectIfDown checks before each transfer. Any failed or stalled transfer
 * goes through FailTransfer, which records the error in m_status and disconnects. A length prefix
 * read in part stays in m_lengthBytes across Receive calls until its rest arrives.
 */
#include "game/devtools/TCPDataChannel.h"

#include <cerrno>
#include <cstdio>

#include "Core/Format.h"
#include "platform/net/TcpSocket.h"
#include "platform/os/HighResolutionClock.h"

namespace
{
// Every status line of the channel goes to standard error.
void WriteDebugLine(const char* text)
{
    std::fputs(text, stderr);
}

// Streams the error number into the pattern through Format and copies the result into a String,
// which becomes the status text.
String FormatError(const char* pattern, int32_t error)
{
    return String((Format(pattern) << error).CStr());
}
} // namespace

TCPDataChannel::TCPDataChannel(const TCPDataChannelSettings& settings)
    : m_settings(settings), m_status("not yet connected")
{
    // Without connectNow the socket stays closed until Connect is called or a transfer with
    // reconnect set tries it, since m_nextAttempt starts at 0.
    if (m_settings.connectNow)
        Connect();
}

TCPDataChannel::~TCPDataChannel()
{
    // Closes an open socket so it does not outlive the channel; a channel never connected does
    // nothing here.
    Disconnect();
}

void TCPDataChannel::Connect()
{
    if (IsConnected())
        return;
    WriteDebugLine("TCPDataChannel: Trying to connect...\n");
    // A server first waits up to connectTimeoutMs for one client; when none came, it still tries
    // to connect out to the same host and port.
    if (m_settings.server)
        AcceptClient();
    if (!IsConnected())
        ConnectClient();
    // m_established is what ReconnectIfDown checks; on failure the next automatic attempt is set
    // retryDelaySeconds ahead, e.g. a failure at clock 100.0 with the default 5.0 allows the next
    // at 105.0.
    if (IsConnected())
        m_established = true;
    else
        m_nextAttempt = Platform::GetClockSeconds() + m_settings.retryDelaySeconds;
    WriteDebugLine("TCPDataChannel: Status: ");
    WriteDebugLine(m_status.CStr());
    WriteDebugLine("\n");
}

void TCPDataChannel::AcceptClient()
{
    // The link counts as down until FinishAttempt gets a socket.
    m_linkUp = false;
    int error = 0;
    const int socket =
        Platform::AcceptTcp(m_settings.host.CStr(), m_settings.port, m_settings.connectTimeoutMs, error);
    FinishAttempt(socket, error, "Win32: accept failed: {0}");
}

void TCPDataChannel::ConnectClient()
{
    m_linkUp = false;
    int error = 0;
    const int socket =
        Platform::ConnectTcp(m_settings.host.CStr(), m_settings.port, m_settings.connectTimeoutMs, error);
    FinishAttempt(socket, error, "Win32: connect failed: {0}");
}

void TCPDataChannel::FinishAttempt(int32_t socket, int32_t error, const char* failure)
{
    // On failure the socket stays closed and only the status records why.
    if (socket == Platform::kNoSocket)
    {
        m_status = FormatError(failure, error);
        return;
    }
    m_socket = socket;
    m_linkUp = true;
    // A new connection starts with no partial length prefix, so bytes kept from an earlier stream
    // are not mixed in.
    m_lengthCount = 0;
    m_status = "connected";
}

void TCPDataChannel::Disconnect()
{
    if (!IsConnected())
        return;
    WriteDebugLine("TCPDataChannel: Disconnecting...\n");
    // After a failed transfer FailTransfer has already cleared m_linkUp, so no send shutdown is
    // tried and the error status it set is kept instead of becoming "disconnected".
    if (m_linkUp)
    {
        Platform::ShutdownTcpSend(m_socket);
        m_status = "disconnected";
    }
    Platform::CloseTcp(m_socket);
    m_socket = Platform::kNoSocket;
    // Clearing m_established lets ReconnectIfDown try again once m_nextAttempt has passed.
    m_established = false;
    m_lengthCount = 0;
    WriteDebugLine("TCPDataChannel: Status: ");
    WriteDebugLine(m_status.CStr());
    WriteDebugLine("\n");
}

void TCPDataChannel::ReconnectIfDown()
{
    // A failed attempt is not repeated before the retry delay: a frame pays
    // for at most one bounded attempt, not one per message.
    if (m_settings.reconnect && !m_established && Platform::GetClockSeconds() >= m_nextAttempt)
        Connect();
}

void TCPDataChannel::Send(const uint8_t* data, uint32_t size)
{
    ReconnectIfDown();
    // Null or empty data sends nothing, not even a zero length; the reconnect above still happens.
    if (data == nullptr || size == 0)
        return;
    // Big-endian length: a size of 300 goes out as the bytes 0, 0, 1, 44.
    const uint8_t length[4] = {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                               static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    // The body goes out only after the whole prefix did; a failed prefix has already disconnected.
    if (SendAll(length, 4))
        SendAll(data, size);
}

void TCPDataChannel::SendBuffer(const DataBuffer& buffer)
{
    Send(buffer.Data(), static_cast<uint32_t>(buffer.Size()));
}

bool TCPDataChannel::SendAll(const uint8_t* data, uint32_t size)
{
    if (!IsConnected() || !m_linkUp)
        return false;
    uint32_t done = 0;
    while (done < size)
    {
        const Platform::TcpTransfer sent = Platform::SendTcp(m_socket, data + done, size - done);
        if (sent.count > 0)
        {
            // Partial sends are normal; the loop resumes at the first byte not yet taken.
            done += static_cast<uint32_t>(sent.count);
            continue;
        }
        // A full socket waits for room, but a viewer that reads nothing for
        // the stall bound is given up.
        if (sent.wouldBlock && Platform::WaitTcp(m_socket, true, m_settings.stallTimeoutMs))
            continue;
        // A wait that ran out is reported as ETIMEDOUT; any other failure with the socket's own
        // error.
        FailTransfer("Win32: send failed: {0}", sent.wouldBlock ? ETIMEDOUT : sent.error);
        return false;
    }
    return true;
}

DataBuffer TCPDataChannel::Receive()
{
    ReconnectIfDown();
    DataBuffer buffer;
    // The prefix read does not wait: with fewer than 4 bytes in, they stay in m_lengthBytes and
    // this call returns an empty buffer, so a frame polling with no message is not held up.
    if (!ReceiveInto(m_lengthBytes, 4, m_lengthCount, false) || m_lengthCount < 4)
        return buffer;
    // Reset before the body read, so the next message's prefix starts from its first byte whatever
    // happens to this body.
    m_lengthCount = 0;
    const uint32_t length = (static_cast<uint32_t>(m_lengthBytes[0]) << 24) |
                            (static_cast<uint32_t>(m_lengthBytes[1]) << 16) |
                            (static_cast<uint32_t>(m_lengthBytes[2]) << 8) | m_lengthBytes[3];
    // A zero-length message gives an empty buffer, the same as no message.
    if (length == 0)
        return buffer;
    // A length past the cap is not allocated: the stream cannot be trusted.
    if (length > kMaxMessageSize)
    {
        FailTransfer("Win32: recv failed: {0}", EMSGSIZE);
        return buffer;
    }
    buffer.Resize(length);
    uint32_t done = 0;
    // The body read waits up to stallTimeoutMs for each missing part; a failure disconnects and
    // returns an empty buffer instead of a partial message.
    if (!ReceiveInto(buffer.Data(), length, done, true))
        buffer.Clear();
    return buffer;
}

bool TCPDataChannel::ReceiveInto(uint8_t* data, uint32_t size, uint32_t& done, bool wait)
{
    if (!IsConnected() || !m_linkUp)
        return false;
    while (done < size)
    {
        const Platform::TcpTransfer received = Platform::ReceiveTcp(m_socket, data + done, size - done);
        if (received.count > 0)
        {
            done += static_cast<uint32_t>(received.count);
            continue;
        }
        // Without wait, an empty socket ends the read with true, and done keeps how far it got.
        if (received.wouldBlock && !wait)
            return true;
        if (received.wouldBlock && Platform::WaitTcp(m_socket, false, m_settings.stallTimeoutMs))
            continue;
        FailTransfer("Win32: recv failed: {0}", received.wouldBlock ? ETIMEDOUT : received.error);
        return false;
    }
    return true;
}

// m_linkUp is cleared before Disconnect so no shutdown is tried on a broken link and this error
// status is kept.
void TCPDataChannel::FailTransfer(const char* pattern, int32_t error)
{
    m_status = FormatError(pattern, error);
    m_linkUp = false;
    Disconnect();
}

SharedPtr<TCPDataChannel> CreateTCPDataChannel(const TCPDataChannelSettings& settings)
{
    return MakeShared<TCPDataChannel>(settings);
}
