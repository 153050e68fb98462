/*
 * Runs the story popup over a campaign match. Enter reads the play state's story kind. Kind 1
 * shows the introduction. Kind 2 pauses the match HUD, then shows the ending if the game is over
 * and the local player is the winner, and the results otherwise. Each "btnContinue" press moves
 * on: the introduction hands play back by setting kind 2, the ending gives way to the results, and
 * the results leave for the credits after the last level or for the campaign menu.
 * MakeCampaignStoryKeys supplies the text key and frame that ShowStory sends to the movie.
 */
#include "game/frontend/CampaignStoryScreen.h"

#include <cstdio>

#include "Core/Format.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/PageButtons.h"
#include "game/match/board/MapGrid.h"
#include "game/match/rules/LevelRecordInterface.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchHud.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/RuleQueries.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"

namespace
{
constexpr uint32_t kStoryBeforePlay = 1;
constexpr uint32_t kStoryAfterIntro = 2;
// The 24th level's index. Finishing its results goes to the credits.
constexpr uint32_t kLastCampaignLevel = 23;

struct StoryCampaign
{
    const char* word;
    uint32_t firstLevel;
};

// The bands are six levels each. Any level past 23 falls into the last campaign.
StoryCampaign StoryCampaignOf(uint32_t level)
{
    if (level < 6)
        return {"Freemen", 0};
    if (level < 12)
        return {"Pirate", 6};
    if (level < 18)
        return {"Cartel", 12};
    return {"Empire", 18};
}
} // namespace

// Level 8 is the Pirate campaign: 8 - 6 + 1 = 3 gives "Campaign_PirateIntro_3" with frame
// "PirateIntro". Level 30 would give 13, which is capped at 6.
CampaignStoryKeys MakeCampaignStoryKeys(uint32_t level, bool ending)
{
    const StoryCampaign campaign = StoryCampaignOf(level);
    uint32_t number = level - campaign.firstLevel + 1;
    if (number > 6)
        number = 6;
    Format text(ending ? "Campaign_{0}Outro_{1}" : "Campaign_{0}Intro_{1}");
    text << campaign.word << number;
    Format frame("{0}{1}");
    // The endings' frames are stored with this spelling.
    frame << campaign.word << (ending ? "Outtro" : "Intro");
    return CampaignStoryKeys{String(text.CStr()), String(frame.CStr())};
}

void CampaignStoryScreen::Enter()
{
    std::fprintf(stderr, "menu: campaign story page\n");
    GameContext* match = m_host.GetPlayState();
    UiMovie* movie = m_menu.GetMovie();
    const uint32_t kind = match != nullptr ? match->GetShowCampaignStory() : 0;
    // Only the after-introduction kind pauses the match under the popup.
    if (kind == kStoryAfterIntro && match->GetMatch() != nullptr)
        match->GetMatch()->GetHud().SetPaused(true, true, false);
    if (movie != nullptr)
    {
        EnterScreenFrame(*movie, String("CampaignStory"));
        movie->Advance(0.0f);
        // The story has no back action and no help line: the info bar stays
        // empty.
        ShowBackPromptOnly(*movie, false);
        SetHelpLine(*movie, "$");
    }
    // Without a match nothing is shown, but the Continue listener is still connected.
    if (match != nullptr && match->GetMatch() != nullptr)
    {
        const MatchFacade& facade = *match->GetMatch();
        if (kind == kStoryBeforePlay)
            ShowStory(*match, kIntro);
        else if (kind == kStoryAfterIntro && IsGameOver(facade) && IsLocalPlayer(facade, FindWinner(facade)))
            ShowStory(*match, kOutro);
        else if (kind == kStoryAfterIntro)
            ShowResults(*match);
    }
    // Only releases are handled; the story has no rollover help.
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, nullptr, nullptr, &CampaignStoryScreen::OnReleased);
}

void CampaignStoryScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

