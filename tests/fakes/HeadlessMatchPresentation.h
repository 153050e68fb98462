#pragma once

// A match presented by nothing on screen: the world view's null view, no
// sounds or contacts, a fake table of interface modes, and the game's own
// sequencers and actions over the given planners. Tests and drivers that play
// whole matches headless use it.

#include "fakes/FakeInterfaceModes.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
#include "game/actions/services/PlannerAccess.h"
#include "game/match/events/ActionFactory.h"
#include "game/match/play/MatchPresentation.h"
#include "game/match/play/NullContactTracker.h"
#include "game/match/play/NullSoundtrack.h"
#include "game/match/play/NullWorldView.h"

class HeadlessMatchPresentation final : public MatchPresentation
{
public:
    // The game's actions become the match's action factory while the
    // presentation lives.
    explicit HeadlessMatchPresentation(PlannerAccess& planners)
    {
        m_services.planners = &planners;
        m_previous = SetActionFactory(&m_actions);
    }
    ~HeadlessMatchPresentation() override { SetActionFactory(m_previous); }

    HeadlessMatchPresentation(const HeadlessMatchPresentation&) = delete;
    HeadlessMatchPresentation& operator=(const HeadlessMatchPresentation&) = delete;

    GameActionFactory& GetActions() { return m_actions; }
    // The sequencers make their actions through this factory from now on (a
    // test's wrapper round GetActions()); by default the game's actions.
    void SetSequencedActions(SequencedActionFactory& actions) { m_sequenced = &actions; }

    SharedPtr<WorldView> CreateWorldView(GameContext&, MatchHud&) override
    {
        return SharedPtr<WorldView>(new NullWorldView());
    }
    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override
    {
        return OwnerPtr<ActionSequencerSet>(
            new GameActionSequencerSet(context, playerCount, sender, *m_sequenced));
    }
    OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext&) override
    {
        return OwnerPtr<InterfaceModeTable>(new FakeInterfaceModes());
    }
    OwnerPtr<Soundtrack> CreateSoundtrack() override { return OwnerPtr<Soundtrack>(new NullSoundtrack()); }
    OwnerPtr<ContactTracker> CreateContactTracker() override
    {
        return OwnerPtr<ContactTracker>(new NullContactTracker());
    }

private:
    ActionServices m_services;
    GameActionFactory m_actions{m_services};
    SequencedActionFactory* m_sequenced = &m_actions;
    ActionFactory* m_previous = nullptr;
};
