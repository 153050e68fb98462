#pragma once

#include <cstdint>

#include "Core/PausableTimer.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DebugRaiseTileEvent.h"

// The developer raises a tile by one layer: once it holds the exclusive slot
// the tile's visual (and the focus indicator of every player focused on it)
// rises over 0.4 s to the new height; then the tile gets the layer and its
// visual is built again.
class DebugRaiseTileAction final : public SequencedAction
{
public:
    static constexpr float kSeconds = 0.4f;

    explicit DebugRaiseTileAction(const DebugRaiseTileEvent& event)
        : SequencedAction(true), m_tile(event.GetTile()), m_timer(CreateTimer(true))
    {
    }

    void Start() override;
    void Update() override;

private:
    uint32_t m_tile;
    uint32_t m_targetLayers = 0;
    PausableTimer m_timer;
};
