#include "ContentCompiler.h"

#include "game/audio/AudioConfiguration.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"

void RegisterContentClasses()
{
    // The game-rule types also bring the level-table types.
    RegisterGameRuleTypes();
    RegisterCameraSettingsType();
    RegisterAudioTypes();
}
