#pragma once

#include "game/ui/HudTitleTexts.h"

class UiManager;

// Player titles until the player's progress can build them: a computer
// player's difficulty ("Button_Beginner", "Button_Skilled", "Button_Expert")
// in the current language, an empty title for everyone else.
class DifficultyTitleTexts final : public HudTitleTexts
{
public:
    explicit DifficultyTitleTexts(const UiManager& ui) : m_ui(ui) {}
    WString BuildPlayerTitleText(GameContext& context, const Player& player) override;

private:
    const UiManager& m_ui;
};
