#pragma once

#include "game/match/play/MatchPresentation.h"
#include "game/match/play/NullMatchPresentation.h"

// The application's match presentation while only sound exists of it: the
// soundtrack is the audio subsystem's MatchSoundtrack; the world view, the
// action presentation, the interface modes and the contact tracking are
// still their null versions.
class SoundMatchPresentation final : public MatchPresentation
{
public:
    SharedPtr<WorldView> CreateWorldView(GameContext& context, MatchHud& hud) override;
    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override;
    OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext& context) override;
    OwnerPtr<Soundtrack> CreateSoundtrack() override;
    OwnerPtr<ContactTracker> CreateContactTracker() override;

private:
    NullMatchPresentation m_rest;
};
