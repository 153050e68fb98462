#include "game/progress/tutorial/TutorialButtons.h"

uint32_t UnlockedTutorialButtons(int32_t tutorialProgress)
{
    // Levels 2 and 4 have no button of their own: they follow the lessons
    // before them, so completing them opens nothing new.
    static const uint32_t kButtonByProgress[] = {0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9};
    constexpr int32_t kKnown = static_cast<int32_t>(sizeof(kButtonByProgress) / sizeof(kButtonByProgress[0]));
    return tutorialProgress >= 0 && tutorialProgress < kKnown ? kButtonByProgress[tutorialProgress] : 0;
}
