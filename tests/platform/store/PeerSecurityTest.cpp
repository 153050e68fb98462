// The peer identities, tickets and pair keys: keys kept private on disk,
// tickets refused for every field that does not fit, and forged, replayed and
// foreign datagrams refused.

#include <gtest/gtest.h>

#include "fakes/ScopedTempFolder.h"
#include "platform/store/PeerPairKeys.h"
#include "platform/store/PeerTicket.h"

#include <fstream>
#include <sys/stat.h>

using namespace Platform;

namespace
{
constexpr uint64_t kAlice = 0x1000;
constexpr uint64_t kBob = 0x2000;
constexpr uint64_t kLobby = 77;
const PeerEndpoint kAliceEndpoint{0x7F000001, 40001};

// Builds a ticket from Alice to Bob for kLobby, valid from 100000 ms until 130000 ms, and signs it
// last so that the signature covers every field set above; the case table shows 129999 accepted
// and 130000 expired, so the end bound is exclusive.
PeerTicket AliceTicket(const PeerIdentity& identity)
{
    PeerTicket ticket;
    ticket.userId = kAlice;
    ticket.recipientId = kBob;
    ticket.lobbyId = kLobby;
    ticket.endpoint = kAliceEndpoint;
    ticket.issuedMs = 100000;
    ticket.expiresMs = 130000;
    // The key bytes are arbitrary filler; the tests only compare them through the serialized form.
    ticket.exchangeKey.fill(0x5A);
    ticket.Sign(identity);
    return ticket;
}
} // namespace

