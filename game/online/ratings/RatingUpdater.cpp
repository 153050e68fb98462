#include "game/online/ratings/RatingUpdater.h"

#include "Core/Vector.h"
#include "game/match/board/Player.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/play/PendingRankedResult.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/online/OnlineService.h"
#include "game/online/ratings/EloCalculator.h"
#include "game/online/ratings/FinishingOrder.h"
#include "game/online/ratings/RatingRules.h"
#include "game/online/ratings/RatingUploads.h"

RatingUpdater::RatingUpdater(GameContext& match, OnlineService& online, PendingRankedResult* pending)
    : m_match(match)
{
    MatchFacade* facade = match.GetMatch();
    if (facade == nullptr)
    {
        m_state = kFailed;
        return;
    }
    m_playerCount = facade->GetPlayerCount();
    const uint32_t recordIndex = GetRatingIndex(m_playerCount);
    if (recordIndex > 2)
    {
        m_state = kFailed;
        return;
    }
    // The stored result becomes the real one before the new rating is saved
    // and is emptied after: a crash between any two writes leaves a stored
    // result that settles, from the records before the match, to the same
    // rating as this update.
    if (pending != nullptr)
        pending->RecordResult(*facade);
    ApplyElo(recordIndex);
    if (!m_hasLocal)
    {
        // Nobody of this machine played: there is nothing of ours to save.
        if (pending != nullptr)
            pending->Clear();
        m_state = kDone;
        return;
    }
    online.SetLocalRating(recordIndex, m_after);
    if (pending != nullptr)
        pending->Clear();
    m_uploads = online.GetRatingUploads();
    if (m_uploads == nullptr)
    {
        m_state = kFailed;
        return;
    }
    // The boards get what was saved, read back from the file.
    m_uploads->Start(online.GetLocalRatings(), recordIndex);
}

RatingUpdater::~RatingUpdater()
{
    // An upload still running is abandoned; its answer is dropped.
    if (m_uploads != nullptr && m_state == kUploading)
        m_uploads->Reset();
}

void RatingUpdater::ApplyElo(uint32_t recordIndex)
{
    const Vector<Player*> players = PlayersInFinishingOrder(*m_match.GetMatch());
    EloCalculator elo;
    for (const Player* player : players)
        elo.AddRecord(player->GetRatingRecord().Get(recordIndex));
    const Vector<RatingRecord>& results = elo.GetResults();
    for (uint32_t i = 0; i < players.Size(); ++i)
    {
        Player& player = *players[i];
        RatingRecordSet records = player.GetRatingRecord();
        const RatingRecord before = records.Get(recordIndex);
        records.Set(recordIndex, results[i]);
        player.SetRatingRecord(records);
        if (player.IsLocal() && !m_hasLocal)
        {
            m_hasLocal = true;
            m_before = before;
            m_after = results[i];
            m_totalMatches = GetTotalMatches(records);
        }
    }
}

void RatingUpdater::Update()
{
    if (m_state != kUploading || m_uploads == nullptr)
        return;
    switch (m_uploads->GetState())
    {
    case RatingUploads::State::Succeeded:
        if (GameEventListener* listener = m_match.GetListener())
        {
            listener->OnOverallRatingChanged(static_cast<uint32_t>(m_uploads->GetCombinedRank()),
                                             m_totalMatches);
            listener->OnSizeRatingChanged(m_playerCount, static_cast<uint32_t>(m_uploads->GetSizeRank()),
                                          m_after.GetMatchesPlayed());
        }
        m_uploads->Reset();
        m_state = kDone;
        break;
    case RatingUploads::State::Failed:
    case RatingUploads::State::Idle:
        m_uploads->Reset();
        m_state = kFailed;
        break;
    default:
        break;
    }
}
