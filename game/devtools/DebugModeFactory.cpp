/*
 * Builds a DebugMenu from this factory's services and settings for index 6, and passes every other
 * index to the wrapped factory.
 */
#include "game/devtools/DebugModeFactory.h"

#include "game/devtools/DebugMenu.h"

SharedPtr<InterfaceState> DebugModeFactory::CreateState(uint32_t index, GameContext& context,
                                                        GameInterfaceModeTable& table)
{
    if (index != kDebugMenuMode)
        return m_modes.CreateState(index, context, table);
    return SharedPtr<InterfaceState>(new DebugMenu(context, table, m_services, m_settings));
}
