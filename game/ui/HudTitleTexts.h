#pragma once

#include "Core/WString.h"

class GameContext;
class Player;

// The title line a player panel and the match popups show under a player's
// name, already localised.
class HudTitleTexts
{
public:
    virtual ~HudTitleTexts() = default;
    virtual WString BuildPlayerTitleText(GameContext& context, const Player& player) = 0;
};