// m_shown is set before the movie check, so Continue still steps on correctly without a movie.
void CampaignStoryScreen::ShowStory(GameContext& match, Shown shown)
{
    m_shown = shown;
    std::fprintf(stderr, "menu: the campaign story shows its %s\n",
                 shown == kOutro ? "ending" : "introduction");
    UiMovie* movie = m_menu.GetMovie();
    if (movie == nullptr)
        return;
    const CampaignStoryKeys keys = MakeCampaignStoryKeys(match.GetLevelIndex(), shown == kOutro);
    movie->Invoke("storyPopup.gotoAndStop", UiMovieValue(keys.frame.CStr()));
    movie->SetVariable("storyPopup.txtStory.text", UiMovieValue(keys.text.CStr()));
    // Without a grid or level map, the title falls back to "Level_" with an empty name.
    const MapGrid* grid = match.GetMatch()->GetMapGrid();
    const LevelRecordInterface* level = grid != nullptr ? grid->GetLevelMap() : nullptr;
    Format title("Level_{0}");
    title << (level != nullptr ? level->GetName() : String());
    movie->SetVariable("storyPopup.txtTitle.text", UiMovieValue(title.CStr()));
    movie->SetVariable("campaignResults._visible", UiMovieValue(false));
    movie->SetVariable("storyPopup.txtStory._visible", UiMovieValue(true));
}

// The results compare the points the level held at the match start with what the profile holds
// now. Without a profile, "now" equals "before", so the gain shows as +0.
void CampaignStoryScreen::ShowResults(GameContext& match)
{
    m_shown = kResults;
    std::fprintf(stderr, "menu: the campaign story shows the results\n");
    UiMovie* movie = m_menu.GetMovie();
    if (movie == nullptr)
        return;
    movie->SetVariable("storyPopup.txtTitle.text", UiMovieValue("Label_MatchResults"));
    movie->SetVariable("campaignResults._visible", UiMovieValue(true));
    movie->SetVariable("storyPopup.txtStory._visible", UiMovieValue(false));

    const MatchFacade& facade = *match.GetMatch();
    const uint32_t before = facade.GetEmoPointsAtStart();
    ProfileManager* profile = m_host.GetProfile();
    const PlayerProgress* progress = profile != nullptr ? profile->GetProgress() : nullptr;
    const uint32_t now =
        progress != nullptr ? progress->GetEmoPointsRewarded(facade.GetLevelIndex()) : before;
    // The overall total is clamped to zero before it is printed.
    const int32_t total = progress != nullptr ? SumLevelPoints(*progress) : 0;

    Format beforeText("${0}/{1}");
    beforeText << before << GetMaxLevelPoints();
    movie->SetVariable("campaignResults.txtBefore.text", UiMovieValue(beforeText.CStr()));
    // Points once given are never taken back, so now is never below before.
    Format nowText("${0}/{1}  (+{2})");
    nowText << now << GetMaxLevelPoints() << (now > before ? now - before : 0u);
    movie->SetVariable("campaignResults.txtNow.text", UiMovieValue(nowText.CStr()));
    Format totalText("${0}");
    totalText << static_cast<uint32_t>(total > 0 ? total : 0);
    movie->SetVariable("campaignResults.txtTotal.text", UiMovieValue(totalText.CStr()));
}

// Only "btnContinue" counts, and only while the play state still has a match.
void CampaignStoryScreen::OnReleased(const String& buttonName)
{
    GameContext* match = m_host.GetPlayState();
    if (buttonName != "btnContinue" || match == nullptr || match->GetMatch() == nullptr)
        return;
    switch (m_shown)
    {
    // After the introduction the page shows nothing more. The play state's reset sub-state and
    // kind 2 take over from here.
    case kIntro:
        std::fprintf(stderr, "menu: the campaign story lets the match begin\n");
        match->ResetSubState();
        match->SetShowCampaignStory(kStoryAfterIntro);
        break;
    case kOutro:
        ShowResults(*match);
        break;
    case kResults:
        if (match->GetLevelIndex() == kLastCampaignLevel)
            match->GoToCredits();
        else
            match->GoToCampaignMenu();
        break;
    }
}
