/*
 * Answers the game room's and post-game pages' queries by forwarding each one to the app facade,
 * the profile manager, the loaded rules, the UI text tables or the platform store. Every lookup
 * checks for a missing service and falls back: no profile gives no progress and the full map list,
 * no UI gives empty text, unloaded rules give zero durations, and a missing online service gives
 * the host's own offline service. The host keeps no state of its own besides the references and
 * the offline service set up at construction, so calls can come in any order.
 */
#include "game/app/hosts/AppGameRoomHost.h"

#include "game/app/AppFacade.h"
#include "game/app/system/PlatformServices.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/turns/GameContext.h"
#include "game/online/PersonaText.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/MapUnlocks.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/ProgressTables.h"
#include "game/ui/Hud.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/PlayerTitleTexts.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiTranslator.h"
#include "game/worldview/view/WorldNotifications.h"
#include "platform/store/Store.h"

namespace
{
// Used by ListUnlockedMaps and GetProgressWriter. It returns null when no profile manager exists,
// so callers must check the result.
PlayerProgress* Progress()
{
    ProfileManager* profile = GetProfileManager();
    return profile != nullptr ? profile->GetProgress() : nullptr;
}
} // namespace

// The :: qualifier reaches the free function, because this member of the same name would otherwise
// hide it inside the class.
WString AppGameRoomHost::GetPlayerDisplayName()
{
    WString name;
    ::GetPlayerDisplayName(name);
    return name;
}

bool AppGameRoomHost::GetSelectedTitle(int32_t& title)
{
    return GetProfileSelectedTitle(title);
}

// A missing profile manager reports "not saving".
bool AppGameRoomHost::IsProfileSaving()
{
    const ProfileManager* profile = GetProfileManager();
    return profile != nullptr && profile->IsSaving();
}

void AppGameRoomHost::SetJoinOnHold(bool hold)
{
    m_app.SetJoinOnHold(hold);
}

// amount is passed on as the player count the maps must fit.
Vector<int32_t> AppGameRoomHost::ListMaps(int32_t amount)
{
    return ListMapsForPlayerCount(amount);
}

Vector<int32_t> AppGameRoomHost::ListUnlockedMaps(int32_t amount)
{
    // With no progress to check unlocks against, every map of that size is listed, as the header
    // states.
    const PlayerProgress* progress = Progress();
    if (progress == nullptr)
        return ListMapsForPlayerCount(amount);
    return ListUnlockedMapsForPlayerCount(*progress, ProgressTables::FromLoadedTables(), amount);
}

WString AppGameRoomHost::GetMapHelpText(int32_t level)
{
    const Vector<LevelMapProperties*>& levels = GetLevelsInfo();
    // A negative index, an index past the end and a null entry all return the same literal
    // fallback text instead of touching the table.
    if (level < 0 || static_cast<size_t>(level) >= levels.Size() ||
        levels[static_cast<size_t>(level)] == nullptr)
        return WString(u"$");
    // The level's name gets the prefix "Level_" to form the text key; a level named Forest would
    // look up "Level_Forest".
    const String label =
        String::ConcatCString(String("Level_"), levels[static_cast<size_t>(level)]->GetName().CStr());
    TextReplacements replacements;
    // The map name is localized first, with no replacements, and is then put in place of
    // Replace_MapName inside the Desc_PlayMap text.
    replacements.PushBack(
        TextReplacement(String("Replace_MapName"), GetLocalizedText(label, NoTextReplacements())));
    return UiTranslator::PrefixLiteral(GetLocalizedText(String("Desc_PlayMap"), replacements));
}

WString AppGameRoomHost::GetLocalizedText(const String& key, const TextReplacements& replacements)
{
    // Before the UI manager or its text tables exist, the result is an empty string.
    const UiManager* ui = m_app.GetUiManager();
    const LanguageTextTables* tables = ui != nullptr ? ui->GetTextTables() : nullptr;
    if (tables == nullptr)
        return WString();
    return LookupText(*tables, key, replacements, kLanguageCurrent);
}

float AppGameRoomHost::GetCountdownDuration()
{
    // The static getter is called only after the loaded check; before the rules load, the duration
    // is 0.
    return GeneralProperties::GetLoaded() != nullptr ? GeneralProperties::GetGameRoomCountdownDuration()
                                                     : 0.0f;
}

float AppGameRoomHost::GetDayNightCycleDuration()
{
    return GeneralProperties::GetLoaded() != nullptr ? GeneralProperties::GetDayNightCycleDuration() : 0.0f;
}

uint32_t AppGameRoomHost::GetRandomSeed()
{
    return ::GetRandomSeed();
}

void AppGameRoomHost::InstallMatch(OwnerPtr<GameContext> match)
{
    // The cast turns the argument into an rvalue, as std::move would, so the pointer is moved on
    // into the facade.
    m_app.InstallMatch(static_cast<OwnerPtr<GameContext>&&>(match));
}

OnlineService& AppGameRoomHost::GetOnlineService()
{
    OnlineService* online = m_app.GetOnlineService();
    // The fallback to the m_offline member means a reference can always be returned, even before
    // the app's service exists.
    return online != nullptr ? *online : m_offline;
}

GameRoomSession* AppGameRoomHost::GetGameRoomSession()
{
    return m_app.GetGameRoomSession();
}

WString AppGameRoomHost::GetPersonaName()
{
    // The store's persona name is preferred. No store, or an empty persona name, falls back to the
    // profile display name.
    const Platform::Store* store = GetStore();
    if (store == nullptr || store->GetPersonaName().empty())
        return GetPlayerDisplayName();
    return WidenPersonaName(store->GetPersonaName());
}

void AppGameRoomHost::ReturnToMainMenu()
{
    m_app.ReturnToMainMenu();
}

GameContext* AppGameRoomHost::GetPlayState()
{
    return m_app.GetPlayState();
}

bool AppGameRoomHost::IsNotificationPending()
{
    return ::IsNotificationPending();
}

bool AppGameRoomHost::IsAchievementManagerBusy()
{
    const AchievementManager* achievements = GetAchievementManager();
    // A missing achievement manager counts as not busy.
    return achievements != nullptr && achievements->IsBusy();
}

WString AppGameRoomHost::GetPlayerTitleText(GameContext& match, const Player& player)
{
    // A PlayerTitleTexts is built on each call from the current UI manager. Without a UI manager
    // the result is empty text.
    const UiManager* ui = m_app.GetUiManager();
    if (ui == nullptr)
        return WString();
    PlayerTitleTexts titles(*ui);
    return titles.BuildPlayerTitleText(match, player);
}

void AppGameRoomHost::HideMatchInterface()
{
    UiManager* ui = m_app.GetUiManager();
    // Both the UI manager and its HUD must exist; otherwise nothing is hidden.
    if (ui != nullptr && ui->GetHud() != nullptr)
        ui->GetHud()->SetInterfaceVisibility(false);
}

ProgressWriter* AppGameRoomHost::GetProgressWriter()
{
    // The player's progress is handed out as the progress writer. It is null when there is no
    // profile.
    return Progress();
}
