#include "game/progress/ProgressMatchTrackers.h"

#include "game/match/rules/SessionProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/progress/MapUnlockTracker.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/SteamPlayerProgress.h"
#include "game/progress/TitleTrackers.h"

namespace
{
SteamPlayerProgress* ProfileProgress()
{
    ProfileManager* profile = GetProfileManager();
    return profile != nullptr ? ReflectedCast<SteamPlayerProgress>(profile->GetProgress()) : nullptr;
}
} // namespace

SharedPtr<GameEventListener> ProgressMatchTrackers::CreateMapUnlockTracker(GameContext& context)
{
    SteamPlayerProgress* progress = ProfileProgress();
    const MatchFacade* match = context.GetMatch();
    if (progress == nullptr || match == nullptr)
        return {};
    return SharedPtr<GameEventListener>(new MapUnlockTracker(
        context.GetGameMode(), FindLocalUserPlayer(*match), static_cast<int32_t>(match->GetLevelIndex()),
        *progress, m_announcer, ProgressTables::FromLoadedTables()));
}

SharedPtr<GameEventListener> ProgressMatchTrackers::CreateAchievementTrackers(GameContext&)
{
    return {};
}

SharedPtr<GameEventListener> ProgressMatchTrackers::CreateTitleTrackers(GameContext& context)
{
    SteamPlayerProgress* progress = ProfileProgress();
    const MatchFacade* match = context.GetMatch();
    if (progress == nullptr || match == nullptr)
        return {};
    TitleMatch titleMatch;
    titleMatch.gameMode = context.GetGameMode();
    titleMatch.localPlayer = FindLocalUserPlayer(*match);
    titleMatch.levelIndex = static_cast<int32_t>(match->GetLevelIndex());
    titleMatch.playerCount = match->GetPlayerCount();
    titleMatch.matchType = context.GetMatchType();
    titleMatch.rankedCheck = SessionProperties::GetLoaded() != nullptr &&
                             SessionProperties::GetEnableRankedMatchCheckForTrophies();
    const ProgressTables tables = ProgressTables::FromLoadedTables();
    return SharedPtr<GameEventListener>(
        new TitleTrackerSet(titleMatch, TitleServices{*progress, m_announcer, tables}));
}
