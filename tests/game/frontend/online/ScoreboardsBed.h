#pragma once

#include "game/frontend/online/ScoreboardsHost.h"
#include "game/online/LeaderboardReader.h"
#include "game/online/ratings/PendingResultSettler.h"

#include "fakes/FakeLobbyService.h"
#include "fakes/FakeStore.h"
#include "fakes/InstantRatingUploads.h"

#include <string>
#include <vector>

// The leaderboards and the ranked-result settling as the application gives
// them, over a lobby service whose downloads the test answers.
class FakeBoardsHost final : public ScoreboardsHost
{
public:
    OwnerPtr<LeaderboardReader> CreateLeaderboardReader() override
    {
        return OwnerPtr<LeaderboardReader>(new LeaderboardReader(lobby));
    }
    OwnerPtr<PendingResultSettler> CreatePendingResultSettler() override
    {
        ++settlers;
        return OwnerPtr<PendingResultSettler>(new PendingResultSettler(store, RatingRecordSet(), uploads));
    }

    FakeLobbyService lobby;
    FakeStore store;
    InstantRatingUploads uploads;
    int settlers = 0;
};

// Answers every find and download the lobby service holds, as boards of
// size entries where rank n is "P<n>" with 2000 - n skill points and n % 7
// matches played; the player holds ownRank (0: no entry) and has friends of
// the given ranks.
inline void AnswerBoardRequests(FakeLobbyService& lobby, int32_t size, int32_t ownRank,
                                const std::vector<int32_t>& friends,
                                Platform::StoreResult result = Platform::StoreResult::Ok)
{
    const auto entry = [](int32_t rank)
    {
        return Platform::BoardEntry{static_cast<uint64_t>(1000 + rank), "P" + std::to_string(rank), rank,
                                    2000 - rank, rank % 7};
    };
    while (!lobby.finds.empty() || !lobby.downloads.empty())
    {
        if (!lobby.finds.empty())
        {
            lobby.AnswerFind();
            continue;
        }
        const FakeLobbyService::Download& asked = lobby.downloads.front();
        std::vector<Platform::BoardEntry> entries;
        if (asked.request == Platform::BoardRequest::AroundUser && ownRank > 0)
            entries.push_back(entry(ownRank));
        else if (asked.request == Platform::BoardRequest::Friends)
            for (const int32_t rank : friends)
                entries.push_back(entry(rank));
        else if (asked.request == Platform::BoardRequest::GlobalRange)
            for (int32_t rank = asked.first; rank <= asked.last && rank <= size; ++rank)
                entries.push_back(entry(rank));
        for (const Platform::BoardEntry& each : entries)
            lobby.names[each.userId] = each.name;
        lobby.AnswerDownload(result, size, entries);
    }
}
