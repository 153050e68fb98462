/*
 * Turns a tutorial level, an online room's start record or a room's settings into a running
 * PlayState. Each entry first records the facade through UseApplication. CreateMatch then copies
 * the configured services and fills in the UI manager's HUD where none was given. It points the
 * presentation at that HUD and the facade's input, then starts the play state from the room. A
 * play state that holds no match afterwards is discarded, so callers get either a started match or
 * an empty pointer.
 */
#include "game/app/match/PlayStateFactory.h"

#include "game/app/AppFacade.h"
#include "game/app/input/AppInputController.h"
#include "game/app/system/PlatformServices.h"
#include "game/match/play/PlayState.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/rules/LevelsInfo.h"
#include "game/match/rules/TutorialInfo.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchSetup.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomSettings.h"
#include "game/online/GameRoomSession.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/Hud.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/UiManager.h"

void PlayStateFactory::UseApplication(AppFacade& app)
{
    // The same facade serves as the match application and for UI, input and planner access, so
    // both pointers are set together.
    m_app = &app;
    m_facade = &app;
    m_presentation.UsePlanners(app);
}

OwnerPtr<GameContext> PlayStateFactory::CreateLevelMatch(AppFacade& app, uint32_t levelIndex)
{
    // Both the tutorial and level tables must be loaded before the tutorial room is built.
    if (TutorialInfo::GetLoaded() == nullptr || LevelsInfo::GetLoaded() == nullptr)
        return {};
    UseApplication(app);
    return StartTutorialMatch(*this, levelIndex);
}

OwnerPtr<GameContext> PlayStateFactory::CreateRoomMatch(AppFacade& app, const MatchStartInfo& start,
                                                        const GameModeRecord& mode)
{
    if (!start.room)
        return {};
    UseApplication(app);
    // An online room's owner always holds slot 0, and an online match has no
    // level of its own and no campaign story.
    return CreateMatch(*start.room, start.order, start.localSlot, mode, start.isHost, start.seed,
                       start.secondSeed, 0, 0, 0);
}

float PlayStateFactory::GetDayNightCycleDuration() const
{
    return GeneralProperties::GetLoaded() != nullptr ? GeneralProperties::GetDayNightCycleDuration() : 0.0f;
}

WString PlayStateFactory::GetPlayerDisplayName()
{
    WString name;
    ::GetPlayerDisplayName(name);
    return name;
}

WString PlayStateFactory::GetLocalizedText(const String& key)
{
    UiManager* ui = m_facade != nullptr ? m_facade->GetUiManager() : nullptr;
    const LanguageTextTables* tables = ui != nullptr ? ui->GetTextTables() : nullptr;
    return tables != nullptr ? LookupText(*tables, key, NoTextReplacements(), kLanguageCurrent) : WString();
}

bool PlayStateFactory::GetSelectedTitle(int32_t& title)
{
    return GetProfileSelectedTitle(title);
}

OwnerPtr<GameContext> PlayStateFactory::CreateMatch(const RoomSettings& room, const PlayerOrder& order,
                                                    uint32_t localSlot, const GameModeRecord& mode,
                                                    bool isHost, uint32_t seedLow, uint32_t seedHigh,
                                                    uint32_t hostSlot, uint32_t levelIndex,
                                                    uint32_t showCampaignStory)
{
    if (LevelsInfo::GetLoaded() == nullptr)
        return {};
    // This is a copy, so the HUD filled in for this match never sticks to m_services for later
    // matches.
    PlayStateServices services = m_services;
    UiManager* ui = m_facade != nullptr ? m_facade->GetUiManager() : nullptr;
    Hud* hud = ui != nullptr ? ui->GetHud() : nullptr;
    if (services.hud == nullptr)
        services.hud = hud;
    // The presentation takes the UI manager's HUD even when the services name a different one.
    m_presentation.SetHud(hud);
    m_presentation.SetModeInput(m_facade != nullptr ? m_facade->GetInputController() : nullptr,
                                services.audio);
    OwnerPtr<PlayState> match(new PlayState(mode, showCampaignStory, levelIndex, services));
    match->StartFromRoom(m_app, room, order, localSlot, isHost, seedLow, seedHigh, hostSlot, levelIndex);
    // A play state that holds no match after starting is freed on return, and none is handed out.
    if (match->GetMatch() == nullptr)
        return {};
    return OwnerPtr<GameContext>(static_cast<OwnerPtr<PlayState>&&>(match));
}
