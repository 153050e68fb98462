/*
 * Checks the rating pieces one at a time: how a record's shown rating and a set's combined rating
 * are derived, how match sizes map to record and leaderboard indices, how EloCalculator settles
 * records in finishing order, how the rating file is saved, loaded and reported damaged, and how a
 * pending ranked result is written, read, refused and cleared. Files are put into a FakeStore with
 * the game's own save framing, so each load reaches its own parsing. PendingResultSettler is
 * stepped frame by frame until done, and runs twice over one store to show that a failed upload
 * keeps the pending result.
 */
#include "game/online/ratings/EloCalculator.h"
#include "game/online/ratings/PendingResultSettler.h"
#include "game/online/ratings/RatingFiles.h"
#include "game/online/ratings/RatingRules.h"
#include "game/online/ratings/StorePendingRankedResult.h"

#include "Core/ByteVector.h"
#include "game/progress/SaveFraming.h"
#include "tests/fakes/FakeStore.h"
#include "tests/fakes/InstantRatingUploads.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One Elo row: the records in finishing order, winner first, and the records Settle must return in
// that same order.
struct EloCase
{
    const char* name;
    std::vector<RatingRecord> finishingOrder;
    std::vector<RatingRecord> expected;
};

// Feeds the records to a fresh EloCalculator in order and copies its results into a std::vector,
// so EXPECT_EQ can compare whole lists; results come back in the order added, which is how the
// pending tests index them by place.
std::vector<RatingRecord> Settle(const std::vector<RatingRecord>& order)
{
    EloCalculator elo;
    for (const RatingRecord& record : order)
        elo.AddRecord(record);
    const Vector<RatingRecord>& results = elo.GetResults();
    return std::vector<RatingRecord>(results.begin(), results.end());
}

// Stores a payload the way the game frames its files.
void PutFile(FakeStore& store, const char* name, const std::vector<uint8_t>& payload)
{
    // FrameSave wraps the payload as game files are framed, so loads fail only on what the payload
    // holds; the framed bytes replace any file of that name already in the store.
    const DatagramPacket framed = FrameSave(payload.data(), static_cast<uint32_t>(payload.size()));
    store.files[name].assign(framed.Data(), framed.Data() + framed.Length());
}

// One pending-file entry: a flag byte, then the record as RatingRecord::Write lays it out; in the
// files below, flag 1 marks the local player.
std::vector<uint8_t> Entry(uint8_t flag, uint16_t rating, uint8_t percent, uint32_t matches)
{
    ByteVector bytes;
    bytes.PushBack(flag);
    RatingRecord(rating, percent, matches).Write(bytes);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A count byte followed by the entries; the count is written as given, so it can claim more than
// the bytes hold, as the cut-short case does.
std::vector<uint8_t> PendingFile(uint8_t count, const std::vector<std::vector<uint8_t>>& entries)
{
    std::vector<uint8_t> bytes{count};
    for (const auto& entry : entries)
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    return bytes;
}

} // namespace

TEST(RatingRecord, ShowsItsPercentOfTheRawRatingRounded)
{
    // A default record shows 800, and GetCombinedRating counts an unset record at that same 800.
    EXPECT_EQ(RatingRecord().GetShownRating(), 800);
    EXPECT_EQ(RatingRecord(1500, 100, 7).GetShownRating(), 1500);
    EXPECT_EQ(RatingRecord(1001, 85, 0).GetShownRating(), 851); // 850.85
    RatingRecordSet fresh;
    EXPECT_EQ(GetCombinedRating(fresh), 800);
    fresh.Set(1, RatingRecord(1000, 80, 4));
    fresh.Set(2, RatingRecord(1200, 100, 5));
    EXPECT_EQ(GetCombinedRating(fresh), 933); // (800 + 800 + 1200) / 3
    // Played counts are summed over the set: 4 + 5, with the unset record adding 0.
    EXPECT_EQ(GetTotalMatches(fresh), 9u);
}

TEST(RatingRules, MatchSizesMapToRecordsAndBoards)
{
    // The record index is the player count minus 2: 2 gives 0, 4 gives 2, 5 gives 3.
    EXPECT_EQ(GetRatingIndex(2), 0u);
    EXPECT_EQ(GetRatingIndex(4), 2u);
    EXPECT_EQ(GetRatingIndex(5), 3u);
    EXPECT_EQ(GetLeaderboardIndex(3), 2u);
}

