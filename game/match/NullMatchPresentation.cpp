/*
 * Implements a presentation factory whose methods ignore every argument and return newly allocated
 * null objects: a world view, a sequencer set, an interface-mode table, a soundtrack and a contact
 * tracker. The world view comes back as a shared pointer, and the other four come back as
 * single-owner pointers handed to the caller. Each call allocates a new object, so no two calls
 * share one.
 */
#include "game/match/NullMatchPresentation.h"

#include "game/match/NullActionSequencerSet.h"
#include "game/match/NullContactTracker.h"
#include "game/match/NullInterfaceModeTable.h"
#include "game/match/NullSoundtrack.h"
#include "game/match/NullWorldView.h"

SharedPtr<WorldView> NullMatchPresentation::CreateWorldView(GameContext&, MatchHud&)
{
    return SharedPtr<WorldView>(new NullWorldView());
}

OwnerPtr<ActionSequencerSet> NullMatchPresentation::CreateSequencers(GameContext&, uint32_t,
                                                                     MatchMessageSender&)
{
    return OwnerPtr<ActionSequencerSet>(new NullActionSequencerSet());
}

OwnerPtr<InterfaceModeTable> NullMatchPresentation::CreateInterfaceModes(GameContext&)
{
    return OwnerPtr<InterfaceModeTable>(new NullInterfaceModeTable());
}

OwnerPtr<Soundtrack> NullMatchPresentation::CreateSoundtrack()
{
    return OwnerPtr<Soundtrack>(new NullSoundtrack());
}

OwnerPtr<ContactTracker> NullMatchPresentation::CreateContactTracker()
{
    return OwnerPtr<ContactTracker>(new NullContactTracker());
}
