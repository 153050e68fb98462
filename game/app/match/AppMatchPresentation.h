#pragma once

#include "Core/OwnerPtr.h"
#include "game/actions/GameActionFactory.h"
#include "game/app/match/AppActionAudio.h"
#include "game/app/match/AppActionHud.h"
#include "game/app/match/AppActionParticles.h"
#include "game/app/match/AppActionProgress.h"
#include "game/app/match/AppActionUiSounds.h"
#include "game/app/match/AppDeveloperSettings.h"
#include "game/app/match/AppHudScene.h"
#include "game/app/match/AppPlannerAccess.h"
#include "game/app/match/AppWorldViewApplication.h"
#include "game/match/play/MatchPresentation.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/ui/modes/ModeServices.h"
#include "game/worldview/view/WorldViews.h"

// The application's presentation of a match: the action sequencers, whose actions the game's action factory
// makes (it is installed as the match's action factory while this object lives), the interface mode table
// with its modes and the developer menu, the audio subsystem's soundtrack, the contact tracking that owns the
// match's collision world, and the world view of the application's scene (a NullWorldView, which shows
// nothing, while no application is given: matches made headless).
class AppMatchPresentation final : public MatchPresentation
{
public:
    AppMatchPresentation();
    ~AppMatchPresentation() override;

    AppMatchPresentation(const AppMatchPresentation&) = delete;
    AppMatchPresentation& operator=(const AppMatchPresentation&) = delete;

    SharedPtr<WorldView> CreateWorldView(GameContext& context, MatchHud& hud) override;
    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override;
    OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext& context) override;
    OwnerPtr<Soundtrack> CreateSoundtrack() override;
    OwnerPtr<ContactTracker> CreateContactTracker() override;

    // The computer turns plan with app's planners, and the world views show
    // in app's scene, from now on (the first application given stays).
    void UsePlanners(AppFacade& app);
    // The sounds the world view (the level's entry) and the actions play; a
    // null audio leaves the actions silent.
    void SetMatchAudio(MatchAudio* audio);
    // The world views made here, as the application draws and unloads them.
    WorldViewAccess& GetWorldViews() { return m_worldViews; }

    // The HUD the actions show on and the interface modes use; null leaves
    // the actions and the modes without a HUD.
    void SetHud(Hud* hud);
    // The input and the match's audio of the interface modes; a null audio
    // leaves them silent.
    void SetModeInput(InputController* input, MatchAudio* audio);

private:
    // What the actions reach; an entry the application has not given yet
    // points at the gathering's null version.
    ActionServices m_services;
    AppActionProgress m_progress;
    AppActionHud m_actionHud;
    AppActionAudio m_actionAudio;
    AppActionUiSounds m_uiSounds;
    GameActionFactory m_actions{m_services};
    OwnerPtr<AppPlannerAccess> m_planners;
    ActionFactory* m_previousFactory = nullptr;
    // The modes' input, audio and HUD; each match's table gets its own view.
    NullMatchAudio m_silentAudio;
    ModeServices m_modeServices{nullptr, nullptr, &m_silentAudio, nullptr};
    // What the developer menu (entry 6 of each table) switches.
    AppDeveloperSettings m_developerSettings;
    AppWorldViewApplication m_worldViewApp;
    WorldViews m_worldViews{m_worldViewApp};
    // Places the HUD's tile figures through the running match's world view.
    AppHudScene m_hudScene{m_worldViews};
    // The actions' particle effects in the running match's world view.
    AppActionParticles m_actionParticles{m_worldViews};
    Hud* m_hud = nullptr;
};
