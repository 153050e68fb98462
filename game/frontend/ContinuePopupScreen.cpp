/*
 * Shows the tutorial info popup on the HUD at the page the match stores as its continue text. On
 * "btnContinue" it hides the popup and reports choice 0. Enter does nothing without both a HUD and
 * a match.
 */
#include "game/frontend/ContinuePopupScreen.h"

#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/Hud.h"

#include <cstdio>

void ContinuePopupScreen::Enter()
{
    Hud* hud = EnterOverHud();
    GameContext* context = GetMatchContext();
    MatchFacade* match = context != nullptr ? context->GetMatch() : nullptr;
    if (hud == nullptr || match == nullptr)
        return;
    std::fprintf(stderr, "menu: tutorial info page %s\n", match->GetContinuePopupText().CStr());
    hud->ShowTutorialInfoPopupPage(match->GetContinuePopupText());
    hud->SetTutorialInfoPopupVisible(true);
}

void ContinuePopupScreen::OnHudButtonReleased(Hud& hud, const String& buttonName)
{
    // Any other button leaves the popup up.
    if (!(buttonName == "btnContinue"))
        return;
    hud.SetTutorialInfoPopupVisible(false);
    CloseAndReport(0);
}
