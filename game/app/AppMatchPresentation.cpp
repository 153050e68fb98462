#include "game/app/AppMatchPresentation.h"

#include "game/actions/GameActionSequencerSet.h"
#include "game/app/WorldContactTracker.h"
#include "game/audio/MatchSoundtrack.h"
#include "game/match/play/NullWorldView.h"
#include "game/ui/modes/GameInterfaceModeTable.h"

AppMatchPresentation::AppMatchPresentation()
{
    m_services.uiSounds = &m_uiSounds;
    m_previousFactory = SetActionFactory(&m_actions);
}

AppMatchPresentation::~AppMatchPresentation()
{
    // Put back what was installed before, unless another has replaced ours.
    if (&GetActionFactory() == static_cast<ActionFactory*>(&m_actions))
        SetActionFactory(m_previousFactory);
}

SharedPtr<WorldView> AppMatchPresentation::CreateWorldView(GameContext&, MatchHud&)
{
    return SharedPtr<WorldView>(new NullWorldView());
}

OwnerPtr<ActionSequencerSet>
AppMatchPresentation::CreateSequencers(GameContext& context, uint32_t playerCount, MatchMessageSender& sender)
{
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
