#pragma once

#include "game/actions/board/BoardAction.h"

class GameEvent;

// A build command of the build menu: a barrack, cannon or harvester on a tile,
// shells for a tile's cannon, soldiers on a tile, or a taxi. It waits for the
// build time of its kind, then applies the command in one frame: the building
// or the new shells, soldiers or taxi, and the price charged. New shells and
// soldiers join the totals only, so they cannot act before the next turn.
class BuildAction final : public BoardAction
{
public:
    // event: a build event (types 6 to 11).
    BuildAction(const GameEvent& event, ActionServices& services) : BoardAction(services), m_event(event) {}

    void Start() override;
    void Update() override;

private:
    float BuildTime() const;
    // Whether the command holds on the board now.
    bool Holds() const;
    void Apply();

    const GameEvent& m_event;
};
