#include "game/app/AppMatchPresentation.h"

#include "game/actions/GameActionSequencerSet.h"
#include "game/app/WorldContactTracker.h"
#include "game/audio/MatchSoundtrack.h"
#include "game/match/play/NullWorldView.h"
#include "game/ui/modes/GameInterfaceModeTable.h"

AppMatchPresentation::AppMatchPresentation()
{
    m_services.progress = &m_progress;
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
    m_planners = OwnerPtr<AppPlannerAccess>(new AppPlannerAccess(app));
    m_services.planners = m_planners.Get();
}

SharedPtr<WorldView> AppMatchPresentation::CreateWorldView(GameContext&, MatchHud&)
{
    return SharedPtr<WorldView>(new NullWorldView());
}

OwnerPtr<ActionSequencerSet>
AppMatchPresentation::CreateSequencers(GameContext& context, uint32_t playerCount, MatchMessageSender& sender)
{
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