TEST(PeerIdentity, KeyPairIsSavedPrivatelyAndLoadedAgain)
{
    ScopedTempFolder folder;
    // The "user" subfolder is not made here; the stat below passing shows LoadOrCreate put the key
    // file under it.
    const std::string userFolder = folder.Path() + "/user";
    PeerIdentity first;
    ASSERT_EQ(first.LoadOrCreate(userFolder), PeerIdentity::LoadResult::Created);
    struct stat info
    {
    };
    ASSERT_EQ(stat(PeerIdentity::KeyFilePath(userFolder).c_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits, and 0600 means the owner may read and
    // write while group and others get nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    PeerIdentity again;
    ASSERT_EQ(again.LoadOrCreate(userFolder), PeerIdentity::LoadResult::Loaded);
    EXPECT_EQ(again.GetPublicKey(), first.GetPublicKey());
    const uint8_t text[] = {1, 2, 3};
    // A signature from the reloaded identity that verifies under the first public key proves that
    // the private half, not just the public key, came back from disk.
    EXPECT_TRUE(PeerIdentity::Verify(first.GetPublicKey(), text, 3, again.Sign(text, 3)));

    // A damaged key file is reported and left for the user to look at.
    {
        // Truncating and writing plain text leaves a key file that cannot parse as a key.
        std::ofstream damaged(PeerIdentity::KeyFilePath(userFolder), std::ios::binary | std::ios::trunc);
        damaged << "not a key";
    }
    PeerIdentity broken;
    EXPECT_EQ(broken.LoadOrCreate(userFolder), PeerIdentity::LoadResult::Failed);
    EXPECT_FALSE(broken.IsValid());
    // Reading the first line back shows the failed load neither deleted nor rewrote the damaged
    // file.
    std::ifstream kept(PeerIdentity::KeyFilePath(userFolder));
    std::string content;
    std::getline(kept, content);
    EXPECT_EQ(content, "not a key");
}

TEST(PeerTicket, TravelsWholeAndIsRefusedForEachFieldThatDoesNotFit)
{
    PeerIdentity alice;
    alice.Generate();
    PeerIdentity mallory;
    mallory.Generate();
    const PeerTicket ticket = AliceTicket(alice);
    const std::vector<uint8_t> bytes = ticket.Serialize();
    // Serialize always yields exactly kSize bytes, which is what lets Parse insist on a fixed
    // length.
    ASSERT_EQ(bytes.size(), PeerTicket::kSize);

    PeerTicket read;
    ASSERT_TRUE(PeerTicket::Parse(bytes.data(), bytes.size(), read));
    // Serializing the parsed ticket gives back the same bytes, so no field is lost or altered on
    // the way through.
    EXPECT_EQ(read.Serialize(), bytes);
    EXPECT_FALSE(PeerTicket::Parse(bytes.data(), bytes.size() - 1, read));
    std::vector<uint8_t> otherVersion = bytes;
    // The first byte acts as a format version; a ticket carrying 2 there is refused even though
    // its length fits.
    otherVersion[0] = 2;
    EXPECT_FALSE(PeerTicket::Parse(otherVersion.data(), otherVersion.size(), read));

    PeerTicket tampered = ticket;
    // The field is changed without signing again, so only the signature check can catch it.
    tampered.lobbyId = kLobby + 1; // changed after signing
    PeerTicket forged = ticket;
    // Signing again with Mallory's key gives a ticket that agrees with itself and fails only
    // because CheckTicket is handed Alice's public key.
    forged.Sign(mallory);

    struct Case
    {
        const char* name;
        // A reference member, so each row points at one of the local tickets above, which outlive
        // the table.
        const PeerTicket& ticket;
        uint64_t recipient;
        PeerEndpoint source;
        uint64_t nowMs;
        TicketCheck expected;
    };
    const PeerEndpoint elsewhere{0x7F000001, 40002};
    // Each row changes exactly one input from the "fits" row, so each expected result pins down
    // one check.
    const Case cases[] = {
        {"fits", ticket, kBob, kAliceEndpoint, 100000, TicketCheck::Accepted},
        {"last moment", ticket, kBob, kAliceEndpoint, 129999, TicketCheck::Accepted},
        {"expired", ticket, kBob, kAliceEndpoint, 130000, TicketCheck::Expired},
        {"from the future", ticket, kBob, kAliceEndpoint, 90000, TicketCheck::NotYetValid},
        {"for someone else", ticket, kAlice, kAliceEndpoint, 100000, TicketCheck::WrongRecipient},
        {"spoofed endpoint", ticket, kBob, elsewhere, 100000, TicketCheck::WrongEndpoint},
        {"changed after signing", tampered, kBob, kAliceEndpoint, 100000, TicketCheck::BadSignature},
        {"signed by another key", forged, kBob, kAliceEndpoint, 100000, TicketCheck::BadSignature},
    };
    // Every row checks against Alice's key and kLobby; the row name is streamed into the failure
    // message to show which case broke.
    for (const Case& test : cases)
        EXPECT_EQ(
            CheckTicket(test.ticket, alice.GetPublicKey(), test.recipient, kLobby, test.source, test.nowMs),
            test.expected)
            << test.name;
}

TEST(PeerPairKeys, ForgedReplayedAndForeignDatagramsAreRefused)
{
    PeerPairKeys alice;
    PeerPairKeys bob;
    ASSERT_TRUE(alice.Agree(kAlice, kBob, bob.GetExchangeKey()));
    ASSERT_TRUE(bob.Agree(kBob, kAlice, alice.GetExchangeKey()));

    const uint8_t text[] = {'h', 'i'};
    const std::vector<uint8_t> first = alice.Seal(text, 2);
    const std::vector<uint8_t> second = alice.Seal(text, 2);
    std::vector<uint8_t> body;
    ASSERT_TRUE(bob.Open(second.data(), second.size(), body));
    EXPECT_EQ(body, (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_TRUE(bob.Open(first.data(), first.size(), body)) << "late but inside the window";
    EXPECT_FALSE(bob.Open(first.data(), first.size(), body)) << "replayed";
    EXPECT_FALSE(bob.Open(second.data(), second.size(), body)) << "replayed";

    // Every changed byte fails, the sequence number and the tag included.
    const std::vector<uint8_t> third = alice.Seal(text, 2);
    for (size_t i = 0; i < third.size(); ++i)
    {
        std::vector<uint8_t> changed = third;
        changed[i] ^= 0x80;
        EXPECT_FALSE(bob.Open(changed.data(), changed.size(), body)) << i;
    }
    EXPECT_TRUE(bob.Open(third.data(), third.size(), body));

    // Bob's own datagram, reflected back, and another pair's, do not open.
    const std::vector<uint8_t> bobs = bob.Seal(text, 2);
    EXPECT_FALSE(bob.Open(bobs.data(), bobs.size(), body));
    PeerPairKeys carol;
    PeerPairKeys carolsBob;
    carol.Agree(3, kBob, carolsBob.GetExchangeKey());
    const std::vector<uint8_t> carols = carol.Seal(text, 2);
    EXPECT_FALSE(bob.Open(carols.data(), carols.size(), body));

    // Numbers older than the window are refused even if never seen.
    std::vector<std::vector<uint8_t>> backlog;
    for (uint64_t i = 0; i < PeerPairKeys::kReplayWindow + 1; ++i)
        backlog.push_back(alice.Seal(text, 2));
    ASSERT_TRUE(bob.Open(backlog.back().data(), backlog.back().size(), body));
    EXPECT_FALSE(bob.Open(backlog.front().data(), backlog.front().size(), body));
    EXPECT_TRUE(bob.Open(backlog[1].data(), backlog[1].size(), body));
}