TEST(EloCalculator, SettlesMatchesInFinishingOrder)
{
    // The second row shows expectations come from shown ratings: 800 shown against 1000 makes the
    // first an underdog, so it gains 15, not 10. Percents below 100 rise and 100 stays. Both ends
    // are clamped: 6 - 10 stops at 0, and 65530 + 10 stops at 65535.
    const EloCase cases[] = {
        {"equal pair: winner +10, loser -10, both +1 %",
         {RatingRecord(1000, 80, 0), RatingRecord(1000, 80, 3)},
         {RatingRecord(1010, 81, 1), RatingRecord(990, 81, 4)}},
        {"expectations come from shown ratings, changes go to raw ones",
         {RatingRecord(1000, 80, 0), RatingRecord(1000, 100, 0)},
         {RatingRecord(1015, 81, 1), RatingRecord(985, 100, 1)}},
        {"the favourite gains little for its expected win",
         {RatingRecord(1400, 100, 0), RatingRecord(1000, 100, 0)},
         {RatingRecord(1402, 100, 1), RatingRecord(998, 100, 1)}},
        {"a rating that would fall below 0 stops at 0",
         {RatingRecord(6, 100, 0), RatingRecord(6, 100, 0)},
         {RatingRecord(16, 100, 1), RatingRecord(0, 100, 1)}},
        {"middle places gain 2 %, and no percent passes 100",
         {RatingRecord(1000, 99, 0), RatingRecord(1000, 99, 0), RatingRecord(1000, 99, 0),
          RatingRecord(1000, 99, 0)},
         {RatingRecord(1030, 100, 1), RatingRecord(1010, 100, 1), RatingRecord(990, 100, 1),
          RatingRecord(970, 100, 1)}},
        {"a top rating does not wrap",
         {RatingRecord(65530, 100, 0), RatingRecord(65530, 100, 0)},
         {RatingRecord(65535, 100, 1), RatingRecord(65520, 100, 1)}},
    };
    for (const EloCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Settle(test.finishingOrder), test.expected);
    }
}

TEST(RatingFiles, KeepTheThreeRecordsAndReportDamageWithoutOverwritingIt)
{
    FakeStore store;
    RatingRecordSet ratings;
    ratings.Set(2, RatingRecord(1234, 90, 17));
    // With no file, the load reports Missing, resets the set to defaults, dropping the record at
    // index 2, and writes nothing.
    EXPECT_EQ(LoadRatingRecords(store, ratings), RatingFileState::Missing);
    EXPECT_EQ(ratings, RatingRecordSet());
    EXPECT_EQ(store.writeCount, 0);

    RatingRecordSet saved;
    saved.Set(0, RatingRecord(1010, 81, 1));
    saved.Set(2, RatingRecord(1234, 90, 17));
    ASSERT_TRUE(SaveRatingRecords(store, saved));
    RatingRecordSet read;
    EXPECT_EQ(LoadRatingRecords(store, read), RatingFileState::Good);
    EXPECT_EQ(read, saved);

    // 20 bytes in good framing lost a part of a record: damaged, not read.
    PutFile(store, "00001.bin", std::vector<uint8_t>(20, 7));
    // Kept so the test can show afterwards that neither damaged load rewrote the file.
    const std::vector<uint8_t> shortFile = store.files["00001.bin"];
    EXPECT_EQ(LoadRatingRecords(store, read), RatingFileState::Damaged);
    EXPECT_EQ(read, RatingRecordSet());
    // One flipped bit inside the framed bytes is also reported as Damaged; flipping it back must
    // give the exact bytes kept above.
    store.files["00001.bin"][3] ^= 0x40;
    EXPECT_EQ(LoadRatingRecords(store, read), RatingFileState::Damaged);
    store.files["00001.bin"][3] ^= 0x40;
    EXPECT_EQ(store.files["00001.bin"], shortFile);
}

TEST(PendingRankedResult, AppliesTheLocalEntrysPlaceFromTheStoredRecords)
{
    FakeStore store;
    // Four players, the local one third: its result is the third of the Elo
    // update over the four stored records, whatever its current ratings say.
    PutFile(store, "00002.bin",
            PendingFile(4, {Entry(0, 1200, 90, 3), Entry(0, 1100, 85, 2), Entry(1, 1000, 80, 0),
                            Entry(0, 900, 80, 1)}));
    StorePendingRankedResult pending(store);
    ASSERT_TRUE(pending.Exists());
    RatingRecordSet ratings;
    ratings.Set(2, RatingRecord(1500, 100, 40));
    ratings.Set(0, RatingRecord(1111, 88, 9));
    // Index starts at 9, so the test sees Read replace it with 2, the record index for four
    // players.
    uint32_t index = 9;
    ASSERT_TRUE(pending.Read(ratings, index));
    EXPECT_EQ(index, 2u);
    const std::vector<RatingRecord> expected = Settle({RatingRecord(1200, 90, 3), RatingRecord(1100, 85, 2),
                                                       RatingRecord(1000, 80, 0), RatingRecord(900, 80, 1)});
    EXPECT_EQ(ratings.Get(2), expected[2]);
    // The played count is the stored 0 plus this match, not the 40 in the current record.
    EXPECT_EQ(ratings.Get(2).GetMatchesPlayed(), 1u);
    EXPECT_EQ(ratings.Get(0), RatingRecord(1111, 88, 9));

    // Clear only queues the removal: the result is not idle until Update runs, and after that the
    // file is gone.
    pending.Clear();
    EXPECT_FALSE(pending.IsIdle());
    pending.Update();
    EXPECT_FALSE(pending.Exists());
}

