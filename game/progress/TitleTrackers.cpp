/*
 * Builds, for one match, the listeners that unlock titles in the player's record and announce
 * them. TitleTrackerSet chooses trackers from the game mode, campaign band and player count, then
 * forwards each event to them in insertion order. A TitleTracker tests its one title's rule when
 * the local player wins. RatingTitleTracker unlocks scoreboard titles when a rating update reports
 * a rank and a match count. All trackers share the same SteamPlayerProgress, so a title unlocked
 * by one tracker is already visible to the trackers after it during the same event.
 */
#include "game/progress/TitleTrackers.h"

#include "game/match/rules/PlayerTitles.h"
#include "game/match/rules/ScoreBoardTitleProperties.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchSetup.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/MapUnlocks.h"
#include "game/progress/ProgressAnnouncer.h"
#include "game/progress/SteamPlayerProgress.h"

namespace
{
WString TitleText(ProgressAnnouncer& announcer, int32_t title)
{
    return announcer.LookupText(MakeTitleLabel(title));
}
} // namespace

TitleTracker::TitleTracker(int32_t title, uint32_t localPlayer, const TitleServices& services)
    : m_title(title), m_localPlayer(localPlayer), m_progress(services.progress),
      m_announcer(services.announcer), m_tables(services.tables)
{
}

bool TitleTracker::IsOpen() const
{
    return !m_progress.IsTitleUnlocked(m_title);
}

// The range is half open: maps first to end-1. An empty range holds. Every map in it must have
// exactly the maximum level points.
bool TitleTracker::BandAtFullPoints(int32_t first, int32_t end) const
{
    for (int32_t map = first; map < end; ++map)
        if (m_progress.GetEmoPointsRewarded(static_cast<uint32_t>(map)) != GetMaxLevelPoints())
            return false;
    return true;
}

bool TitleTracker::RuleHolds() const
{
    // Each campaign title's range runs from one band's start to another band's start. Emperor's
    // range runs to the end of the campaign table.
    switch (m_title)
    {
    case kTitleAdmiral:
        return BandAtFullPoints(CampaignBandStart(2), CampaignBandStart(3));
    case kTitleBaron:
        return BandAtFullPoints(CampaignBandStart(3), CampaignBandStart(1));
    case kTitleChief:
        return BandAtFullPoints(CampaignBandStart(0), CampaignBandStart(2));
    case kTitleEmperor:
        return BandAtFullPoints(CampaignBandStart(1), static_cast<int32_t>(m_tables.campaign.Size()));
    case kTitleExplorer:
        // Traveler, Explorer and Navigator, which the set adds for 2, 3 and 4 players, pass 1, 3
        // and 2 respectively.
        return AllMapsUnlockedForPlayerCount(m_progress, m_tables, 2);
    case kTitleNavigator:
        return AllMapsUnlockedForPlayerCount(m_progress, m_tables, 3);
    case kTitleTraveler:
        return AllMapsUnlockedForPlayerCount(m_progress, m_tables, 1);
    case kTitleRecruit:
        return true;
    case kTitleCrusader:
        // Requires the streak to equal the goal exactly, not to exceed it.
        return m_progress.GetWinningStreak() == WinningStreakGoal();
    case kTitleMedalist:
        for (int32_t id = 0; id < kAchievementCount; ++id)
            if (!m_progress.IsAchievementUnlocked(id))
                return false;
        return true;
    case kTitleVeteran:
        // Veteran requires every title numbered below it, including any rating titles numbered
        // below it.
        for (int32_t title = 0; title < kTitleVeteran; ++title)
            if (!m_progress.IsTitleUnlocked(title))
                return false;
        return true;
    default:
        return false;
    }
}

void TitleTracker::OnMatchWon(uint32_t winner)
{
    // The rule is tested only on a win by the local player. Once the title is unlocked IsOpen is
    // false, so it is never announced twice.
    if (winner != m_localPlayer || !IsOpen() || !RuleHolds())
        return;
    ShowNewTitlePopup();
}

void TitleTracker::ShowNewTitlePopup()
{
    WString text = m_announcer.LookupText(String("Label_NewTitleUnlocked"));
    text = WStringConcat(text, WidenString(String("\n\n")));
    text = WStringConcat(text, TitleText(m_announcer, m_title));
    m_announcer.QueueNotification(text);
    // The notification is queued before the unlock. The new title is selected only when the record
    // has none selected.
    m_progress.UnlockTitle(m_title);
    if (!m_progress.HasTitleSelected())
        m_progress.SelectTitle(m_title);
}

SharedPtr<GameEventListener> CreateTitleTracker(int32_t title, uint32_t localPlayer,
                                                const TitleServices& services)
{
    // Add pushes this result unchecked, so callers must pass titles in range.
    if (title < kTitleAdmiral || title > kTitleVeteran)
        return SharedPtr<GameEventListener>();
    return SharedPtr<GameEventListener>(new TitleTracker(title, localPlayer, services));
}

