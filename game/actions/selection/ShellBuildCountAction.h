/*
 * Declares the shell variant of BuildCountAction, which overrides four private hooks and keeps
 * only a reference to its event.
 */
#pragma once

#include "game/actions/selection/BuildCountAction.h"
#include "game/match/events/ShellBuildCountEvent.h"

// The number of shells the player would build for his focused tile's cannon.
class ShellBuildCountAction final : public BuildCountAction
{
public:
    ShellBuildCountAction(const ShellBuildCountEvent& event, ActionServices& services)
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
    const ShellBuildCountEvent& m_event;
};
