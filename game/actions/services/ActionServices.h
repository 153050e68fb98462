#pragma once

#include "game/actions/services/ActionParticles.h"
#include "game/actions/services/NullActionAudio.h"
#include "game/actions/services/NullActionHud.h"
#include "game/actions/services/NullActionProgress.h"
#include "game/actions/services/NullActionUiSounds.h"
#include "game/actions/services/NullPlannerAccess.h"

// What the actions reach beyond the match, gathered: each entry points at the
// application's implementation, or at the null version the gathering owns
// while the application has given none (no audio, no HUD, no planners yet). Pages and menu sounds go through
// the match's MatchMenu and mode requests through its InterfaceModeTable, so the actions never include the
// user interface.
struct ActionServices
{
    ActionHud* hud = &nullHud;
    ActionAudio* audio = &nullAudio;
    ActionUiSounds* uiSounds = &nullUiSounds;
    // Null where the match is presented without particles.
    ActionParticles* particles = nullptr;
    ActionProgress* progress = &nullProgress;
    PlannerAccess* planners = &nullPlanners;

    NullActionHud nullHud;
    NullActionAudio nullAudio;
    NullActionUiSounds nullUiSounds;
    NullActionProgress nullProgress;
    NullPlannerAccess nullPlanners;

    ActionServices() = default;
    // The entries point into the object itself.
    ActionServices(const ActionServices&) = delete;
    ActionServices& operator=(const ActionServices&) = delete;
};
