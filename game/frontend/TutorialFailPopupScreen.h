#pragma once

#include "game/frontend/TutorialPopupPage.h"

// The tutorial's warning over the match: the HUD's error popup in its
// warning style with the text the script stored in the match, and an alert
// sound. "btnCenter" closes it and tells the script (choice 1).
class TutorialFailPopupScreen final : public TutorialPopupPage
{
public:
    using TutorialPopupPage::TutorialPopupPage;

    void Enter() override;

private:
    void OnHudButtonReleased(Hud& hud, const String& buttonName) override;
};
