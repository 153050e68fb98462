#pragma once

#include <cstdint>

#include "Core/String.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class GameContext;
class KitMenuManager;
class UiMovie;

// The story of a campaign level over its match: the introduction before play
// and, after the match, the ending when the player won, then the emo points
// the level gave. The play state's story kind says which: 1 before play, 2
// after the introduction.
class CampaignStoryScreen final : public MenuPage
{
public:
    CampaignStoryScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override;
    void Update() override {}

private:
    enum Shown : uint32_t
    {
        kIntro = 0,
        kOutro = 1,
        kResults = 2,
    };

    void OnReleased(const String& buttonName);
    void ShowStory(GameContext& match, Shown shown);
    void ShowResults(GameContext& match);

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    Shown m_shown = kIntro;
    PageListeners m_listeners;
};

// The story text key and frame of a campaign level (0-23) for the
// introduction or the ending, e.g. "Campaign_PirateOutro_2" and
// "PirateOuttro".
struct CampaignStoryKeys
{
    String text;
    String frame;
};
CampaignStoryKeys MakeCampaignStoryKeys(uint32_t level, bool ending);
