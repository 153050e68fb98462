#pragma once

#include <cstdint>

#include "game/match/board/RatingRecordSet.h"

// Puts a player's changed ratings on the leaderboards: the shown rating of
// the changed record (its matches as detail) on the board of its match size,
// and the combined rating (all matches as detail) on "Combined".
class RatingUploads
{
public:
    enum class State
    {
        Idle,
        Running,
        Succeeded,
        Failed,
    };

    virtual ~RatingUploads() = default;
    // Starts both uploads, dropping any earlier ones.
    virtual void Start(const RatingRecordSet& ratings, uint32_t recordIndex) = 0;
    // Succeeded once both finished well; Failed as soon as either failed.
    virtual State GetState() const = 0;
    // Drops the uploads; the state is Idle again.
    virtual void Reset() = 0;
    // The global ranks on the match size's board and on "Combined", once
    // succeeded.
    virtual int32_t GetSizeRank() const = 0;
    virtual int32_t GetCombinedRank() const = 0;
};
