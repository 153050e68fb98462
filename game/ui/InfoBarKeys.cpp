#include "game/ui/InfoBarKeys.h"

#include "Core/String.h"
#include "game/ui/ButtonSignals.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
constexpr uint32_t kNoAction = ~0u;

// By prompt: Cross "Enter", Square "Space" and Start "F1" on their caps.
// Space answers two actions; the camera-view one is Space alone (skipping
// also answers Escape, the back key).
constexpr uint32_t kPromptActions[] = {kNoAction, InputAction::Activate, InputAction::ToggleCameraView,
                                       kNoAction, InputAction::BuildHotkey1};

bool IsPromptShown(const UiMovie& movie, uint32_t prompt)
{
    String path("frmInfoBar.btn");
    path.Append(GetInfoBarButtonName(prompt));
    path.Append("._visible");
    UiMovieValue visible;
    return movie.GetVariable(path.CStr(), visible) && visible.GetBool();
}
} // namespace

bool GetInfoBarPromptAction(uint32_t prompt, uint32_t& action)
{
    if (prompt >= sizeof(kPromptActions) / sizeof(kPromptActions[0]) || kPromptActions[prompt] == kNoAction)
        return false;
    action = kPromptActions[prompt];
    return true;
}

void ReleasePromptsOfPressedKeys(UiMovie& movie, const InputController& input, ButtonSignals& signals)
{
    for (uint32_t prompt = 0; prompt < 5; ++prompt)
    {
        uint32_t action = 0;
        if (!GetInfoBarPromptAction(prompt, action) || !input.IsActionPressed(action) ||
            !IsPromptShown(movie, prompt))
            continue;
        String button("btn");
        button.Append(GetInfoBarButtonName(prompt));
        EmitButton(signals.released, button);
    }
}
