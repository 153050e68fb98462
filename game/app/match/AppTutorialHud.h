#pragma once

#include "Core/OwnerPtr.h"
#include "game/progress/tutorial/TutorialHud.h"

class FailPopup;
class GameContext;
class Hud;

// A tutorial script's HUD: the tutorial elements of the in-game HUD movie,
// the HUD's fail popup (which reports its closing to the match's listener)
// and the audio system's one-shot sounds.
class AppTutorialHud final : public TutorialHud
{
public:
    // hud must outlive this object.
    AppTutorialHud(GameContext& context, Hud& hud);
    ~AppTutorialHud() override;

    void SetTaskTexts(const String& task, const String& howToTitle, const String& howToSteps) override;
    void SetTutorialPanelVisible(bool visible) override;
    void PlayTutorialPanel() override;
    void SetTutorialCompletedVisible(bool visible) override;
    void PlayTutorialCompleted() override;
    void ShowTaskResult(const String& label, uint32_t count, uint32_t maximum) override;
    void SetTaskResultVisible(bool visible) override;
    void PlayTaskResultStart() override;
    void PlayTaskResultRepeat() override;
    void ShowFailPopup(const String& text) override;
    void PlaySound(const char* name) override;

private:
    Hud& m_hud;
    OwnerPtr<FailPopup> m_failPopup;
};
