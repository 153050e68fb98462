/*
 * Defines the reflected audio configuration type and its current instance. The static getters read
 * from s_current, and when none is set they give full volume, a zero offset, empty bank names and
 * empty ranges. RegisterAudioProperties registers the creator on every call and the field and
 * array keys only once; each key is the StringId value of its content name.
 */
#include "game/audio/AudioProperties.h"

#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ScalarProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(AudioProperties, SerialisableObject, "audio")

const AudioProperties* AudioProperties::s_current = nullptr;

namespace
{

// These give raw pointer ranges over a vector's elements. An empty vector gives null for both
// ends, so a loop from begin to end does nothing and element 0 is never indexed.
template <class Record> Record* const* BeginOf(const Vector<Record*>& list)
{
    return list.IsEmpty() ? nullptr : &list[0];
}

template <class Record> Record* const* EndOf(const Vector<Record*>& list)
{
    // The end is one past the last element: for 3 records it is &list[0] + 3.
    return list.IsEmpty() ? nullptr : &list[0] + list.Size();
}

} // namespace

// With no current configuration, the listener offset is 0.
float AudioProperties::GetAudioOffsetY()
{
    return s_current != nullptr ? s_current->m_audioOffsetY : 0.0f;
}
// The volumes default to 1, full volume, when no configuration is current.
float AudioProperties::GetMasterVolume()
{
    return s_current != nullptr ? s_current->m_masterVolume : 1.0f;
}
float AudioProperties::GetSoundVolume()
{
    return s_current != nullptr ? s_current->m_soundVolume : 1.0f;
}
float AudioProperties::GetMusicVolume()
{
    return s_current != nullptr ? s_current->m_musicVolume : 1.0f;
}
float AudioProperties::GetAmbienceVolume()
{
    return s_current != nullptr ? s_current->m_ambienceVolume : 1.0f;
}
// The bank names are returned by value, and are empty when no configuration is current.
String AudioProperties::GetWave1DBankFileName()
{
    return s_current != nullptr ? s_current->m_wave1dBankFileName : String();
}
String AudioProperties::GetWave3DBankFileName()
{
    return s_current != nullptr ? s_current->m_wave3dBankFileName : String();
}
String AudioProperties::GetMusicBankFileName()
{
    return s_current != nullptr ? s_current->m_musicBankFileName : String();
}

// Begin and end are both null with no configuration, which gives an empty range.
AudioProperties::Sound1DIterator AudioProperties::Sound1DContainersBegin()
{
    return s_current != nullptr ? BeginOf(s_current->m_sound1d) : nullptr;
}
AudioProperties::Sound1DIterator AudioProperties::Sound1DContainersEnd()
{
    return s_current != nullptr ? EndOf(s_current->m_sound1d) : nullptr;
}
size_t AudioProperties::GetSound1DContainerCount()
{
    return s_current != nullptr ? s_current->m_sound1d.Size() : 0;
}
AudioProperties::Sound3DIterator AudioProperties::Sound3DContainersBegin()
{
    return s_current != nullptr ? BeginOf(s_current->m_sound3d) : nullptr;
}
AudioProperties::Sound3DIterator AudioProperties::Sound3DContainersEnd()
{
    return s_current != nullptr ? EndOf(s_current->m_sound3d) : nullptr;
}
size_t AudioProperties::GetSound3DContainerCount()
{
    return s_current != nullptr ? s_current->m_sound3d.Size() : 0;
}
// Music has no count getter; its count is end minus begin.
AudioProperties::MusicIterator AudioProperties::MusicContainersBegin()
{
    return s_current != nullptr ? BeginOf(s_current->m_music) : nullptr;
}
AudioProperties::MusicIterator AudioProperties::MusicContainersEnd()
{
    return s_current != nullptr ? EndOf(s_current->m_music) : nullptr;
}

// These setters are instance methods, unlike the static getters. They change this object, which
// affects the getters only when this object is the current one.
void AudioProperties::SetVolumes(float master, float sound, float music, float ambience)
{
    m_masterVolume = master;
    m_soundVolume = sound;
    m_musicVolume = music;
    m_ambienceVolume = ambience;
}

void AudioProperties::SetBankFileNames(const String& wave1d, const String& wave3d, const String& music)
{
    m_wave1dBankFileName = wave1d;
    m_wave3dBankFileName = wave3d;
    m_musicBankFileName = music;
}

void RegisterAudioProperties()
{
    RegisterClassCreator<AudioProperties>();
    // The creator is registered on every call, but the property keys only on the first, so a
    // second call does not add each property twice.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;
    TypeDescriptor* type = AudioProperties::StaticType();
    // Each key is the StringId value of the string given here, so that string must match the key
    // used in the content exactly.
    type->AddProperty(
        MakeFieldProperty<&AudioProperties::m_audioOffsetY>(MakeStringId("audio_offset_y").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&AudioProperties::m_masterVolume>(MakeStringId("master_volume").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&AudioProperties::m_soundVolume>(MakeStringId("sound_volume").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&AudioProperties::m_musicVolume>(MakeStringId("music_volume").GetValue()));
    type->AddProperty(
        MakeFieldProperty<&AudioProperties::m_ambienceVolume>(MakeStringId("ambience_volume").GetValue()));
    type->AddProperty(MakeFieldProperty<&AudioProperties::m_wave1dBankFileName>(
        MakeStringId("wave_1d_bank_file_name").GetValue()));
    type->AddProperty(MakeFieldProperty<&AudioProperties::m_wave3dBankFileName>(
        MakeStringId("wave_3d_bank_file_name").GetValue()));
    type->AddProperty(MakeFieldProperty<&AudioProperties::m_musicBankFileName>(
        MakeStringId("music_bank_file_name").GetValue()));
    // The three record lists are object arrays, read as lists of nested records rather than as
    // scalar values.
    type->AddProperty(
        MakeObjectArrayProperty<&AudioProperties::m_sound1d>(MakeStringId("sound_1d_container").GetValue()));
    type->AddProperty(
        MakeObjectArrayProperty<&AudioProperties::m_sound3d>(MakeStringId("sound_3d_container").GetValue()));
    type->AddProperty(
        MakeObjectArrayProperty<&AudioProperties::m_music>(MakeStringId("music_container").GetValue()));
}
