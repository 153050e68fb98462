#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/WString.h"
#include "game/ui/HudTitleTexts.h"

class LanguageTextTables;
class MatchFacade;
class UiManager;

// The computer difficulty's label (0 "Button_Beginner", 1 "Button_Skilled",
// 2 "Button_Expert"); empty for any other value.
String MakeDifficultyLabel(int32_t difficulty);
// The guest label of a room slot (1-3: "Title_Friend1" ...); empty for any
// other slot.
String MakeFriendLabel(int32_t roomSlot);

// The line under a player's name, in the current language: the player's
// title; without one, a computer player's difficulty, or for a guest on the
// local user's machine the guest label of its room slot; anyone else, the
// local user among them, has an empty line.
WString BuildPlayerTitleTexts(const LanguageTextTables& tables, const MatchFacade& match,
                              const Player& player);

// The HUD's and results' title lines from the interface's text tables.
class PlayerTitleTexts final : public HudTitleTexts
{
public:
    explicit PlayerTitleTexts(const UiManager& ui) : m_ui(ui) {}
    WString BuildPlayerTitleText(GameContext& context, const Player& player) override;

private:
    const UiManager& m_ui;
};
