// The room message reader over arbitrary bodies: a body either fails as a
// whole or reads as one message that, written again, gives back exactly the
// bits it was read from.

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
    const uint32_t consumed = stream.GetPosition();

    BitStream written;
    FuzzCheck(registry.Write(*message, written));
    FuzzCheck(written.GetLength() == consumed);
    for (uint32_t i = 0; i < consumed; ++i)
        FuzzCheck(BitAt(written.GetData(), i) == BitAt(stream.GetData(), i));
    return 0;
}
