/*
 * Builds the null version of each presentation object as a fresh heap object owned by the returned
 * pointer, so every call gives the caller its own instance, and none of them draws, plays or
 * detects anything.
 */
#include "game/match/play/NullMatchPresentation.h"

#include "game/match/play/NullContactTracker.h"
#include "game/match/play/NullSoundtrack.h"
#include "game/match/play/NullWorldView.h"
#include "game/match/turns/NullActionSequencerSet.h"
#include "game/match/turns/NullInterfaceModeTable.h"

SharedPtr<WorldView> NullMatchPresentation::CreateWorldView(GameContext&, MatchHud&)
{
    return SharedPtr<WorldView>(new NullWorldView());
}

// The player count and the sender are ignored, so nothing added to this set is ever sent.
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
