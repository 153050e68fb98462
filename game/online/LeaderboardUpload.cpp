/*
 * Uploads one score. The constructor starts the board lookup, OnBoardFound sends the score, and
 * the service's answer records the rank or the failure. m_busy stays true until one of these ends.
 */
#include "game/online/LeaderboardUpload.h"

#include "Core/WeakPtr.h"

LeaderboardUpload::LeaderboardUpload(Platform::LobbyService& service, int32_t index, int32_t score,
                                     int32_t detail)
    : m_service(service), m_finder(service, *this), m_score(score), m_detail(detail),
      m_alive(MakeShared<bool>(true))
{
    m_finder.Find(index);
}

void LeaderboardUpload::OnBoardFound(int32_t, uint64_t handle)
{
    const WeakPtr<bool> alive(m_alive);
    m_service.UploadScore(handle, m_score, m_detail,
                          [this, alive](Platform::StoreResult result, int32_t rank)
                          {
                              // Each upload runs a single find, so only the alive flag is checked,
                              // and an answer that arrives after deletion is dropped.
                              if (!alive.Lock())
                                  return;
                              m_busy = false;
                              if (result == Platform::StoreResult::Ok)
                              {
                                  m_globalRank = rank;
                                  m_failed = kNotFailed;
                              }
                              else
                                  m_failed = kUploadFailed;
                          });
}

void LeaderboardUpload::OnBoardFailed(int32_t)
{
    m_busy = false;
    m_failed = kBoardNotFound;
}
