#pragma once

#include "game/actions/GameActionFactory.h"
#include "game/app/AppActionUiSounds.h"
#include "game/match/play/MatchPresentation.h"

// The application's presentation of a match as far as it exists: the real
// action sequencers, whose actions the game's action factory makes (it is
// installed as the match's action factory while this object lives), the
// interface mode table, the audio subsystem's soundtrack, the contact tracking
// that owns the match's collision world, and the stand-in of the world view.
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

private:
    // Each a stand-in until its subsystem exists.
    ActionServices m_services;
    AppActionUiSounds m_uiSounds;
    GameActionFactory m_actions{m_services};
    ActionFactory* m_previousFactory = nullptr;
};
