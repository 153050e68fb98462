#pragma once

// The figures the HUD places over the board (soldier counts, cannon badges,
// the move and build indicators) are drawn under its panels, so one whose
// tile lies under a panel is moved clear of it. These work on the kit's
// display tree (the platform edge) and use its standard types.

#include <vector>

#include "platform/uikit/UiTypes.h"

namespace Platform
{
class UiObject;
}

// Moves box that overlaps a panel the shortest way, straight along one axis,
// to where it is clear of every panel (by a small gap) and no further off
// frame than it was; where there is no such place it stays.
void KeepClearOfPanels(Platform::UiRect& box, const std::vector<Platform::UiRect>& panels,
                       const Platform::UiRect& frame);

// The stage boxes of the HUD's panels that are shown now: the player panels,
// the timer, the end-turn button, the build menu, the tile height, and the
// tutorial's panel and buttons.
std::vector<Platform::UiRect> ShownPanelBoxes(const Platform::UiObject& root);

// Shifts a figure that was just placed until its shown box is clear of the
// panels; a hidden figure stays where it is.
void MoveFigureClear(Platform::UiObject& figure, const std::vector<Platform::UiRect>& panels,
                     const Platform::UiRect& frame);
