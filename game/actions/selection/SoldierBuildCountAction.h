/*
 * Declares the soldier variant of BuildCountAction, which overrides four private hooks and keeps
 * only a reference to its event.
 */
#pragma once

#include "game/actions/selection/BuildCountAction.h"
#include "game/match/events/SoldierBuildCountEvent.h"

// The number of soldiers the player would build at his focused tile.
class SoldierBuildCountAction final : public BuildCountAction
{
public:
    SoldierBuildCountAction(const SoldierBuildCountEvent& event, ActionServices& services)
        : BuildCountAction(services), m_event(event)
    {
    }

private:
    Request GetRequest() const override;
    uint32_t GetClampedCount(const Player& player) const override;
    void SetRequest(GameContext& context, uint32_t player, uint32_t count) const override;
    void ShowIndicator(ActionHud& hud, uint32_t tile, int32_t amount) const override;

    // The event is held by reference, so it must stay alive while the action plays; the
    // sequencer's entry owns it through a SharedPtr.
    const SoldierBuildCountEvent& m_event;
};
