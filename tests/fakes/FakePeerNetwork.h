#pragma once

#include "platform/store/PeerNetwork.h"

#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

// Peer networks of several members in one process: what one member sends to
// another waits in the hub until the other receives it. Links are accepted as
// soon as they are opened unless the test sets another state.
class FakePeerHub
{
public:
    std::map<std::pair<uint64_t, uint64_t>, std::deque<std::vector<uint8_t>>> wires; // (from, to)
};

class FakePeerNetwork : public Platform::PeerNetwork
{
public:
    FakePeerNetwork(FakePeerHub& hub, uint64_t localId) : m_hub(hub), m_localId(localId) {}

    bool Open(uint64_t memberId) override
    {
        opened.push_back(memberId);
        if (states.count(memberId) == 0)
            states[memberId] = Platform::PeerLinkState::Accepted;
        return true;
    }
    void Close(uint64_t memberId) override
    {
        closed.push_back(memberId);
        states.erase(memberId);
    }
    Platform::PeerLinkState GetState(uint64_t memberId) const override
    {
        const auto found = states.find(memberId);
        return found == states.end() ? Platform::PeerLinkState::Unknown : found->second;
    }
    bool Send(uint64_t memberId, const uint8_t* bytes, size_t size) override
    {
        if (refuseSends)
            return false;
        m_hub.wires[{m_localId, memberId}].emplace_back(bytes, bytes + size);
        return true;
    }
    bool Receive(uint64_t memberId, std::vector<uint8_t>& packet) override
    {
        auto& wire = m_hub.wires[{memberId, m_localId}];
        if (wire.empty())
            return false;
        packet = std::move(wire.front());
        wire.pop_front();
        return true;
    }

    std::map<uint64_t, Platform::PeerLinkState> states;
    std::vector<uint64_t> opened;
    std::vector<uint64_t> closed;
    // A network whose send queues are full.
    bool refuseSends = false;

private:
    FakePeerHub& m_hub;
    uint64_t m_localId;
};
