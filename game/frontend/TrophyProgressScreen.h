#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/WString.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;
class LanguageTextTables;
class UiMovie;

// The 13 achievements ("trophies") as a grid of buttons with icons, each
// showing whether it is unlocked; rolling over one puts its description on
// the help line, and the last description stays until another is rolled
// over. Nothing can be chosen.
class TrophyProgressScreen final : public MenuPage
{
public:
    TrophyProgressScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

private:
    void OnRolledOver(const String& buttonName);
    void OnReleased(const String& buttonName);
    void Back();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    int32_t m_shown = 0;
    PageListeners m_listeners;
};

// "btnAchievement00" ... "btnAchievement09", then "btnAchievement10" to "12".
String AchievementButtonName(int32_t id);
// "iconAchievement00" ... "iconAchievement12" in the same way.
String AchievementIconName(int32_t id);
// The literal title and description of the snow achievement (id 12), which
// has no keys in the text tables: French (2), German (3), Spanish (4), else
// English.
WString SnowAchievementTitle(int32_t language);
WString SnowAchievementDescription(int32_t language);
// The trophy's title as this page shows it, in the tables' current language
// and narrowed to 8-bit characters (the developer menu's text): the
// "Button_" label's text, or the snow achievement's literal title.
String GetTrophyText(const LanguageTextTables& tables, int32_t id);
