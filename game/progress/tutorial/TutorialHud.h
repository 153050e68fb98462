#pragma once

#include <cstdint>

#include "Core/String.h"

// TutorialHud: what a tutorial script shows on the match's HUD and plays
// besides the match itself: the task panel, the task counter, the completed
// banner, the fail popup and one-shot interface sounds. Keys are passed as
// they are; the HUD localises them. The application implements it over the
// HUD movie, one for each script, made for the script's match.
class TutorialHud
{
public:
    virtual ~TutorialHud() = default;

    // The task panel's texts; its how-to part shows only with a title.
    virtual void SetTaskTexts(const String& task, const String& howToTitle, const String& howToSteps) = 0;
    virtual void SetTutorialPanelVisible(bool visible) = 0;
    // Plays the panel's "Start" label.
    virtual void PlayTutorialPanel() = 0;

    virtual void SetTutorialCompletedVisible(bool visible) = 0;
    // Plays the completed banner's "Start" label.
    virtual void PlayTutorialCompleted() = 0;

    // The task counter: the label with its "Replace_Count" and "Replace_Max"
    // filled in.
    virtual void ShowTaskResult(const String& label, uint32_t count, uint32_t maximum) = 0;
    virtual void SetTaskResultVisible(bool visible) = 0;
    // The counter's "Start" (first showing) and "Repeat" (later) labels.
    virtual void PlayTaskResultStart() = 0;
    virtual void PlayTaskResultRepeat() = 0;

    // The fail popup with the text key; its button, taken once per showing,
    // hides it and reports OnTutorialPopupClosed (2) to the match's listener.
    virtual void ShowFailPopup(const String& text) = 0;

    // A one-shot 2D sound of that name at full volume; a name the audio
    // configuration lacks plays nothing.
    virtual void PlaySound(const char* name) = 0;
};
