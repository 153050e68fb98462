#pragma once

#include <cstdint>

class InputController;
class UiMovie;
struct ButtonSignals;

// The keys of the info bar's prompts. A prompt's key cap in the menu movie
// names its key, and pressing the key while the prompt is shown does what a
// click on the prompt does: the prompt's button is released through the
// movie's button signals. Circle's key (Escape) is each page's back action,
// which the pages ask for themselves; Triangle has no key.

// The input action of the key on prompt 0-4's cap; false when the menu
// releases no prompt for a key (Circle, Triangle, others).
bool GetInfoBarPromptAction(uint32_t prompt, uint32_t& action);

// Releases every shown prompt whose key was pressed this frame.
void ReleasePromptsOfPressedKeys(UiMovie& movie, const InputController& input, ButtonSignals& signals);
