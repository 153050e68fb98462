#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/ByteVector.h"
#include "Reflection/ReadResult.h"
#include "Reflection/ReflectedObject.h"

class AppAudio;

// GameSettings: the player's options, saved in "settings.dat" as the
// property archive of eleven scalar keys, in this order: "sound_volume_setting",
// "music_volume_setting", "ambience_volume_setting" (f32), "antialiasing_setting",
// "verticalsync_setting", "shadow_setting", "particle_setting",
// "lighting_setting", "posteffect_setting", "resolution_width",
// "resolution_height" (i32). The archive is always 140 bytes, framed 144.
class GameSettings : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(GameSettings)

public:
    // The volumes start at 1 (the audio system's own volumes until the player
    // changes them); antialiasing 0, vertical sync 1, shadows 1, particles 2,
    // lighting 0, post effects 1.
    GameSettings(int32_t width, int32_t height);
    GameSettings(const GameSettings& other) : ReflectedObject() { Copy(other); }
    GameSettings& operator=(const GameSettings& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const GameSettings& other);

    void Write(ByteVector& buffer) const;
    // Reads an archive into the settings; a rejected archive changes nothing.
    ReadResult Read(ByteReader& reader);

    float GetSoundVolume() const { return m_soundVolume; }
    void SetSoundVolume(float volume) { m_soundVolume = volume; }
    float GetMusicVolume() const { return m_musicVolume; }
    void SetMusicVolume(float volume) { m_musicVolume = volume; }
    float GetAmbienceVolume() const { return m_ambienceVolume; }
    void SetAmbienceVolume(float volume) { m_ambienceVolume = volume; }
    int32_t GetAntialiasing() const { return m_antialiasing; }
    void SetAntialiasing(int32_t value) { m_antialiasing = value; }
    int32_t GetVerticalSync() const { return m_verticalSync; }
    void SetVerticalSync(int32_t value) { m_verticalSync = value; }
    int32_t GetShadows() const { return m_shadows; }
    void SetShadows(int32_t value) { m_shadows = value; }
    int32_t GetParticles() const { return m_particles; }
    void SetParticles(int32_t value) { m_particles = value; }
    int32_t GetLighting() const { return m_lighting; }
    void SetLighting(int32_t value) { m_lighting = value; }
    int32_t GetPostEffects() const { return m_postEffects; }
    void SetPostEffects(int32_t value) { m_postEffects = value; }
    void GetResolution(int32_t& width, int32_t& height) const
    {
        width = m_width;
        height = m_height;
    }
    void SetResolution(int32_t width, int32_t height)
    {
        m_width = width;
        m_height = height;
    }

private:
    friend void RegisterGameSettingsProperties();

    float m_soundVolume = 1.0f;
    float m_musicVolume = 1.0f;
    float m_ambienceVolume = 1.0f;
    int32_t m_antialiasing = 0;
    int32_t m_verticalSync = 1;
    int32_t m_shadows = 1;
    int32_t m_particles = 2;
    int32_t m_lighting = 0;
    int32_t m_postEffects = 1;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

// Registers the eleven keys; once per process (later calls do nothing),
// before settings are read or written.
void RegisterGameSettingsProperties();

// Sets the sound, music and ambience groups to the settings' volumes, each
// no louder than the audio configuration's own volume of that group.
void ApplyVolumeSettings(const GameSettings& settings, AppAudio& audio);
