/*
 * Keeps a ranked match's worst-case result in a cloud file so that it can be settled later. Record
 * builds entries from the match's players, and Write puts them in the pessimistic order.
 * RecordResult replaces that order with the real finishing order at the match's end, and Clear
 * empties the file once the rating is saved. Read replays the stored records through the Elo
 * calculator and hands back the local entry's new record. Every write marks the object as written,
 * and Exists reports nothing until Update has made it idle again.
 */
#include "game/online/ratings/StorePendingRankedResult.h"

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Core/DatagramPacket.h"
#include "Core/String.h"
#include "game/match/board/Player.h"
#include "game/match/turns/MatchFacade.h"
#include "game/online/ratings/EloCalculator.h"
#include "game/online/ratings/FinishingOrder.h"
#include "game/online/ratings/RatingRules.h"
#include "game/progress/CloudFiles.h"

namespace
{
const char* const kPendingFileName = "00002.bin";
constexpr uint32_t kMinPlayers = 2;
constexpr uint32_t kMaxPlayers = 4;

// Each entry is a flag byte followed by the record's own bytes; Read checks for room for
// kEntrySize bytes per entry, with the flag counted in.
void AppendEntry(ByteVector& bytes, bool isLocal, const RatingRecord& record)
{
    bytes.PushBack(isLocal ? 1 : 0);
    record.Write(bytes);
}
} // namespace

void StorePendingRankedResult::Record(uint32_t localPlayer, const MatchFacade& match)
{
    const uint32_t recordIndex = GetRatingIndex(match.GetPlayerCount());
    Vector<Entry> players;
    for (uint32_t i = 0; i < match.GetPlayerCount(); ++i)
    {
        const Player* player = match.GetPlayer(i);
        // Empty player slots are skipped, so the file can hold fewer entries than the player
        // count; a player without a rating record keeps the default record.
        if (player == nullptr)
            continue;
        Entry entry;
        entry.isLocal = static_cast<uint32_t>(player->GetId()) == localPlayer;
        entry.isOut = player->IsEliminated();
        if (player->HasRatingRecord())
            entry.record = player->GetRatingRecord().Get(recordIndex);
        players.PushBack(entry);
    }
    Write(players);
}

void StorePendingRankedResult::RecordResult(const MatchFacade& match)
{
    const uint32_t recordIndex = GetRatingIndex(match.GetPlayerCount());
    Vector<Entry> order;
    bool hasLocal = false;
    for (const Player* player : PlayersInFinishingOrder(match))
    {
        Entry entry;
        // Only the first local player in finishing order is flagged; any later local player is
        // written as one of the others.
        entry.isLocal = player->IsLocal() && !hasLocal;
        hasLocal = hasLocal || entry.isLocal;
        if (player->HasRatingRecord())
            entry.record = player->GetRatingRecord().Get(recordIndex);
        order.PushBack(entry);
    }
    // Without a flagged entry the file would settle the first player's result
    // as ours.
    if (hasLocal)
        WriteInOrder(order);
}

// Example: A is local and still in, B is out and C is still in, which gives C, A, B. The local
// player is ranked as if beaten by C and ahead of B.
void StorePendingRankedResult::Write(const Vector<Entry>& players)
{
    // The pessimistic order: behind everybody still playing, ahead of those out.
    Vector<Entry> order;
    for (const Entry& entry : players)
        if (!entry.isLocal && !entry.isOut)
            order.PushBack(entry);
    for (const Entry& entry : players)
        if (entry.isLocal)
            order.PushBack(entry);
    for (const Entry& entry : players)
        if (!entry.isLocal && entry.isOut)
            order.PushBack(entry);
    WriteInOrder(order);
}

void StorePendingRankedResult::WriteInOrder(const Vector<Entry>& order)
{
    const uint32_t count = static_cast<uint32_t>(order.Size());
    // With fewer than 2 or more than 4 entries nothing is written, and any earlier file stays as
    // it was.
    if (count < kMinPlayers || count > kMaxPlayers)
        return;
    ByteVector bytes;
    bytes.PushBack(static_cast<uint8_t>(count));
    for (const Entry& entry : order)
        AppendEntry(bytes, entry.isLocal, entry.record);
    WriteBytes(bytes.Data(), static_cast<uint32_t>(bytes.Size()));
}

void StorePendingRankedResult::Clear()
{
    static const uint8_t kNothing = 0;
    // A zero-length file is what Read and Exists take as nothing pending.
    WriteBytes(&kNothing, 0);
}

void StorePendingRankedResult::WriteBytes(const uint8_t* bytes, uint32_t length)
{
    WriteCloudFile(m_store, String(kPendingFileName), bytes, length);
    // Until the next Update, Exists answers false even though the file may now hold a result.
    m_state = kWritten;
}

bool StorePendingRankedResult::Exists() const
{
    // While a write has not been followed by an Update, or a settler's result is marked pending,
    // nothing is reported.
    if (!IsIdle())
        return false;
    DatagramPacket payload;
    const CloudReadResult result = ReadCloudFile(m_store, String(kPendingFileName), payload);
    // A damaged file counts as existing, so that it gets cleared; a good but empty file means
    // nothing is pending.
    return result == CloudReadResult::Damaged || (result == CloudReadResult::Good && payload.Length() != 0);
}

bool StorePendingRankedResult::Read(RatingRecordSet& ratings, uint32_t& recordIndex) const
{
    DatagramPacket payload;
    if (ReadCloudFile(m_store, String(kPendingFileName), payload) != CloudReadResult::Good ||
        payload.Length() == 0)
        return false;
    ByteReader reader(payload.Data(), payload.Length());
    uint8_t count = 0;
    reader.ReadUInt8(count);
    // With 3 entries, 24 bytes must remain after the count byte, so a 25-byte file is the shortest
    // that passes.
    if (count < kMinPlayers || count > kMaxPlayers || reader.Remaining() < count * kEntrySize)
        return false;
    EloCalculator elo;
    uint32_t localEntry = 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        uint8_t flag = 0;
        RatingRecord record;
        reader.ReadUInt8(flag);
        record.Read(reader);
        // One percent above the calculator's maximum rejects the whole file.
        if (record.GetPercent() > EloCalculator::kMaxPercent)
            return false;
        // Without a flagged entry localEntry stays 0; with several flagged entries, the last one
        // wins.
        if (flag != 0)
            localEntry = k;
        elo.AddRecord(record);
    }
    // The stored records decide, not the current ratings: settling twice
    // gives the same result.
    recordIndex = GetRatingIndex(count);
    // Results come back in stored order, best first, so the local entry's index picks its new
    // record; only that match size's record in ratings changes.
    ratings.Set(recordIndex, elo.GetResults()[localEntry]);
    return true;
}
