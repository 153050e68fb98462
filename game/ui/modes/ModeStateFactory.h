#pragma once

#include "game/ui/modes/GameInterfaceModeTable.h"
#include "game/ui/modes/ModeServices.h"

// Makes the table's real entries over the services: the move, build, cannon,
// self-destruct and range-inspection modes and the two passive states. Entry
// 6, the developer menu, lives above this folder: the application's factory
// makes it and hands every other entry here (an empty state here).
class ModeStateFactory final : public InterfaceStateFactory
{
public:
    // services.view, input and audio must be set; hud may be null.
    explicit ModeStateFactory(const ModeServices& services) : m_services(services) {}

    SharedPtr<InterfaceState> CreateState(uint32_t index, GameContext& context,
                                          GameInterfaceModeTable& table) override;

private:
    ModeServices m_services;
};
