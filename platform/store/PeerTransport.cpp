/*
 * Runs the peer links of one process over a single non-blocking UDP socket. The public calls and
 * the thread that Start launches all work under one mutex. Each turn the thread reads datagrams
 * and routes them by source endpoint to a member's link. Tick then times links out, resends
 * tickets, retransmits unacknowledged fragments and sends acknowledgements or keep-alives. A link
 * starts Pending, swaps signed tickets, and becomes Accepted once the member's ticket checks and
 * the pair's keys agree; from then on it carries sealed frames. A refused ticket, an overrun bound
 * or a timeout makes it Failed.
 */
#include "platform/store/PeerTransport.h"

#include "platform/os/HighResolutionClock.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform
{
namespace
{
// The first byte of every datagram tells a ticket from a sealed frame; any other value is dropped.
constexpr uint8_t kTicketDatagram = 1;
constexpr uint8_t kSealedDatagram = 2;
// Bits of the flags byte in a sealed frame's body.
constexpr uint8_t kHasFragment = 1;
constexpr uint8_t kLastFragment = 2;
// Type byte; ack, flags and fragment number; the pair's sequence and tag.
constexpr size_t kFrameHeader = 4 + 1 + 4;
// The datagram size less the type byte, the frame header, the 8-byte sequence and the tag. A full
// fragment, once sealed, thus never passes kMaxDatagramSize, which ReceiveDatagrams enforces on
// the other side.
constexpr size_t kFragmentPayload =
    PeerTransport::kMaxDatagramSize - 1 - kFrameHeader - 8 - PeerPairKeys::kTagSize;
// Only the 64 oldest unacknowledged fragments of a link are sent or retransmitted in a turn.
constexpr size_t kWindow = 64;
// A fragment more than this far ahead of nextExpected is dropped and left to retransmission, so
// the early map stays bounded.
constexpr size_t kMaxEarlyFragments = 256;
// Send refuses a packet whose fragments would take a link's queue past this count.
constexpr size_t kMaxOutgoingFragments = 4096;
// A member that completes another packet while this many still wait for Receive fails the link.
constexpr size_t kMaxDeliveredPackets = 1024;
// Intervals in seconds, read against Now().
constexpr double kTicketResendInterval = 0.5;
constexpr double kRetransmitInterval = 0.2;
constexpr double kKeepAliveInterval = 1.0;
// The poll wait caps how long timers and held-back datagrams wait when no datagram arrives.
constexpr int kPollMilliseconds = 5;
// Bounds one turn's reads, so a flood of datagrams cannot hold off Tick.
constexpr int kMaxDatagramsPerTurn = 256;
// Every ticket sent holds for 60 s of calendar time from its own issue time, and resends carry
// fresh times.
constexpr uint64_t kTicketLifetimeMs = 60000;

// Ticket times come from the calendar clock, not Now(), because CheckTicket on the receiving side
// compares them with its own calendar clock.
uint64_t CalendarMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Appends value little-endian, low byte first.
void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads four little-endian bytes; the caller must have checked that four are there.
uint32_t GetU32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// Endpoints are kept in host order; the socket address needs network order.
sockaddr_in ToAddress(const PeerEndpoint& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}
} // namespace

// The fault generator is seeded from the config, so one seed always gives one sequence of draws.
PeerTransport::PeerTransport(const PeerIdentity& identity, Config config)
    : m_identity(identity), m_config(std::move(config)), m_faultRandom(m_config.faults.seed)
{
}

// The thread checks m_stopping once per turn, so join returns within about one poll wait. The
// socket is closed only after the join, so the thread never uses a closed descriptor.
PeerTransport::~PeerTransport()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
}

// Refuses a second call while the socket is open, and refuses an address that is not dotted IPv4.
// Binding port 0 lets the system pick the port, and getsockname reads it back into m_endpoint,
// which every ticket carries. The thread starts only after that.
bool PeerTransport::Start()
{
    in_addr bound{};
    if (m_socket >= 0 || inet_pton(AF_INET, m_config.address.c_str(), &bound) != 1)
        return false;
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = bound;
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        // Resetting to -1 lets a later Start try again.
        close(m_socket);
        m_socket = -1;
        return false;
    }
    m_endpoint = PeerEndpoint{ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
    m_thread = std::thread([this] { Run(); });
    return true;
}

