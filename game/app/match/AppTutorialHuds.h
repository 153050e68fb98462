#pragma once

#include "game/progress/tutorial/TutorialHudFactory.h"

class UiManager;

// Makes the tutorial scripts' HUDs over the UI manager's in-game HUD. Until
// the UI manager is given (or while it has no HUD) the scripts show on none.
class AppTutorialHuds final : public TutorialHudFactory
{
public:
    // ui must outlive the scripts made after this call, or be replaced by
    // null first.
    void SetUiManager(UiManager* ui) { m_ui = ui; }

    OwnerPtr<TutorialHud> CreateTutorialHud(GameContext& context) override;

private:
    UiManager* m_ui = nullptr;
};
