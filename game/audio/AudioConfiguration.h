#pragma once

#include "Core/StringId.h"

class MusicRecord;
class ResourceGroup;
class Sound1DRecord;
class Sound3DRecord;

// Start-up of the audio configuration, in this order: RegisterAudioTypes
// before the content is read; LoadAudioProperties once it is; then, once
// AnyAudioRecordUnresolved is false, BuildSoundRecordMaps.

// Registers "wave", "sound_1d", "sound_3d", "music" and "audio" with their keys.
void RegisterAudioTypes();

// Makes the group's "AudioProperties" object of type "audio" the current
// configuration. Without one there is none, which is reported.
void LoadAudioProperties(const ResourceGroup* group);

// True while a record of the current configuration (or a wave of one) has not
// been through its AfterLoad.
bool AnyAudioRecordUnresolved();

// Indexes the 2D and 3D records of the current configuration by name id.
void BuildSoundRecordMaps();

// The record of that name, or null when the configuration has none: reported
// once per name, and the caller's sound object stays silent.
const Sound1DRecord* FindSoundContainer1D(StringId name);
const Sound3DRecord* FindSoundContainer3D(StringId name);

// Empties the record maps and the reported names (tests and shut-down).
void ClearSoundRecordMaps();
