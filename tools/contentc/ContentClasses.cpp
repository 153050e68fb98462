/*
 * Gathers in one call the registration of the reflected types content objects may hold: game
 * rules, camera settings, audio, particles, vegetation and post-processing.
 */
#include "ContentCompiler.h"

#include "Particles/ParticleTypes.h"
#include "game/audio/AudioConfiguration.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"

void RegisterContentClasses()
{
    // The game-rule types also bring the level-table types.
    RegisterGameRuleTypes();
    RegisterCameraSettingsType();
    RegisterAudioTypes();
    RegisterParticleTypes();
    RegisterVegetationTypes();
    RegisterPostProcessSettingsType();
}
