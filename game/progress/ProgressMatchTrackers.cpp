/*
 * Builds the match's progress listeners for the local player from the profile's record, cast to
 * SteamPlayerProgress. Each tracker factory takes fresh snapshots of the loaded tables and session
 * properties, and returns an empty listener when there is no record or no match. The
 * tutorial-script factory needs no record: it pairs the level's script with a HUD from the
 * optional factory and with the member tutorial profile.
 */
#include "game/progress/ProgressMatchTrackers.h"

#include "game/match/board/Player.h"
#include "game/match/play/WorldView.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"
#include "game/progress/AchievementTrackers.h"
#include "game/progress/MapUnlockTracker.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/SteamPlayerProgress.h"
#include "game/progress/TitleTrackers.h"
#include "game/progress/tutorial/TutorialHud.h"
#include "game/progress/tutorial/TutorialHudFactory.h"
#include "game/progress/tutorial/TutorialScripts.h"

namespace
{
SteamPlayerProgress* ProfileProgress()
{
    ProfileManager* profile = GetProfileManager();
    // A null result from the cast is treated exactly like having no profile: no trackers are made.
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

SharedPtr<GameEventListener> ProgressMatchTrackers::CreateAchievementTrackers(GameContext& context)
{
    SteamPlayerProgress* progress = ProfileProgress();
    const MatchFacade* match = context.GetMatch();
    if (progress == nullptr || match == nullptr)
        return {};
    AchievementMatch description;
    description.match = match;
    description.gameMode = context.GetGameMode();
    description.localPlayer = FindLocalUserPlayer(*match);
    description.levelIndex = static_cast<int32_t>(match->GetLevelIndex());
    description.playerCount = match->GetPlayerCount();
    // The AI check applies only when session properties are loaded; otherwise it is off.
    description.aiCheck =
        SessionProperties::GetLoaded() != nullptr && SessionProperties::GetEnableAiCheckForTrophies();
    // Starts true and is cleared by any other player who is human or a computer below skilled or
    // expert. Example: three players with the local player at 0, player 1 an expert AI and player
    // 2 a lower-difficulty AI gives false. Null players are skipped, so if the local player is the
    // only one present, the value stays true.
    description.othersAreStrongComputers = true;
    for (uint32_t i = 0; i < match->GetPlayerCount(); ++i)
    {
        const Player* player = match->GetPlayer(i);
        if (player == nullptr || i == description.localPlayer)
            continue;
        if (!player->IsComputer() ||
            (player->GetAiDifficulty() != kAiSkilled && player->GetAiDifficulty() != kAiExpert))
            description.othersAreStrongComputers = false;
    }
    const ProgressTables tables = ProgressTables::FromLoadedTables();
    // The campaign size comes from a fresh snapshot of the loaded tables, so it is 0 when they are
    // not loaded.
    description.campaignMapCount = tables.campaign.Size();
    // The theme the board is shown in, whatever kind of match chose it.
    const WorldView* view = context.GetWorldView();
    // 0 when the context has no world view.
    description.visualTheme = view != nullptr ? view->GetVisualTheme() : 0;
    return SharedPtr<GameEventListener>(new AchievementTrackerSet(description, *progress));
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
    // Like the AI check, this is on only when session properties are loaded and enable it.
    titleMatch.rankedCheck = SessionProperties::GetLoaded() != nullptr &&
                             SessionProperties::GetEnableRankedMatchCheckForTrophies();
    const ProgressTables tables = ProgressTables::FromLoadedTables();
    return SharedPtr<GameEventListener>(
        new TitleTrackerSet(titleMatch, TitleServices{*progress, m_announcer, tables}));
}

SharedPtr<GameEventListener> ProgressMatchTrackers::CreateTutorialScript(GameContext& context,
                                                                         uint32_t levelIndex)
{
    // Without a HUD factory, the HUD is an empty owner, and the script is still created.
    OwnerPtr<TutorialHud> hud =
        m_tutorialHuds != nullptr ? m_tutorialHuds->CreateTutorialHud(context) : OwnerPtr<TutorialHud>();
    // The global-scope qualifier calls the free function rather than this member of the same name.
    // The cast hands ownership of the HUD over.
    return ::CreateTutorialScript(context, levelIndex, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                                  &m_tutorialProfile);
}
