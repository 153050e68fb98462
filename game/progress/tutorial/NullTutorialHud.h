#pragma once

#include "game/progress/tutorial/TutorialHud.h"

// Used where a tutorial script has no HUD to show on (no factory given):
// shows and plays nothing; the fail popup never opens, so nothing reports
// its closing.
class NullTutorialHud final : public TutorialHud
{
public:
    void SetTaskTexts(const String&, const String&, const String&) override {}
    void SetTutorialPanelVisible(bool) override {}
    void PlayTutorialPanel() override {}
    void SetTutorialCompletedVisible(bool) override {}
    void PlayTutorialCompleted() override {}
    void ShowTaskResult(const String&, uint32_t, uint32_t) override {}
    void SetTaskResultVisible(bool) override {}
    void PlayTaskResultStart() override {}
    void PlayTaskResultRepeat() override {}
    void ShowFailPopup(const String&) override {}
    void PlaySound(const char*) override {}
};
