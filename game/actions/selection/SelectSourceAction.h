#pragma once

#include <cstdint>

#include "game/actions/sequencing/SequencedAction.h"

struct ActionServices;

// Selects a tile as the source of a move or a shot: the selection sound, the
// tile as the player's move source and move target, its build highlight, and
// the display of what it reaches (a RangeInfoEvent queued as its child). It
// stays in the queue until that child has left it. SelectUnitsAction and
// SelectCannonAction give the sound, range kind and highlight.
class SelectSourceAction : public SequencedAction
{
public:
    struct Look
    {
        const char* sound;
        int32_t rangeKind;
        uint32_t highlight;
    };

    SelectSourceAction(int32_t playerId, int32_t sourceTile, const Look& look, ActionServices& services)
        : SequencedAction(true), m_playerId(playerId), m_sourceTile(sourceTile), m_look(look),
          m_services(services)
    {
    }

    void Start() override;
    void Update() override;

private:
    int32_t m_playerId;
    int32_t m_sourceTile;
    Look m_look;
    ActionServices& m_services;
    int32_t m_child = 0;
};