RatingTitleTracker::RatingTitleTracker(const TitleServices& services)
    : m_progress(services.progress), m_announcer(services.announcer)
{
}

void RatingTitleTracker::Check(int32_t first, int32_t count, uint32_t rank, uint32_t matches)
{
    // Does nothing when no scoreboard rules are loaded.
    if (ScoreBoardTitleProperties::GetLoaded() == nullptr)
        return;
    for (int32_t title = first; title < first + count; ++title)
    {
        const int32_t position = ScoreBoardTitleProperties::GetTitlePosition(static_cast<uint32_t>(title));
        const int32_t minimum =
            ScoreBoardTitleProperties::GetTitleMinimumMatches(static_cast<uint32_t>(title));
        // A negative position or minimum marks a title as unavailable. Example: position 10 and
        // minimum 20 unlock the title at rank 4 with 25 matches, but not at rank 12 or with 19
        // matches. Titles already unlocked are skipped, so none is announced twice.
        if (position < 0 || static_cast<uint32_t>(position) < rank || minimum < 0 ||
            matches < static_cast<uint32_t>(minimum) || m_progress.IsTitleUnlocked(title))
            continue;
        WString text = m_announcer.LookupText(String("Label_NewTitleUnlocked"));
        text = WStringConcat(text, WidenString(String(" '")));
        text = WStringConcat(text, TitleText(m_announcer, title));
        // Unlike TitleTracker's message, this one quotes the title on the same line and never
        // selects it.
        text = WStringConcat(text, WidenString(String("'")));
        m_announcer.QueueNotification(text);
        m_progress.UnlockTitle(title);
    }
}

void RatingTitleTracker::OnOverallRatingChanged(uint32_t rank, uint32_t matches)
{
    // The overall board uses titles 0 to 7.
    Check(0, 8, rank, matches);
}

void RatingTitleTracker::OnSizeRatingChanged(uint32_t playerCount, uint32_t rank, uint32_t matches)
{
    // Each player count gets two titles: 2 players get 8 and 9, 3 get 10 and 11, 4 get 12 and 13.
    // Any other count is ignored.
    if (playerCount >= 2 && playerCount <= 4)
        Check(8 + 2 * static_cast<int32_t>(playerCount - 2), 2, rank, matches);
}

void TitleTrackerSet::Add(int32_t title, const TitleMatch& match, const TitleServices& services)
{
    // A title already in the record gets no tracker.
    if (!services.progress.IsTitleUnlocked(title))
        m_trackers.PushBack(CreateTitleTracker(title, match.localPlayer, services));
}

TitleTrackerSet::TitleTrackerSet(const TitleMatch& match, const TitleServices& services)
{
    Add(kTitleMedalist, match, services);
    // Only tutorial level 11 adds Recruit.
    if (match.gameMode == kGameModeTutorial && match.levelIndex == 11)
        Add(kTitleRecruit, match, services);
    if (match.gameMode == kGameModeCampaign)
    {
        switch (CampaignLevelBand(match.levelIndex))
        {
        case 0:
            Add(kTitleChief, match, services);
            break;
        case 1:
            Add(kTitleEmperor, match, services);
            Add(kTitleCrusader, match, services);
            break;
        case 2:
            Add(kTitleAdmiral, match, services);
            break;
        // Band 3 and any band number other than 0, 1 and 2 add Baron.
        default:
            Add(kTitleBaron, match, services);
            break;
        }
        if (match.playerCount == 2)
            Add(kTitleTraveler, match, services);
        else if (match.playerCount == 3)
            Add(kTitleExplorer, match, services);
        else if (match.playerCount == 4)
            Add(kTitleNavigator, match, services);
    }
    // Added without checking which rating titles are unlocked, since Check skips those itself. In
    // online matches with rankedCheck on, only match type 1 gets it; in local matches it needs
    // rankedCheck off.
    if ((match.gameMode == kGameModeLocal || match.gameMode == kGameModeOnline) &&
        (!match.rankedCheck || (match.gameMode == kGameModeOnline && match.matchType == 1)))
        m_trackers.PushBack(SharedPtr<GameEventListener>(new RatingTitleTracker(services)));
    Add(kTitleVeteran, match, services);
}

void TitleTrackerSet::OnMatchWon(uint32_t winner)
{
    for (const SharedPtr<GameEventListener>& tracker : m_trackers)
        tracker->OnMatchWon(winner);
}

void TitleTrackerSet::OnOverallRatingChanged(uint32_t rank, uint32_t matches)
{
    for (const SharedPtr<GameEventListener>& tracker : m_trackers)
        tracker->OnOverallRatingChanged(rank, matches);
}

void TitleTrackerSet::OnSizeRatingChanged(uint32_t playerCount, uint32_t rank, uint32_t matches)
{
    for (const SharedPtr<GameEventListener>& tracker : m_trackers)
        tracker->OnSizeRatingChanged(playerCount, rank, matches);
}
