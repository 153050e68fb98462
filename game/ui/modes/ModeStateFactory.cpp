/*
 * Maps a mode table index to a newly made state, and each state gets this factory's copy of the
 * services. Table indices are not mode ids: index 0 is the move mode, 1 to 5 are the build kinds,
 * 7 is cannon, 8 is self-destruct, 9 is waiting, 10 is observer and 11 is range inspection, whose
 * mode id is 9.
 */
#include "game/ui/modes/ModeStateFactory.h"

#include "game/ui/modes/BuildMode.h"
#include "game/ui/modes/CannonMode.h"
#include "game/ui/modes/ObserverState.h"
#include "game/ui/modes/RangeInspectMode.h"
#include "game/ui/modes/SelfDestructMode.h"
#include "game/ui/modes/WaitingState.h"
#include "game/ui/modes/WalkerMoveMode.h"

SharedPtr<InterfaceState> ModeStateFactory::CreateState(uint32_t index, GameContext& context,
                                                        GameInterfaceModeTable& table)
{
    InterfaceState* state = nullptr;
    switch (index)
    {
    case 0:
        state = new WalkerMoveMode(context, table, m_services);
        break;
    case 1:
        state = new BuildMode(context, table, m_services, BuildMode::kModeHarvester);
        break;
    case 2:
        state = new BuildMode(context, table, m_services, BuildMode::kModeCannon);
        break;
    case 3:
        state = new BuildMode(context, table, m_services, BuildMode::kModeBarracks);
        break;
    case 4:
        state = new BuildMode(context, table, m_services, BuildMode::kModeSoldiers);
        break;
    case 5:
        state = new BuildMode(context, table, m_services, BuildMode::kModeShells);
        break;
    case 7:
        state = new CannonMode(context, table, m_services);
        break;
    case 8:
        state = new SelfDestructMode(context, table, m_services);
        break;
    case 9:
        state = new WaitingState(context, table, m_services);
        break;
    case 10:
        state = new ObserverState(context, table, m_services);
        break;
    case 11:
        state = new RangeInspectMode(context, table, m_services);
        break;
    // Index 6 and any unknown index end up here, so the caller always gets a non-null state that
    // ignores enter, update and leave.
    default:
        state = new NullInterfaceState(context, table);
        break;
    }
    // From here on the returned SharedPtr owns the raw pointer.
    return SharedPtr<InterfaceState>(state);
}
