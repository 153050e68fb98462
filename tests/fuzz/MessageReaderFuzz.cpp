// The room message reader over arbitrary bodies: a body either fails as a
// whole or reads as one message whose written form reads back and writes
// again unchanged. The written form may differ from the body: the reader
// keeps what it documents it keeps (a name cut to its 64 units, for one).

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "game/network/relay/MessageRelay.h"

namespace
{
// The relay registers the sixteen classes; nothing is ever sent or received.
class SilentConnection : public DatagramConnection
{
public:
    uint32_t GetHeaderSize() const override { return 0; }
    bool IsReliable() const override { return true; }
    bool IsAlive() const override { return true; }
    void Send(const DatagramPacket&) override {}
    OwnerPtr<DatagramPacket> Receive() override { return OwnerPtr<DatagramPacket>(); }
    void AddStatistics(NetworkStatisticList&) override {}
};

uint32_t BitAt(const ByteVector& bytes, uint32_t index)
{
    return (bytes[index / 8] >> (index % 8)) & 1u;
}

bool SameBits(const BitStream& a, const BitStream& b)
{
    if (a.GetLength() != b.GetLength())
        return false;
    for (uint32_t i = 0; i < a.GetLength(); ++i)
        if (BitAt(a.GetData(), i) != BitAt(b.GetData(), i))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 70000)
        return 0;
    static MessageRelay relay(OwnerPtr<MessageDispatcher>(
        new MessageDispatcher(SharedPtr<DatagramConnection>(new SilentConnection()))));
    const MessageRegistry& registry = relay.GetDispatcher().GetRegistry();

    BitStream stream(data, static_cast<uint32_t>(size) * 8);
    const OwnerPtr<NetworkMessage> message = registry.Read(stream);
    if (!message)
        return 0;
    FuzzCheck(!stream.HasFailed());

    BitStream written;
    FuzzCheck(registry.Write(*message, written));
    BitStream reread(written.GetData().Data(), written.GetLength());
    const OwnerPtr<NetworkMessage> again = registry.Read(reread);
    FuzzCheck(again && !reread.HasFailed() && reread.GetPosition() == written.GetLength());
    BitStream rewritten;
    FuzzCheck(registry.Write(*again, rewritten));
    FuzzCheck(SameBits(written, rewritten));
    return 0;
}
