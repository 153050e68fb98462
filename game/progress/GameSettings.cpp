/*
 * Defines the reflected settings type. Each of the eleven fields is registered as a scalar
 * property under a string-id key, and Write and Read pass the object to the generic property
 * archive functions. Copy carries every field across. ApplyVolumeSettings caps each saved volume
 * at the audio configuration's volume for that group.
 */
#include "game/progress/GameSettings.h"

#include <algorithm>

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"
#include "game/audio/AppAudio.h"
#include "game/match/events/PropertyArchive.h"

DRIX_DEFINE_REFLECTED_TYPE(GameSettings, ReflectedObject, "game_settings")

void RegisterGameSettingsProperties()
{
    // Every constructor calls this function, so the static flag makes a process register the keys
    // only once, however many settings objects it builds.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    // The registration order matches the key order that the header gives for the archive.
    TypeDescriptor* type = GameSettings::StaticType();
    type->AddProperty(
        MakeFieldProperty<&GameSettings::m_soundVolume>(MakeStringId("sound_volume_setting").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GameSettings::m_musicVolume>(MakeStringId("music_volume_setting").GetValue()));
    type->AddProperty(MakeFieldProperty<&GameSettings::m_ambienceVolume>(
        MakeStringId("ambience_volume_setting").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GameSettings::m_antialiasing>(MakeStringId("antialiasing_setting").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GameSettings::m_verticalSync>(MakeStringId("verticalsync_setting").GetValue()));
    type->AddProperty(MakeFieldProperty<&GameSettings::m_shadows>(MakeStringId("shadow_setting").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GameSettings::m_particles>(MakeStringId("particle_setting").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GameSettings::m_lighting>(MakeStringId("lighting_setting").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GameSettings::m_postEffects>(MakeStringId("posteffect_setting").GetValue()));
    type->AddProperty(MakeFieldProperty<&GameSettings::m_width>(MakeStringId("resolution_width").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&GameSettings::m_height>(MakeStringId("resolution_height").GetValue()));
}

// Registration runs here so that any settings object can be written or read; the remaining fields
// keep their in-class defaults.
GameSettings::GameSettings(int32_t width, int32_t height) : m_width(width), m_height(height)
{
    RegisterGameSettingsProperties();
}

// Copies each field in turn and leaves the reflected base alone; the copy constructor and copy
// assignment both rely on it.
void GameSettings::Copy(const GameSettings& other)
{
    m_soundVolume = other.m_soundVolume;
    m_musicVolume = other.m_musicVolume;
    m_ambienceVolume = other.m_ambienceVolume;
    m_antialiasing = other.m_antialiasing;
    m_verticalSync = other.m_verticalSync;
    m_shadows = other.m_shadows;
    m_particles = other.m_particles;
    m_lighting = other.m_lighting;
    m_postEffects = other.m_postEffects;
    m_width = other.m_width;
    m_height = other.m_height;
}

void GameSettings::Write(ByteVector& buffer) const
{
    WriteProperties(*this, buffer);
}

ReadResult GameSettings::Read(ByteReader& reader)
{
    // The result is passed back unchanged, for the caller to compare with ReadResult::Ok.
    return ReadProperties(reader, *this);
}

void ApplyVolumeSettings(const GameSettings& settings, AppAudio& audio)
{
    const AudioStartupProperties& limits = audio.GetProperties();
    // std::min keeps each group at or below the configured volume. For example, a music setting of
    // 1.0 with a configured music volume of 0.8 plays at 0.8, while a setting of 0.5 stays at 0.5.
    audio.SetGroupVolumes(std::min(settings.GetSoundVolume(), limits.soundVolume),
                          std::min(settings.GetMusicVolume(), limits.musicVolume),
                          std::min(settings.GetAmbienceVolume(), limits.ambienceVolume));
}