// Replaces any earlier entry; an open link keeps its state and keys.
void PeerTransport::SetMember(uint64_t memberId, const PeerEndpoint& endpoint,
                              const PeerIdentity::PublicKey& key)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_directory[memberId] = Member{endpoint, key};
}

void PeerTransport::SetLobby(uint64_t lobbyId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Tickets sent after this name the new lobby, and a Pending link checks the member's ticket
    // against it.
    m_config.lobbyId = lobbyId;
}

// Unlike Close, the link goes at once with no linger, and any ticket waiting for it goes too.
void PeerTransport::RemoveMember(uint64_t memberId)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_directory.erase(memberId);
    m_links.erase(memberId);
    m_waitingTickets.erase(memberId);
}

// Opening an existing link discards it with its queues and starts afresh with new pair keys, since
// each Link makes its own PeerPairKeys.
bool PeerTransport::Open(uint64_t memberId)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto member = m_directory.find(memberId);
    if (member == m_directory.end())
        return false;
    const double now = Now();
    m_links.erase(memberId);
    Link& link = m_links.emplace(memberId, Link(now)).first->second;
    SendTicket(memberId, link, now);
    // A ticket the member sent before the link was opened is taken now.
    const auto waiting = m_waitingTickets.find(memberId);
    if (waiting != m_waitingTickets.end())
    {
        // Skips the stored type byte. The directory endpoint stands as the source, because
        // HandleDatagram stored the datagram only after its source matched that endpoint.
        const std::vector<uint8_t> ticket = std::move(waiting->second);
        m_waitingTickets.erase(waiting);
        HandleTicket(memberId, link, ticket.data() + 1, ticket.size() - 1, member->second.endpoint, now);
    }
    return true;
}

// A repeated Close keeps the first closingSince, so the linger is not extended. Tick does the
// actual removal.
void PeerTransport::Close(uint64_t memberId)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto link = m_links.find(memberId);
    if (link != m_links.end() && !link->second.closing)
    {
        link->second.closing = true;
        link->second.closingSince = Now();
    }
}

PeerLinkState PeerTransport::GetState(uint64_t memberId) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto link = m_links.find(memberId);
    // A closing link reads as Unknown to callers even while it still drains.
    return link == m_links.end() || link->second.closing ? PeerLinkState::Unknown : link->second.state;
}

bool PeerTransport::Send(uint64_t memberId, const uint8_t* bytes, size_t size)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_links.find(memberId);
    if (found == m_links.end() || size > kMaxPacketSize)
        return false;
    Link& link = found->second;
    // An empty packet still takes one empty fragment marked last, so the receiver delivers an
    // empty packet. A packet of 2 × kFragmentPayload + 1 bytes takes 3 fragments.
    const size_t fragments = size == 0 ? 1 : (size + kFragmentPayload - 1) / kFragmentPayload;
    // A Pending link may queue; Tick sends its fragments once the link is Accepted.
    if (link.closing || link.state == PeerLinkState::Failed ||
        link.outgoing.size() + fragments > kMaxOutgoingFragments)
        return false;
    for (size_t i = 0; i < fragments; ++i)
    {
        Fragment fragment;
        // Sequences run consecutively per link from 0, which the receiver's nextExpected relies
        // on.
        fragment.sequence = link.nextSendSequence++;
        fragment.last = i + 1 == fragments;
        const size_t start = i * kFragmentPayload;
        const size_t end = std::min(size, start + kFragmentPayload);
        fragment.bytes.assign(bytes + start, bytes + end);
        link.outgoing.push_back(std::move(fragment));
    }
    return true;
}

bool PeerTransport::Receive(uint64_t memberId, std::vector<uint8_t>& packet)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto link = m_links.find(memberId);
    if (link == m_links.end() || link->second.delivered.empty())
        return false;
    // Packets come out in the order their last fragments completed.
    packet = std::move(link->second.delivered.front());
    link->second.delivered.pop_front();
    return true;
}

