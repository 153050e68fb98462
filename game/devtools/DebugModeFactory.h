#pragma once

#include "game/ui/modes/GameInterfaceModeTable.h"
#include "game/ui/modes/ModeServices.h"

class DeveloperSettings;

// Makes entry 6 of the interface-mode table, the developer menu, and leaves
// every other entry to the game's own factory.
class DebugModeFactory final : public InterfaceStateFactory
{
public:
    static constexpr uint32_t kDebugMenuMode = 6;

    DebugModeFactory(InterfaceStateFactory& modes, const ModeServices& services, DeveloperSettings& settings)
        : m_modes(modes), m_services(services), m_settings(settings)
    {
    }

    SharedPtr<InterfaceState> CreateState(uint32_t index, GameContext& context,
                                          GameInterfaceModeTable& table) override;

private:
    InterfaceStateFactory& m_modes;
    ModeServices m_services;
    DeveloperSettings& m_settings;
};
