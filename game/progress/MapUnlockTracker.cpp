/*
 * Keeps the local player's campaign progress in step with two match events. A campaign win updates
 * the stored winning streak through NextWinningStreak. When the post-game page shows, maps after
 * the current one are unlocked while the summed level points meet their requirements, and each new
 * unlock is queued as a localized notice.
 */
#include "game/progress/MapUnlockTracker.h"

#include "game/match/turns/GameModeRecord.h"
#include "game/progress/MapUnlocks.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProgressAnnouncer.h"

MapUnlockTracker::MapUnlockTracker(uint32_t gameMode, uint32_t localPlayer, int32_t campaignIndex,
                                   PlayerProgress& progress, ProgressAnnouncer& announcer,
                                   const ProgressTables& tables)
    : m_gameMode(gameMode), m_localPlayer(localPlayer), m_campaignIndex(campaignIndex), m_progress(progress),
      m_announcer(announcer), m_tables(tables)
{
}

void MapUnlockTracker::OnMatchWon(uint32_t winner)
{
    // Only a local win in a campaign changes the streak; any other result leaves it as it is here.
    if (m_gameMode != kGameModeCampaign || winner != m_localPlayer)
        return;
    m_progress.SetWinningStreak(NextWinningStreak(m_progress.GetWinningStreak(), m_campaignIndex));
}

void MapUnlockTracker::OnPostGameShown()
{
    // A negative campaign index unlocks nothing.
    if (m_gameMode != kGameModeCampaign || m_campaignIndex < 0)
        return;
    const int32_t points = SumLevelPoints(m_progress);
    const int32_t count = static_cast<int32_t>(m_tables.campaign.Size());
    int32_t last = m_campaignIndex;
    // The loop stops at the first map whose pointsRequired exceeds the points. For example, with
    // requirements 10, 30, 20 after the current map and 25 points, only the first map is reached,
    // even though 20 would be met.
    for (int32_t j = m_campaignIndex + 1; j < count && points >= m_tables.campaign[j].pointsRequired; ++j)
        last = j;
    for (int32_t j = m_campaignIndex + 1; j <= last; ++j)
    {
        const CampaignEntry& map = m_tables.campaign[j];
        // Maps that are already unlocked are skipped without a notice.
        if (m_progress.IsLevelUnlocked(map.levelIndex))
            continue;
        m_progress.UnlockLevel(map.levelIndex);
        // The notice is the localized new-maps label, a blank line, then the localized "Level_"
        // key for the map's name.
        WString text = m_announcer.LookupText(String("Label_NewMapsUnlocked"));
        text = WStringConcat(text, WidenString(String("\n\n")));
        text = WStringConcat(
            text, m_announcer.LookupText(String::ConcatCString(String("Level_"), map.levelName.CStr())));
        m_announcer.QueueNotification(text);
    }
}
