#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Math/Vector3.h"
#include "game/audio/SoundLoadListener.h"
#include "platform/sound/SoundSystem.h"

// The one process-wide audio system, reached only through these functions.
// AudioIsInitialised is the switch every audio user tests first: when the
// sound output cannot start, the game runs silently without other change.
// Main thread only.

// Makes the audio system over this machine's sound output (releasing one that
// exists), starts it and makes the sound objects' globals.
void AudioCreate();
// The same over a given sound layer (tests).
void AudioCreateWithLayer(OwnerPtr<Platform::SoundSystem> layer);
// Stops every sound, deletes the sound objects' globals and the system.
void AudioDestroy();
// A system exists and is enabled.
bool AudioIsInitialised();

void AudioSetMainVolumes(float master, float sound, float music, float ambience);
void AudioLoad1DBank(const String& file);
void AudioLoad3DBank(const String& file);
void AudioLoadMusicBank(const String& file);
Platform::SoundResult AudioRelease1DBank();
Platform::SoundResult AudioRelease3DBank();
void AudioReleaseMusicBank();
bool AudioIsLoading();
void AudioPollLoads();

// Asks for wave `wave` of bank `bank` for the listener (see AudioSystem).
bool AudioRequestPlay(int32_t bank, int32_t wave, SoundLoadListener* listener,
                      const SharedPtr<SoundPlayRequest>& request);

// Drops the plays still waiting for their wave (see AudioSystem).
void AudioDropWaitingPlays();

// Once per frame after the application's update, with the frame time clamped
// to [0, 1] s: the system's update (ends, ready waves), then the fades.
void AudioUpdate(float elapsedSeconds);
void AudioUpdateListener(const Vector3& cameraPosition, const Vector3& forward, const Vector3& up);
void AudioSetListenerFloor(float height);
// Where the listener was last placed; the origin without a system.
Vector3 AudioGetListenerPosition();

// Counts the audio systems made; handles of the layer are only meaningful to
// the system that gave them out.
uint32_t AudioGetSystemSerial();

// The sound layer, null before AudioCreate and after AudioDestroy.
Platform::SoundSystem* AudioGetSoundSystem();
Platform::GroupHandle AudioGetChannelGroup(int32_t group);
float AudioGetGroupVolume(int32_t group);
void AudioSetGroupVolume(int32_t group, float volume);
void AudioSetGroupMute(int32_t group, bool mute);
Platform::SoundResult AudioSetGroupPaused(int32_t group, bool paused);
