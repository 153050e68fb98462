#pragma once

#include "game/actions/sequencing/SequencedAction.h"

// Ends the current player's turn: his tiles are readied for his next turn,
// the camera moves to the next player (unless the camera follows nobody), a
// remote player's queue gets a turn notice so it waits for his next turn,
// and once the camera has arrived the turn passes.
class EndTurnAction final : public SequencedAction
{
public:
    EndTurnAction() : SequencedAction(true) {}

    void Start() override;
    void Update() override;

private:
    void PassTurn();

    int32_t m_cameraMove = 0;
};