TEST(PendingRankedResult, RefusesFilesThatHoldNoUsableResult)
{
    // A valid two-player payload, cut by its last byte for the final case.
    const std::vector<uint8_t> two = PendingFile(2, {Entry(1, 1000, 80, 0), Entry(0, 1000, 80, 0)});
    const struct
    {
        const char* name;
        std::vector<uint8_t> payload;
    } cases[] = {
        {"one byte", {2}},
        {"one player", PendingFile(1, {Entry(1, 1000, 80, 0)})},
        {"five players", PendingFile(5, {Entry(1, 1000, 80, 0), Entry(0, 1000, 80, 0), Entry(0, 1000, 80, 0),
                                         Entry(0, 1000, 80, 0), Entry(0, 1000, 80, 0)})},
        {"percent 101", PendingFile(2, {Entry(1, 1000, 80, 0), Entry(0, 1000, 101, 0)})},
        {"last entry cut short", std::vector<uint8_t>(two.begin(), two.end() - 1)},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        FakeStore store;
        PutFile(store, "00002.bin", test.payload);
        StorePendingRankedResult pending(store);
        EXPECT_TRUE(pending.Exists());
        RatingRecordSet ratings;
        uint32_t index = 0;
        // Each payload is framed well enough for Exists to see a file, yet Read refuses it and
        // leaves the set at defaults.
        EXPECT_FALSE(pending.Read(ratings, index));
        EXPECT_EQ(ratings, RatingRecordSet());
    }
}

TEST(PendingRankedResult, WritesTheLocalPlayerBehindEverybodyStillPlaying)
{
    FakeStore store;
    StorePendingRankedResult pending(store);
    Vector<StorePendingRankedResult::Entry> players;
    // Each entry holds local, already out and the record.
    players.PushBack({false, true, RatingRecord(700, 80, 1)});   // already out
    players.PushBack({true, false, RatingRecord(1000, 80, 2)});  // local
    players.PushBack({false, false, RatingRecord(1300, 90, 3)}); // still playing
    pending.Write(players);
    RatingRecordSet ratings;
    uint32_t index = 0;
    ASSERT_TRUE(pending.Read(ratings, index));
    EXPECT_EQ(index, 1u);
    // Write puts those still playing first, then the local player, then those out, so the local
    // player settles second of three: Read gives index 1 and the second Settle result.
    EXPECT_EQ(ratings.Get(1),
              Settle({RatingRecord(1300, 90, 3), RatingRecord(1000, 80, 2), RatingRecord(700, 80, 1)})[1]);

    // One player is no match: nothing is written.
    Vector<StorePendingRankedResult::Entry> alone;
    alone.PushBack({true, false, RatingRecord()});
    // The count is reset so the check below sees only this Write.
    store.writeCount = 0;
    pending.Write(alone);
    EXPECT_EQ(store.writeCount, 0);
}

TEST(PendingResultSettler, AFailedUploadKeepsTheResultAndSettlingAgainGivesTheSameRatings)
{
    FakeStore store;
    // The local entry comes second, a loss between two newcomers: 1000 at 80 % becomes 990 at 81
    // %.
    PutFile(store, "00002.bin", PendingFile(2, {Entry(0, 1000, 80, 0), Entry(1, 1000, 80, 0)}));
    InstantRatingUploads uploads;
    uploads.fail = true;
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        // The first run's upload fails, yet the rating is saved and the pending file stays; the
        // second run settles the same stored result to the same 990 record and, with uploads now
        // succeeding, removes the file.
        PendingResultSettler settler(store, RatingRecordSet(), uploads);
        for (int frame = 0; frame < 10 && !settler.IsDone(); ++frame)
            settler.Update();
        ASSERT_TRUE(settler.IsDone());
        RatingRecordSet saved;
        ASSERT_EQ(LoadRatingRecords(store, saved), RatingFileState::Good);
        EXPECT_EQ(saved.Get(0), RatingRecord(990, 81, 1));
        EXPECT_EQ(uploads.lastRatings.Get(0), RatingRecord(990, 81, 1));
        EXPECT_EQ(StorePendingRankedResult(store).Exists(), run == 0);
        uploads.fail = false;
    }
}
