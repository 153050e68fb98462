#pragma once

#include <cstdint>

#include "game/actions/sequencing/SequencedAction.h"

class ActionHud;
class GameContext;
class Player;
struct ActionServices;

// Sets how many units of one kind the player would build at his focused tile,
// clamped to what the tile allows, with the count's sound and, for a player
// here, the HUD's build indicator. The kinds (soldiers, shells) differ only
// in the event they read, the player's count they set and the indicator.
class BuildCountAction : public SequencedAction
{
public:
    void Start() override;
    void Update() override;

protected:
    // What the event asks: the player (below 0: none), the count, whether it
    // is a single step, whether the change is heard.
    struct Request
    {
        int32_t player = -1;
        int32_t count = 0;
        bool single = false;
        bool playSound = false;
    };

    explicit BuildCountAction(ActionServices& services) : m_services(services) {}

    virtual Request GetRequest() const = 0;
    // The player's count of this kind as clamped now.
    virtual uint32_t GetClampedCount(const Player& player) const = 0;
    // Sets the player's request to count and clamps it to the tile.
    virtual void SetRequest(GameContext& context, uint32_t player, uint32_t count) const = 0;
    virtual void ShowIndicator(ActionHud& hud, uint32_t tile, int32_t amount) const = 0;

private:
    ActionServices& m_services;
};
