#include "ContentCompiler.h"

#include "game/match/CameraSettings.h"
#include "game/match/GameRules.h"

void RegisterContentClasses()
{
    // The game-rule types also bring the level-table types.
    RegisterGameRuleTypes();
    RegisterCameraSettingsType();
}
