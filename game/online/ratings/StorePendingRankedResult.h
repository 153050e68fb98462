#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "game/match/board/RatingRecordSet.h"
#include "game/match/play/PendingRankedResult.h"

namespace Platform
{
class Store;
}

// StorePendingRankedResult: the result a ranked match would give if the local
// player lost it, kept in the user's stored file "00002.bin" from the match's
// start until its normal end, so that leaving, losing the connection or
// closing the game cannot dodge a bad result. A settler applies a result left
// behind later.
//
// File: u8 n (2-4 players), then n entries in the assumed finishing order,
// best first (every player still in the match but the local one, the local
// player, then those already out): u8 local flag, u16 rating, u8 percent, u32
// matches played of the record for the match size. Zero bytes: nothing
// pending.
class StorePendingRankedResult final : public PendingRankedResult
{
public:
    // One player of the match as the file needs it.
    struct Entry
    {
        bool isLocal = false;
        bool isOut = false;
        RatingRecord record;
    };

    static constexpr uint32_t kEntrySize = 8;

    explicit StorePendingRankedResult(Platform::Store& store) : m_store(store) {}

    // From the match's players, in player order, with their records for the
    // match size.
    void Record(uint32_t localPlayer, const MatchFacade& match) override;
    void RecordResult(const MatchFacade& match) override;
    // Writes the file from the players in player order; nothing unless there
    // are 2 to 4.
    void Write(const Vector<Entry>& players);
    // Writes the file with the entries in the given order; nothing unless
    // there are 2 to 4.
    void WriteInOrder(const Vector<Entry>& order);
    // Empties the file: nothing is pending any more.
    void Clear() override;
    // Whether a result waits to be settled (an unreadable file counts, so
    // that it is cleared).
    bool Exists() const;
    // Applies the stored result to ratings (the local entry's new record
    // replaces that match size's) and gives the record index; false when the
    // file holds no usable result.
    bool Read(RatingRecordSet& ratings, uint32_t& recordIndex) const;

    void Update() override { m_state = kIdle; }
    bool IsIdle() const override { return m_state == kIdle; }
    // A settler's result is pending until its first update.
    void SetPending() { m_state = kPending; }

private:
    enum State
    {
        kIdle = 0,
        kPending = 1,
        kWritten = 2,
    };

    void WriteBytes(const uint8_t* bytes, uint32_t length);

    Platform::Store& m_store;
    State m_state = kIdle;
};
