/*
 * Holds the two uploads Start makes, one to the record's board and one to "Combined". Both are
 * replaced by each Start and released by Reset. Each rank getter gives 0 while its upload is
 * absent.
 */
#pragma once

#include "Core/OwnerPtr.h"
#include "game/online/LeaderboardUpload.h"
#include "game/online/ratings/RatingUploads.h"

// RatingUploads onto the store's leaderboards: the record's board ("2-Player",
// "3-Player" or "4-Player") and "Combined".
class LeaderboardRatingUploads final : public RatingUploads
{
public:
    explicit LeaderboardRatingUploads(Platform::LobbyService& service) : m_service(service) {}

    void Start(const RatingRecordSet& ratings, uint32_t recordIndex) override;
    State GetState() const override;
    void Reset() override;
    int32_t GetSizeRank() const override { return m_size ? m_size->GetGlobalRank() : 0; }
    int32_t GetCombinedRank() const override { return m_combined ? m_combined->GetGlobalRank() : 0; }

private:
    Platform::LobbyService& m_service;
    OwnerPtr<LeaderboardUpload> m_size;
    OwnerPtr<LeaderboardUpload> m_combined;
};
