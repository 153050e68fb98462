/*
 * Builds each tutorial script's HUD over the UI manager's in-game Hud. It returns an empty pointer
 * while there is no manager or no HUD.
 */
#include "game/app/match/AppTutorialHuds.h"

#include "game/app/match/AppTutorialHud.h"
#include "game/ui/UiManager.h"

OwnerPtr<TutorialHud> AppTutorialHuds::CreateTutorialHud(GameContext& context)
{
    Hud* hud = m_ui != nullptr ? m_ui->GetHud() : nullptr;
    if (hud == nullptr)
        return {};
    return OwnerPtr<TutorialHud>(new AppTutorialHud(context, *hud));
}