void PeerTransport::Run()
{
    while (!m_stopping)
    {
        pollfd waiting{m_socket, POLLIN, 0};
        // The poll result is ignored: the non-blocking recvfrom in ReceiveDatagrams finds out
        // whether anything waits.
        poll(&waiting, 1, kPollMilliseconds);
        const std::lock_guard<std::mutex> lock(m_mutex);
        const double now = Now();
        ReceiveDatagrams(now);
        Tick(now);
        // Datagrams held back by the reordering fault go out after everything sent this turn, so
        // they land behind later ones.
        for (const auto& held : m_heldBack)
            SendNow(held.first, held.second);
        m_heldBack.clear();
    }
}

void PeerTransport::ReceiveDatagrams(double now)
{
    // One byte more than the limit: a datagram that fills the buffer is too long and is counted as
    // dropped rather than handled truncated.
    uint8_t buffer[kMaxDatagramSize + 1];
    for (int i = 0; i < kMaxDatagramsPerTurn; ++i)
    {
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t size =
            recvfrom(m_socket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // Fails with an empty queue, which ends the turn's reading.
        if (size < 0)
            return;
        const PeerEndpoint source{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
        if (static_cast<size_t>(size) > kMaxDatagramSize)
            ++m_dropped;
        else
            HandleDatagram(buffer, static_cast<size_t>(size), source, now);
    }
}

// A linear scan in id order; if two members share an endpoint, the lower id wins.
bool PeerTransport::FindMemberAt(const PeerEndpoint& source, uint64_t& memberId) const
{
    for (const auto& [id, member] : m_directory)
        if (member.endpoint == source)
        {
            memberId = id;
            return true;
        }
    return false;
}

void PeerTransport::HandleDatagram(const uint8_t* bytes, size_t size, const PeerEndpoint& source, double now)
{
    uint64_t memberId = 0;
    // Endpoints outside the directory get no answer at all.
    if (size < 1 || !FindMemberAt(source, memberId))
    {
        ++m_dropped;
        return;
    }
    const auto found = m_links.find(memberId);
    // A valid-looking ticket from a listed member with no link is kept for Open. Only the latest
    // per member is kept, so the map is bounded by the directory.
    if (bytes[0] == kTicketDatagram && found == m_links.end())
    {
        m_waitingTickets[memberId].assign(bytes, bytes + size);
        return;
    }
    // Sealed frames for a missing or closing link have no keys to open with.
    if (found == m_links.end() || found->second.closing)
    {
        ++m_dropped;
        return;
    }
    Link& link = found->second;
    if (bytes[0] == kTicketDatagram)
        HandleTicket(memberId, link, bytes + 1, size - 1, source, now);
    else if (bytes[0] == kSealedDatagram)
        HandleSealed(link, bytes + 1, size - 1, now);
    else
        ++m_dropped;
}

// Parsing, sender id and signature are checked before the link state is touched. Bytes that fail
// these checks cannot move a link to Failed.
void PeerTransport::HandleTicket(uint64_t memberId, Link& link, const uint8_t* bytes, size_t size,
                                 const PeerEndpoint& source, double now)
{
    PeerTicket ticket;
    const auto member = m_directory.find(memberId);
    if (member == m_directory.end() || !PeerTicket::Parse(bytes, size, ticket) || ticket.userId != memberId ||
        !ticket.HasValidSignature(member->second.key))
    {
        // Unsigned or foreign bytes prove nothing about the member: dropped,
        // and the link waits on.
        ++m_dropped;
        return;
    }
    // Nothing is re-checked or re-agreed; setting ackDue makes Tick send a sealed frame this turn.
    if (link.state == PeerLinkState::Accepted)
    {
        // The member's ticket again: it has not heard from us yet.
        link.heardAt = now;
        link.ackDue = true;
        return;
    }
    // A Failed link stays failed whatever arrives.
    if (link.state != PeerLinkState::Pending)
        return;
    // Recipient, lobby, source endpoint and time are checked only now, and any mismatch fails the
    // link. Agree derives the pair's keys from both ids and the member's exchange key.
    const TicketCheck check = CheckTicket(ticket, member->second.key, m_config.localId, m_config.lobbyId,
                                          source, CalendarMilliseconds());
    if (check != TicketCheck::Accepted || !link.keys->Agree(m_config.localId, memberId, ticket.exchangeKey))
    {
        link.state = PeerLinkState::Failed;
        return;
    }
    link.state = PeerLinkState::Accepted;
    link.heardAt = now;
    link.ackDue = true; // tells the member at once that its ticket was taken
}

// Only an Accepted link has agreed keys. Open on the keys authenticates the frame, so any frame
// that passes refreshes heardAt and stops ticket resends.
void PeerTransport::HandleSealed(Link& link, const uint8_t* bytes, size_t size, double now)
{
    std::vector<uint8_t> body;
    if (link.state != PeerLinkState::Accepted || !link.keys->Open(bytes, size, body) ||
        body.size() < kFrameHeader)
    {
        ++m_dropped;
        return;
    }
    link.heardAt = now;
    link.remoteConfirmed = true;
    // The ack is the member's nextExpected, so every sequence below it has arrived. Only fragments
    // already sent are popped from the front. With ack 5 and queued sequences 3, 4, 5, both 3 and
    // 4 go.
    const uint32_t ack = GetU32(body.data());
    while (!link.outgoing.empty() && link.outgoing.front().sequence < ack &&
           link.outgoing.front().sentAt >= 0.0)
        link.outgoing.pop_front();
    const uint8_t flags = body[4];
    // A frame without a fragment is a pure acknowledgement or keep-alive.
    if ((flags & kHasFragment) == 0)
        return;
    Fragment fragment;
    fragment.sequence = GetU32(body.data() + 5);
    fragment.last = (flags & kLastFragment) != 0;
    fragment.bytes.assign(body.begin() + kFrameHeader, body.end());
    // Duplicates are acknowledged too, so a sender whose ack was lost learns it may stop
    // retransmitting.
    link.ackDue = true;
    TakeFragment(link, std::move(fragment));
}

void PeerTransport::TakeFragment(Link& link, Fragment fragment)
{
    // Sequences are unsigned and compared plainly, so a link carries at most 2^32 fragments.
    if (fragment.sequence < link.nextExpected)
        return; // a copy of one already taken
    if (fragment.sequence > link.nextExpected)
    {
        // With nextExpected at 10, sequence 266 is kept and 267 is dropped. emplace keeps the
        // first copy of a duplicate.
        if (fragment.sequence - link.nextExpected <= kMaxEarlyFragments)
            link.early.emplace(fragment.sequence, std::move(fragment));
        return;
    }
    // Appends the fragment in order, delivers on a last fragment, then pulls the next stored early
    // fragment until there is a gap.
    for (;;)
    {
        link.assembling.insert(link.assembling.end(), fragment.bytes.begin(), fragment.bytes.end());
        ++link.nextExpected;
        if (link.assembling.size() > kMaxPacketSize ||
            (fragment.last && link.delivered.size() >= kMaxDeliveredPackets))
        {
            // A member that overruns the bounds is not followed further.
            link.state = PeerLinkState::Failed;
            return;
        }
        if (fragment.last)
        {
            link.delivered.push_back(std::move(link.assembling));
            link.assembling.clear();
        }
        const auto next = link.early.find(link.nextExpected);
        if (next == link.early.end())
            return;
        fragment = std::move(next->second);
        link.early.erase(next);
    }
}

void PeerTransport::Tick(double now)
{
    for (auto it = m_links.begin(); it != m_links.end();)
    {
        const uint64_t memberId = it->first;
        Link& link = it->second;
        // A closing link goes once its queue drains, once the linger runs out, or at once if it is
        // not Accepted.
        if (link.closing && (link.outgoing.empty() || now - link.closingSince >= kLingerTime ||
                             link.state != PeerLinkState::Accepted))
        {
            it = m_links.erase(it);
            continue;
        }
        ++it;
        // Failed links stay in the map, silent, until Close, Open or RemoveMember.
        if (link.state == PeerLinkState::Pending && now - link.openedAt >= kTicketTimeout)
            link.state = PeerLinkState::Failed;
        if (link.state == PeerLinkState::Accepted && now - link.heardAt >= kSilenceTimeout)
            link.state = PeerLinkState::Failed;
        if (link.state == PeerLinkState::Failed)
            continue;
        // Tickets are resent even after Accepted, until the member opens one of our sealed frames.
        // Before that, the member may never have taken our ticket.
        if (!link.remoteConfirmed &&
            (link.ticketSentAt < 0.0 || now - link.ticketSentAt >= kTicketResendInterval))
            SendTicket(memberId, link, now);
        if (link.state != PeerLinkState::Accepted)
            continue;
        size_t inWindow = 0;
        for (Fragment& fragment : link.outgoing)
        {
            if (++inWindow > kWindow)
                break;
            // sentAt is stamped after the send, and HandleSealed pops only stamped fragments.
            if (fragment.sentAt < 0.0 || now - fragment.sentAt >= kRetransmitInterval)
            {
                SendSealed(memberId, link, &fragment, now);
                fragment.sentAt = now;
            }
        }
        // Every sealed frame carries the ack and clears ackDue. A frame without a fragment
        // therefore goes out only when nothing else went, or after a second of silence.
        if (link.ackDue || link.lastSentAt < 0.0 || now - link.lastSentAt >= kKeepAliveInterval)
            SendSealed(memberId, link, nullptr, now);
    }
}

// Builds a fresh ticket each time with the current calendar time and the link's exchange key. A
// member gone from the directory gets nothing.
void PeerTransport::SendTicket(uint64_t memberId, Link& link, double now)
{
    const auto member = m_directory.find(memberId);
    if (member == m_directory.end())
        return;
    PeerTicket ticket;
    ticket.userId = m_config.localId;
    ticket.recipientId = memberId;
    ticket.lobbyId = m_config.lobbyId;
    ticket.endpoint = m_endpoint;
    ticket.issuedMs = CalendarMilliseconds();
    ticket.expiresMs = ticket.issuedMs + kTicketLifetimeMs;
    ticket.exchangeKey = link.keys->GetExchangeKey();
    ticket.Sign(m_identity);
    std::vector<uint8_t> datagram{kTicketDatagram};
    const std::vector<uint8_t> bytes = ticket.Serialize();
    datagram.insert(datagram.end(), bytes.begin(), bytes.end());
    SendDatagram(member->second.endpoint, datagram);
    link.ticketSentAt = now;
}

// Body layout: a 4-byte ack (our nextExpected), the flags byte, a 4-byte sequence (0 when there is
// no fragment), then the fragment bytes. The 9-byte header is always present, which HandleSealed
// requires.
void PeerTransport::SendSealed(uint64_t memberId, Link& link, const Fragment* fragment, double now)
{
    const auto member = m_directory.find(memberId);
    if (member == m_directory.end())
        return;
    std::vector<uint8_t> body;
    PutU32(body, link.nextExpected);
    body.push_back(
        fragment == nullptr ? 0 : static_cast<uint8_t>(kHasFragment | (fragment->last ? kLastFragment : 0)));
    PutU32(body, fragment == nullptr ? 0 : fragment->sequence);
    if (fragment != nullptr)
        body.insert(body.end(), fragment->bytes.begin(), fragment->bytes.end());
    const std::vector<uint8_t> sealed = link.keys->Seal(body.data(), body.size());
    std::vector<uint8_t> datagram{kSealedDatagram};
    datagram.insert(datagram.end(), sealed.begin(), sealed.end());
    SendDatagram(member->second.endpoint, datagram);
    link.ackDue = false;
    link.lastSentAt = now;
}

// Each enabled fault draws once per datagram in the order loss, reordering, duplication. A
// held-back datagram is never duplicated.
void PeerTransport::SendDatagram(const PeerEndpoint& to, const std::vector<uint8_t>& datagram)
{
    const PeerFaults& faults = m_config.faults;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (faults.loss > 0.0 && chance(m_faultRandom) < faults.loss)
        return;
    if (faults.reordering > 0.0 && chance(m_faultRandom) < faults.reordering)
    {
        m_heldBack.emplace_back(to, datagram);
        return;
    }
    SendNow(to, datagram);
    if (faults.duplication > 0.0 && chance(m_faultRandom) < faults.duplication)
        SendNow(to, datagram);
}

double PeerTransport::Now() const
{
    // Config.clock, when set, replaces the engine clock for every timer.
    return m_config.clock != nullptr ? m_config.clock() : GetClockSeconds();
}

// The sendto result is ignored; a lost datagram is covered by retransmission or by the next ticket
// or keep-alive.
void PeerTransport::SendNow(const PeerEndpoint& to, const std::vector<uint8_t>& datagram)
{
    const sockaddr_in address = ToAddress(to);
    sendto(m_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&address),
           sizeof(address));
}

} // namespace Platform
