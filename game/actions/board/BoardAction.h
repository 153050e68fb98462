#pragma once

#include <cstdint>

#include "Core/PausableTimer.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/actions/sequencing/SequencedAction.h"

struct ActionServices;
class ActionTileSounds;
class GameEvent;
class MapGrid;
class MatchFacade;
class Player;
class Tile;
class WorldView;

// BoardAction: the base of the actions that change the board (tiles, harvests,
// builds, shots and moves): the common start, the match, board, view and
// services they reach, and a timer on the game's pausable clock. Every one
// locks input unless it says otherwise.
class BoardAction : public SequencedAction
{
public:
    explicit BoardAction(ActionServices& services, bool locksInput = true);

protected:
    // A child plays beside its parent; an action of its own waits for its
    // sequencer's exclusive slot. False: try again next frame (or, without a
    // board, the action is done).
    bool BeginStart();
    // Without a match or board there is nothing to play: finishes and returns
    // true.
    bool FinishWithoutBoard();

    ActionServices& Services() const { return m_services; }
    MatchFacade& Match() const;
    // The board; the actions run only in a match that has one.
    MapGrid& Grid() const;
    WorldView& View() const;
    // The tile at index; null off the board.
    Tile* TileAt(int64_t index) const;
    Player* CurrentPlayer() const;
    bool IsCurrentPlayerLocal() const;
    float FrameDelta() const;

    // Queues event as a child of this action; its id.
    int32_t EnqueueChild(GameEvent* event);
    // Every id is completed or gone (no ids: true).
    bool AllCompletedOrGone(const Vector<int32_t>& ids) const;
    bool AllGone(const Vector<int32_t>& ids) const;

    // The HUD's soldier and shell figures of tile.
    void ShowSoldiers(const Tile& tile) const;
    void ShowShells(const Tile& tile) const;

    // The moment a tile collapses: its visual breaks (variant chosen now), it
    // leaves the board, and with chain its present, destructible, unmarked
    // one-layer neighbours collapse after it as children; then the chain's
    // collapse sound. A link of a chain (sequenced) sets its neighbours off
    // after random chain delays, else at once, and a sideways fall sounds as
    // one. Returns the model animation's length.
    float CollapseTile(Tile& tile, bool chain, bool sequenced, Vector<int32_t>& chained);
    // The end of a drop or crack that played the animation of that type: the
    // animation goes back to its rest pose and the visual settles at the
    // tile's new height; a tile down to one layer is rebuilt as the cracked
    // model, shakes the camera and sounds critical, a taller one shows the
    // texture of its layer count.
    void SettleLoweredTile(const Tile& tile, int32_t animationType);

    // The sounds this action owns as the start of a chain of tile actions;
    // none unless it starts one.
    virtual ActionTileSounds* GetOwnTileSounds() { return nullptr; }
    // The sounds of the chain this action is part of: those of its nearest
    // ancestor that starts a chain (the harvest of all harvesters, a shot, a
    // power harvest); null without one (a crack from the developer menu).
    // Looked up at the first call: an origin stays queued until its chain is
    // gone.
    ActionTileSounds* FindTileSounds();
    // The chain's rumble step, when there is a chain.
    void UpdateChainRumble();
    // Starts a camera shake unless one is playing.
    void ShakeCamera(const char* name);
    // Tells the listener that tile collapsed in this action's chain.
    void ReportCollapse(const Tile& tile);

    // Skips the command: logged, finished at once, nothing changed.
    void Skip(const GameEvent& event, uint32_t player);

    PausableTimer m_timer;

private:
    ActionServices& m_services;
    // The chain's origin, held so that its sounds outlive this action's use.
    SharedPtr<SequencedAction> m_chainOrigin;
    bool m_chainLooked = false;
};
