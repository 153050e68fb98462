#pragma once

#include <cstdint>

// The highest tutorial-menu button (0 Introduction to 9 Build Carrier) that
// the player's tutorial progress (levels completed) opens; every button up
// to it is open, the first always. A progress the table does not know opens
// only the first.
uint32_t UnlockedTutorialButtons(int32_t tutorialProgress);
