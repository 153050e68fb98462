/*
 * Builds the objects a match presents itself through, and keeps the game's action factory
 * installed while this object lives. The constructor points the action services at the progress
 * and UI-sound members, then swaps in m_actions and remembers the factory it replaced. UsePlanners
 * binds the application once; after that, CreateWorldView builds real world views instead of a
 * NullWorldView. SetHud and CreateSequencers give the action HUD and UI sounds their HUD and
 * context before any action runs.
 */
#include "game/app/AppMatchPresentation.h"

#include "game/actions/GameActionSequencerSet.h"
#include "game/app/WorldContactTracker.h"
#include "game/audio/MatchSoundtrack.h"
#include "game/match/play/NullWorldView.h"
#include "game/ui/modes/GameInterfaceModeTable.h"

AppMatchPresentation::AppMatchPresentation()
{
    m_services.progress = &m_progress;
    m_services.uiSounds = &m_uiSounds;
    // SetActionFactory returns the factory it replaces, which the destructor reinstalls.
    m_previousFactory = SetActionFactory(&m_actions);
}

AppMatchPresentation::~AppMatchPresentation()
{
    // Put back what was installed before, unless another has replaced ours.
    if (&GetActionFactory() == static_cast<ActionFactory*>(&m_actions))
        SetActionFactory(m_previousFactory);
}

void AppMatchPresentation::UsePlanners(AppFacade& app)
{
    // Made once: a running computer turn keeps using it.
    if (m_planners)
        return;
    // Once the application is set, CreateWorldView stops returning NullWorldView.
    m_worldViewApp.SetApplication(&app);
    m_planners = OwnerPtr<AppPlannerAccess>(new AppPlannerAccess(app));
    m_services.planners = m_planners.Get();
}

SharedPtr<WorldView> AppMatchPresentation::CreateWorldView(GameContext& context, MatchHud& hud)
{
    if (!m_worldViewApp.HasApplication())
        return SharedPtr<WorldView>(new NullWorldView());
    return m_worldViews.Create(context, hud);
}

void AppMatchPresentation::SetHud(Hud* hud)
{
    m_actionHud.SetHud(hud);
    // With no HUD, actions report to the services' null HUD, so m_services.hud never holds null.
    m_services.hud = hud != nullptr ? static_cast<ActionHud*>(&m_actionHud) : &m_services.nullHud;
}

OwnerPtr<ActionSequencerSet>
AppMatchPresentation::CreateSequencers(GameContext& context, uint32_t playerCount, MatchMessageSender& sender)
{
    // Both contexts are reset on every call, so they follow the match whose sequencers were built
    // last.
    m_actionHud.SetContext(&context);
    m_uiSounds.SetContext(&context);
    return OwnerPtr<ActionSequencerSet>(new GameActionSequencerSet(context, playerCount, sender, m_actions));
}

OwnerPtr<InterfaceModeTable> AppMatchPresentation::CreateInterfaceModes(GameContext& context)
{
    return OwnerPtr<InterfaceModeTable>(new GameInterfaceModeTable(context));
}

OwnerPtr<Soundtrack> AppMatchPresentation::CreateSoundtrack()
{
    return OwnerPtr<Soundtrack>(new MatchSoundtrack());
}

OwnerPtr<ContactTracker> AppMatchPresentation::CreateContactTracker()
{
    return OwnerPtr<ContactTracker>(new WorldContactTracker());
}
