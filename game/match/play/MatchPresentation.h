#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"

class ActionSequencerSet;
class ContactTracker;
class GameContext;
class InterfaceModeTable;
class MatchHud;
class MatchMessageSender;
class Soundtrack;
class WorldView;

// MatchPresentation: makes the objects that present one match and that the
// play state owns: the world view, the per-player action sequencers, the
// interface modes, the soundtrack and the contact tracker. The subsystems
// above the match model implement it, and the application hands it to the
// play state.
class MatchPresentation
{
public:
    virtual ~MatchPresentation() = default;

    // The world view of the context's match, showing the HUD.
    virtual SharedPtr<WorldView> CreateWorldView(GameContext& context, MatchHud& hud) = 0;
    // One sequencer per player; commands added with their send flag go to
    // the peers through sender while the set's send flag is on.
    virtual OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                          MatchMessageSender& sender) = 0;
    virtual OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext& context) = 0;
    virtual OwnerPtr<Soundtrack> CreateSoundtrack() = 0;
    virtual OwnerPtr<ContactTracker> CreateContactTracker() = 0;
};
