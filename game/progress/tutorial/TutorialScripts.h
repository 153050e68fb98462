#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "game/progress/tutorial/TutorialHud.h"

class GameContext;
class GameEventListener;
class TutorialProfile;

// The script of tutorial level levelIndex (0 WalkInThePark to 11
// BuildCarrier) for the match of context, showing on hud and recording the
// progress in profile (may be null); none for another index.
SharedPtr<GameEventListener> CreateTutorialScript(GameContext& context, uint32_t levelIndex,
                                                  OwnerPtr<TutorialHud> hud, TutorialProfile* profile);
