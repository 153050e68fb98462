#pragma once

#include <cstdint>

class MatchFacade;

// PendingRankedResult: the result of a ranked match that the online service
// stores as lost when the match starts, so that leaving early still counts.
// The online service implements it.
class PendingRankedResult
{
public:
    virtual ~PendingRankedResult() = default;

    // Stores the pessimistic result of localPlayer against every player of
    // the match.
    virtual void Record(uint32_t localPlayer, const MatchFacade& match) = 0;
    // Stores the real result of the finished match (its players in finishing
    // order, the first local one flagged), which settles exactly as the
    // rating update at its end does; nothing when no local player played.
    virtual void RecordResult(const MatchFacade& match) = 0;
    // Drops the stored result: the match ended normally and its real result
    // was computed.
    virtual void Clear() = 0;
    // Advances a write in progress.
    virtual void Update() = 0;
    // No write in progress.
    virtual bool IsIdle() const = 0;
};
