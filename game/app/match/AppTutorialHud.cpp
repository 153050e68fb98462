/*
 * Implements a tutorial script's HUD. Panel, completion and task-result calls are forwarded to the
 * in-game Hud. Fail messages go to a FailPopup made and owned here, and sounds go to the audio
 * system's named one-shot call.
 */
#include "game/app/match/AppTutorialHud.h"

#include "game/audio/UiSounds.h"
#include "game/ui/FailPopup.h"
#include "game/ui/Hud.h"

AppTutorialHud::AppTutorialHud(GameContext& context, Hud& hud)
    : m_hud(hud), m_failPopup(new FailPopup(context, hud))
{
}

// Defined here, where FailPopup is a complete type, so the owning pointer can destroy it.
AppTutorialHud::~AppTutorialHud() = default;

void AppTutorialHud::SetTaskTexts(const String& task, const String& howToTitle, const String& howToSteps)
{
    m_hud.SetTutorialPanelTexts(task, howToTitle, howToSteps);
}

void AppTutorialHud::SetTutorialPanelVisible(bool visible)
{
    m_hud.SetTutorialPanelVisible(visible);
}

void AppTutorialHud::PlayTutorialPanel()
{
    m_hud.PlayTutorialPanelStart();
}

void AppTutorialHud::SetTutorialCompletedVisible(bool visible)
{
    m_hud.SetTutorialCompletedVisible(visible);
}

void AppTutorialHud::PlayTutorialCompleted()
{
    m_hud.PlayTutorialCompleted();
}

void AppTutorialHud::ShowTaskResult(const String& label, uint32_t count, uint32_t maximum)
{
    m_hud.SetTaskResultText(label, count, maximum);
}

void AppTutorialHud::SetTaskResultVisible(bool visible)
{
    m_hud.SetTaskResultVisible(visible);
}

void AppTutorialHud::PlayTaskResultStart()
{
    m_hud.PlayTaskResultStart();
}

void AppTutorialHud::PlayTaskResultRepeat()
{
    m_hud.PlayTaskResultRepeat();
}

void AppTutorialHud::ShowFailPopup(const String& text)
{
    m_failPopup->Show(text);
}

void AppTutorialHud::PlaySound(const char* name)
{
    PlayNamedSound1D(name);
}
