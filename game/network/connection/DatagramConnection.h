#pragma once

#include "Core/DatagramPacket.h"
#include "Core/OwnerPtr.h"
#include "game/network/connection/NetworkStatistic.h"

#include <cstdint>

// DatagramConnection: one layer of the stack of datagram connections to one
// remote member. Each layer holds the one below, adds one concern (statistics,
// security framing, simulated faults, the transport) and passes the rest down.
class DatagramConnection
{
public:
    virtual ~DatagramConnection() = default;
    // Bytes per packet that this layer and those below add on the wire.
    virtual uint32_t GetHeaderSize() const = 0;
    // Whether the transport under the stack delivers every packet.
    virtual bool IsReliable() const = 0;
    // Whether the connection can still be used.
    virtual bool IsAlive() const = 0;
    // Sends one packet; the caller keeps it, failures are not reported here.
    virtual void Send(const DatagramPacket& packet) = 0;
    // At most one received packet, or null when nothing is due.
    virtual OwnerPtr<DatagramPacket> Receive() = 0;
    // Appends this layer's entries, then those of the layers below.
    virtual void AddStatistics(NetworkStatisticList& list) = 0;
};
