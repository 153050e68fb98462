/*
 * Forwards every factory call to the null presentation it holds, except the soundtrack. The
 * soundtrack is built fresh as a MatchSoundtrack. Every other result comes straight from that
 * delegate, so world view, sequencers, interface modes and contact tracking behave exactly as the
 * null versions do.
 */
#include "game/app/SoundMatchPresentation.h"

#include "game/audio/MatchSoundtrack.h"
#include "game/match/play/ContactTracker.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/InterfaceModeTable.h"

SharedPtr<WorldView> SoundMatchPresentation::CreateWorldView(GameContext& context, MatchHud& hud)
{
    return m_rest.CreateWorldView(context, hud);
}

OwnerPtr<ActionSequencerSet> SoundMatchPresentation::CreateSequencers(GameContext& context,
                                                                      uint32_t playerCount,
                                                                      MatchMessageSender& sender)
{
    return m_rest.CreateSequencers(context, playerCount, sender);
}

OwnerPtr<InterfaceModeTable> SoundMatchPresentation::CreateInterfaceModes(GameContext& context)
{
    return m_rest.CreateInterfaceModes(context);
}

// A new soundtrack on each call, owned by the caller through the returned pointer; m_rest plays no
// part in it.
OwnerPtr<Soundtrack> SoundMatchPresentation::CreateSoundtrack()
{
    return OwnerPtr<Soundtrack>(new MatchSoundtrack());
}

OwnerPtr<ContactTracker> SoundMatchPresentation::CreateContactTracker()
{
    return m_rest.CreateContactTracker();
}
