#pragma once

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "game/ui/modes/InterfaceState.h"
#include "game/ui/modes/ModeServices.h"

class HudButtonListener;

// ObserverState: current once the local player can no longer act (a
// tutorial's end, an eliminated player). The camera, the cursor and the
// pause key work; HUD buttons only reach the match's listener.
class ObserverState final : public InterfaceState
{
public:
    ObserverState(GameContext& context, GameInterfaceModeTable& table, const ModeServices& services)
        : InterfaceState(context, table), m_services(services)
    {
    }
    ~ObserverState() override;

    void Enter() override;
    void Update() override;
    void Leave() override;

private:
    static void OnHudButtonReleased(void* owner, const String& buttonName);

    ModeServices m_services;
    SharedPtr<HudButtonListener> m_listener;
};
