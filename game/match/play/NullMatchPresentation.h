#pragma once

#include "game/match/play/MatchPresentation.h"

// The presentation of a play state given none (a headless match): the world
// view, the action presentation, the interface modes, the soundtrack and the
// contact tracking are each its null
// version (NullWorldView, NullActionSequencerSet, NullInterfaceModeTable,
// NullSoundtrack, NullContactTracker), so a match is set up and runs but
// shows, plays and applies nothing.
class NullMatchPresentation final : public MatchPresentation
{
public:
    SharedPtr<WorldView> CreateWorldView(GameContext& context, MatchHud& hud) override;
    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override;
    OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext& context) override;
    OwnerPtr<Soundtrack> CreateSoundtrack() override;
    OwnerPtr<ContactTracker> CreateContactTracker() override;
};
