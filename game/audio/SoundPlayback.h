#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Math/Vector3.h"

class SoundObject;

// How every sound is played, faded and stopped. While audio is not
// initialised each returns at once, and plays return play id 0.

// Makes the fader and the list of playing objects anew (with the audio system).
void CreateSoundGlobals();
void DestroySoundGlobals();
// One fader step; once per frame after the audio system's update.
void UpdateSoundFader();

// A 2D play: its play id, or 0 when the record's limit is reached or nothing
// can play.
uint32_t PlaySound1D(const SharedPtr<SoundObject>& sound, bool loop, float volumeFactor, float fadeInSeconds);
// A positional play of an object of the 3D bank; any other object plays 2D,
// without position.
uint32_t PlaySound3D(const SharedPtr<SoundObject>& sound, const Vector3& position, bool headRelative,
                     bool loop, float volumeFactor, float fadeInSeconds);
// Fades a play of the object out and stops it; a play id the object does not
// hold does nothing.
void FadeOutSound(const SharedPtr<SoundObject>& sound, uint32_t playId, float seconds);
// Forgets every fade, drops the plays still waiting for their wave and stops
// every playing object's channels (a match is left).
void StopAllSounds();
