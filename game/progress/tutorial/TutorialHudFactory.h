#pragma once

#include "Core/OwnerPtr.h"

class GameContext;
class TutorialHud;

// Makes the HUD side of a tutorial match's script (TutorialHud), for that
// match's context. The application implements it.
class TutorialHudFactory
{
public:
    virtual ~TutorialHudFactory() = default;
    virtual OwnerPtr<TutorialHud> CreateTutorialHud(GameContext& context) = 0;
};
