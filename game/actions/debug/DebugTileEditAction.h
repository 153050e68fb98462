#pragma once

#include <cstdint>

#include "Core/PausableTimer.h"
#include "game/actions/sequencing/SequencedAction.h"

// A developer edit of one tile's buildings: after 0.4 s, once it takes the
// exclusive slot (it waits while another action holds it), the building is
// added (active) or removed and the tile's visual built again. No rule is
// tested: an added building replaces one the tile had with a cleared record.
class DebugTileEditAction : public SequencedAction
{
public:
    static constexpr float kSeconds = 0.4f;

    enum class Edit
    {
        kAddBarrack,
        kAddCannon,
        kAddHarvester,
        kRemoveBarrack,
        kRemoveCannon,
        kRemoveHarvester,
    };

    DebugTileEditAction(uint32_t tile, Edit edit);

    void Start() override;
    void Update() override;

private:
    uint32_t m_tile;
    Edit m_edit;
    PausableTimer m_timer;
};
