#include "game/app/shell/ConfigurationTypes.h"

#include "Particles/ParticleTypes.h"
#include "game/audio/AppAudio.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "game/ui/input/InputControllerConfiguration.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"

void RegisterConfigurationTypes(AppAudio& audio)
{
    RegisterGameRuleTypes();
    audio.RegisterTypes();
    // The curves the world-view configuration refers to; the particle system
    // takes them over once it registers its own types.
    RegisterParticleTypes();
    RegisterVegetationTypes();
    RegisterPostProcessSettingsType();
    RegisterCameraSettingsType();
    // Content may carry control bindings; the game binds its defaults.
    RegisterInputControllerConfiguration();
}
