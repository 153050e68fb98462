/*
 * Builds each match's presentation pieces and keeps the services they share. The constructor
 * installs this object's action factory, and the destructor restores the one it replaced.
 * UsePlanners, SetMatchAudio, SetHud and SetModeInput fill in services as the application supplies
 * them and fall back to null versions otherwise. CreateWorldView points the HUD scene and the
 * particles at the new match, and CreateSequencers points the action HUD and the UI sounds at its
 * context, so these shared objects follow the latest match.
 */
#include "game/app/match/AppMatchPresentation.h"

#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/app/match/WorldContactTracker.h"
#include "game/audio/MatchSoundtrack.h"
#include "game/devtools/DebugModeFactory.h"
#include "game/match/play/NullWorldView.h"
#include "game/ui/Hud.h"
#include "game/ui/modes/GameInterfaceModeTable.h"
#include "game/ui/modes/ModeStateFactory.h"
#include "game/ui/modes/WorldModeView.h"

AppMatchPresentation::AppMatchPresentation()
{
    // Progress and UI sounds are always present, unlike audio, HUD, particles and planners, which
    // are set later.
    m_services.progress = &m_progress;
    m_services.uiSounds = &m_uiSounds;
    // The replaced factory is kept so the destructor can put it back.
    m_previousFactory = SetActionFactory(&m_actions);
}

AppMatchPresentation::~AppMatchPresentation()
{
    // Put back what was installed before, unless another has replaced ours.
    if (&GetActionFactory() == static_cast<ActionFactory*>(&m_actions))
        SetActionFactory(m_previousFactory);
    // The HUD may outlive this object: it must not keep projecting through it.
    if (m_hud != nullptr)
        m_hud->SetScene(nullptr);
}

void AppMatchPresentation::UsePlanners(AppFacade& app)
{
    // Made once: a running computer turn keeps using it.
    if (m_planners)
        return;
    // Later calls return before reaching this, so the first application also stays for the world
    // views and the developer settings.
    m_worldViewApp.SetApplication(&app);
    m_developerSettings.SetApplication(&app);
    m_planners = OwnerPtr<AppPlannerAccess>(new AppPlannerAccess(app));
    m_services.planners = m_planners.Get();
}

SharedPtr<WorldView> AppMatchPresentation::CreateWorldView(GameContext& context, MatchHud& hud)
{
    // Without an application there is no scene, so a NullWorldView is returned and the HUD scene,
    // the particles and the particle service are left as they were.
    if (!m_worldViewApp.HasApplication())
        return SharedPtr<WorldView>(new NullWorldView());
    m_hudScene.SetMatch(&context);
    m_actionParticles.SetMatch(&context);
    m_services.particles = &m_actionParticles;
    return m_worldViews.Create(context, hud);
}

void AppMatchPresentation::SetMatchAudio(MatchAudio* audio)
{
    m_worldViewApp.SetMatchAudio(audio);
    m_actionAudio.SetAudio(audio);
    // A null audio gives the actions the gathering's null audio instead of a null pointer.
    m_services.audio = audio != nullptr ? static_cast<ActionAudio*>(&m_actionAudio) : &m_services.nullAudio;
}

void AppMatchPresentation::SetHud(Hud* hud)
{
    // The old HUD is detached only when it is being replaced; passing the same HUD again keeps it
    // attached.
    if (m_hud != nullptr && m_hud != hud)
        m_hud->SetScene(nullptr);
    m_hud = hud;
    if (hud != nullptr)
        hud->SetScene(&m_hudScene);
    m_actionHud.SetHud(hud);
    m_services.hud = hud != nullptr ? static_cast<ActionHud*>(&m_actionHud) : &m_services.nullHud;
    // CreateInterfaceModes copies m_modeServices, so a HUD change reaches only tables made
    // afterwards.
    m_modeServices.hud = hud;
}

void AppMatchPresentation::SetModeInput(InputController* input, MatchAudio* audio)
{
    m_modeServices.input = input;
    // Like the HUD, this reaches only mode tables made afterwards.
    m_modeServices.audio = audio != nullptr ? audio : &m_silentAudio;
}

OwnerPtr<ActionSequencerSet>
AppMatchPresentation::CreateSequencers(GameContext& context, uint32_t playerCount, MatchMessageSender& sender)
{
    m_actionHud.SetContext(&context);
    m_uiSounds.SetContext(&context);
    return OwnerPtr<ActionSequencerSet>(new GameActionSequencerSet(context, playerCount, sender, m_actions));
}

OwnerPtr<InterfaceModeTable> AppMatchPresentation::CreateInterfaceModes(GameContext& context)
{
    // Each match's modes look through a view of their own world view.
    OwnerPtr<ModeView> view(new WorldModeView(context));
    // A copy, so the view set here belongs to this table alone and m_modeServices keeps no pointer
    // into it.
    ModeServices services = m_modeServices;
    services.view = view.Get();
    ModeStateFactory modes(services);
    DebugModeFactory factory(modes, services, m_developerSettings);
    OwnerPtr<GameInterfaceModeTable> table(new GameInterfaceModeTable(context, factory));
    // The modes got only a raw pointer to the view through services, so the table keeps the view
    // alive for as long as the table lives.
    table->KeepView(static_cast<OwnerPtr<ModeView>&&>(view));
    return OwnerPtr<InterfaceModeTable>(static_cast<OwnerPtr<GameInterfaceModeTable>&&>(table));
}

OwnerPtr<Soundtrack> AppMatchPresentation::CreateSoundtrack()
{
    return OwnerPtr<Soundtrack>(new MatchSoundtrack());
}

OwnerPtr<ContactTracker> AppMatchPresentation::CreateContactTracker()
{
    return OwnerPtr<ContactTracker>(new WorldContactTracker());
}
