#pragma once

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "game/ui/modes/InterfaceState.h"
#include "game/ui/modes/ModeServices.h"

class HudButtonListener;

// WaitingState: current while another player (remote or computer) takes his
// turn. The camera, the cursor, the frame-rate key, the bird flock and the
// pause key work; ending the turn only switches off the computer player's
// pauses (outside an online match). It submits nothing.
class WaitingState final : public InterfaceState
{
public:
    WaitingState(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services)
        : InterfaceState(context, table), m_services(services)
    {
    }
    ~WaitingState() override;

    void Enter() override;
    void Update() override;
    void Leave() override;

private:
    static void OnHudButtonReleased(void* owner, const String& buttonName);
    void HandleHudButton(const String& buttonName);

    ModeServices m_services;
    SharedPtr<HudButtonListener> m_listener;
};
