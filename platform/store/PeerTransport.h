#pragma once

#include "platform/os/HighResolutionClock.h"
#include "platform/store/PeerIdentity.h"
#include "platform/store/PeerNetwork.h"
#include "platform/store/PeerPairKeys.h"
#include "platform/store/PeerTicket.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Platform
{

// Faults a test injects under the transport: each datagram sent is lost,
// sent twice or held back behind the next one with these chances, drawn from
// a seeded generator.
struct PeerFaults
{
    double loss = 0.0;
    double duplication = 0.0;
    double reordering = 0.0;
    uint32_t seed = 1;
};

// PeerTransport: the peer packets of one process over one UDP socket. A
// directory maps member ids to their endpoints and Ed25519 public keys. Each
// open link sends this member's signed ticket, accepts the member's ticket
// only when it verifies under the directory's key, names this member and
// lobby and comes from the member's endpoint, and then carries packets
// reliably and in order, split into datagrams of at most 1200 bytes, each
// tagged with the pair's key and sequence: forged, replayed and spoofed
// datagrams are dropped, and datagrams from endpoints not in the directory
// get no answer. A thread of the transport's own runs acknowledgements,
// retransmission and keep-alives, so a main thread paused for a load kills no
// link. Every queue and wait is bounded.
class PeerTransport : public PeerNetwork
{
public:
    struct Config
    {
        uint64_t localId = 0;
        uint64_t lobbyId = 0;
        // The address to listen on; the port is chosen by the system.
        std::string address = "127.0.0.1";
        PeerFaults faults;
        // Where the transport's timers read the time; null is the engine's
        // clock. A program that runs its own clock faster than real time
        // (a headless match) gives the transport the real one.
        ClockSource clock = nullptr;
    };

    static constexpr size_t kMaxPacketSize = 64 * 1024;
    static constexpr size_t kMaxDatagramSize = 1200;
    static constexpr double kTicketTimeout = 30.0;
    static constexpr double kSilenceTimeout = 10.0;
    static constexpr double kLingerTime = 2.0;

    // identity must outlive the transport.
    PeerTransport(const PeerIdentity& identity, Config config);
    ~PeerTransport() override;
    PeerTransport(const PeerTransport&) = delete;
    PeerTransport& operator=(const PeerTransport&) = delete;

    // Binds the socket and starts the thread; false when the address cannot be bound.
    bool Start();
    PeerEndpoint GetEndpoint() const { return m_endpoint; }

    // The directory: where a member listens and the key its tickets are signed with.
    void SetMember(uint64_t memberId, const PeerEndpoint& endpoint, const PeerIdentity::PublicKey& key);
    void RemoveMember(uint64_t memberId);
    // The lobby the tickets name: set when this member creates or enters one,
    // before any link to its members opens.
    void SetLobby(uint64_t lobbyId);

    // Opens the link to a listed member (sending this member's ticket); false
    // for a member not in the directory.
    bool Open(uint64_t memberId) override;
    // Closes the link; what is still unacknowledged is sent for up to 2 s.
    void Close(uint64_t memberId) override;
    PeerLinkState GetState(uint64_t memberId) const override;

    // Queues one packet of at most 64 KiB for the member; false when the link
    // is not open, has failed, or its queue is full.
    bool Send(uint64_t memberId, const uint8_t* bytes, size_t size) override;
    // The member's oldest delivered packet; false when none waits.
    bool Receive(uint64_t memberId, std::vector<uint8_t>& packet) override;

    // Datagrams dropped because they were forged, replayed, spoofed or malformed.
    uint32_t GetDroppedDatagrams() const { return m_dropped.load(); }

private:
    // Fuzzing hands sealed datagrams straight to a link's reader, without a socket.
    friend class PeerTransportProbe;

    struct Member
    {
        PeerEndpoint endpoint;
        PeerIdentity::PublicKey key{};
    };
    struct Fragment
    {
        uint32_t sequence = 0;
        bool last = false;
        std::vector<uint8_t> bytes;
        double sentAt = -1.0;
    };
    struct Link
    {
        explicit Link(double now) : openedAt(now) {}
        std::unique_ptr<PeerPairKeys> keys = std::make_unique<PeerPairKeys>();
        PeerLinkState state = PeerLinkState::Pending;
        double openedAt;
        double heardAt = -1.0;
        double ticketSentAt = -1.0;
        double lastSentAt = -1.0;
        bool remoteConfirmed = false; // the member has opened a datagram of ours
        bool ackDue = false;
        bool closing = false;
        double closingSince = 0.0;
        uint32_t nextSendSequence = 0;
        uint32_t nextExpected = 0;
        std::deque<Fragment> outgoing;      // unacknowledged, oldest first
        std::map<uint32_t, Fragment> early; // arrived ahead of nextExpected
        std::vector<uint8_t> assembling;
        std::deque<std::vector<uint8_t>> delivered;
    };

    void Run();
    void ReceiveDatagrams(double now);
    void HandleDatagram(const uint8_t* bytes, size_t size, const PeerEndpoint& source, double now);
    void HandleTicket(uint64_t memberId, Link& link, const uint8_t* bytes, size_t size,
                      const PeerEndpoint& source, double now);
    void HandleSealed(Link& link, const uint8_t* bytes, size_t size, double now);
    void TakeFragment(Link& link, Fragment fragment);
    void Tick(double now);
    void SendTicket(uint64_t memberId, Link& link, double now);
    void SendSealed(uint64_t memberId, Link& link, const Fragment* fragment, double now);
    void SendDatagram(const PeerEndpoint& to, const std::vector<uint8_t>& datagram);
    void SendNow(const PeerEndpoint& to, const std::vector<uint8_t>& datagram);
    bool FindMemberAt(const PeerEndpoint& source, uint64_t& memberId) const;
    double Now() const;

    const PeerIdentity& m_identity;
    Config m_config;
    int m_socket = -1;
    PeerEndpoint m_endpoint;
    mutable std::mutex m_mutex;
    std::map<uint64_t, Member> m_directory;
    std::map<uint64_t, Link> m_links;
    // The last ticket datagram of each listed member that has no link yet.
    std::map<uint64_t, std::vector<uint8_t>> m_waitingTickets;
    std::mt19937 m_faultRandom;
    std::vector<std::pair<PeerEndpoint, std::vector<uint8_t>>> m_heldBack;
    std::atomic<bool> m_stopping{false};
    std::atomic<uint32_t> m_dropped{0};
    std::thread m_thread;
};

} // namespace Platform
