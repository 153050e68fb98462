#pragma once

#include "game/frontend/TutorialPopupPage.h"

// The tutorial's info popup over the match, stopped at the lesson page the
// script stored in the match. "btnContinue" closes it and tells the script
// to go on (choice 0).
class ContinuePopupScreen final : public TutorialPopupPage
{
public:
    using TutorialPopupPage::TutorialPopupPage;

    void Enter() override;

private:
    void OnHudButtonReleased(Hud& hud, const String& buttonName) override;
};
