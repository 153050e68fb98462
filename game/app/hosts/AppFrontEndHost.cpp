/*
 * Answers the front-end pages mostly by forwarding to the application facade. The player name and
 * language come from free functions and the profile from GetProfileManager. Text and HUD go
 * through the facade's UI manager and degrade to empty or null when it is absent.
 */
#include "game/app/hosts/AppFrontEndHost.h"

#include "game/app/AppFacade.h"
#include "game/app/system/PlatformServices.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/UiManager.h"

void AppFrontEndHost::RequestExit()
{
    m_app.RequestExit();
}

int32_t AppFrontEndHost::GetStatsResult() const
{
    return m_app.GetStatsResult();
}

void AppFrontEndHost::SetJoinOnHold(bool hold)
{
    m_app.SetJoinOnHold(hold);
}

bool AppFrontEndHost::IsInMatch() const
{
    return m_app.IsInMatch();
}

GameContext* AppFrontEndHost::GetPlayState()
{
    return m_app.GetPlayState();
}

void AppFrontEndHost::GoToCampaign()
{
    m_app.GoToCampaign();
}

void AppFrontEndHost::StartLevel(uint32_t tutorialIndex)
{
    m_app.StartLevel(tutorialIndex);
}

WString AppFrontEndHost::GetPlayerDisplayName() const
{
    // Filled in place by the global function of the same name; the leading :: picks it over this
    // method.
    WString name;
    ::GetPlayerDisplayName(name);
    return name;
}

ProfileManager* AppFrontEndHost::GetProfile()
{
    // Taken from the free GetProfileManager rather than from the facade.
    return GetProfileManager();
}

WString AppFrontEndHost::GetLocalizedText(const String& key, const TextReplacements& replacements)
{
    // Before the UI manager or its text tables exist, every key looks up as an empty string
    // instead of failing.
    const UiManager* ui = m_app.GetUiManager();
    const LanguageTextTables* tables = ui != nullptr ? ui->GetTextTables() : nullptr;
    if (tables == nullptr)
        return WString();
    return LookupText(*tables, key, replacements, kLanguageCurrent);
}

Hud* AppFrontEndHost::GetHud()
{
    UiManager* ui = m_app.GetUiManager();
    // Null while the application has no UI manager.
    return ui != nullptr ? ui->GetHud() : nullptr;
}

GameRoomSession* AppFrontEndHost::GetGameRoomSession()
{
    return m_app.GetGameRoomSession();
}

OnlineService* AppFrontEndHost::GetOnlineService()
{
    return m_app.GetOnlineService();
}

uint64_t AppFrontEndHost::GetLobbyToJoin() const
{
    return m_app.GetLobbyToJoin();
}

int32_t AppFrontEndHost::GetLanguageId() const
{
    // The language comes from the global function, not from the facade.
    return ::GetLanguageId();
}
