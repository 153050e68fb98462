/*
 * Shows the tutorial's warning in the HUD's error popup and closes it on the centre button.
 * Closing reports choice 1 through the popup page's close path.
 */
#include "game/frontend/TutorialFailPopupScreen.h"

#include "game/audio/UiSounds.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/Hud.h"

#include <cstdio>

void TutorialFailPopupScreen::Enter()
{
    Hud* hud = EnterOverHud();
    GameContext* context = GetMatchContext();
    MatchFacade* match = context != nullptr ? context->GetMatch() : nullptr;
    // Without a HUD or a match nothing is shown, but the alert sound still plays.
    if (hud != nullptr && match != nullptr)
    {
        // Always the warning style: failures use the script's own popup.
        std::fprintf(stderr, "menu: tutorial warning %s\n", match->GetFailPopupText().CStr());
        hud->ShowTutorialErrorPopup(false);
        hud->SetTutorialWarningText(match->GetFailPopupText());
    }
    PlayNamedSound1D("interface_tutorial_fail_alert");
}

void TutorialFailPopupScreen::OnHudButtonReleased(Hud& hud, const String& buttonName)
{
    if (!(buttonName == "btnCenter"))
        return;
    // The popup is hidden first, while this page is still current and connected to the HUD.
    hud.HideTutorialErrorPopup();
    CloseAndReport(1);
}
