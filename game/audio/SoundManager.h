#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"

class SoundObject;

// SoundManager: the sound objects with plays in flight and the per-record
// counts of those plays. An object is listed from its first play until it has
// no play left; the list's reference keeps it alive that long, so an object
// its owner let go of still finishes its plays. The counts live as long as
// the program; the list is made and deleted with the audio system.
class SoundManager
{
public:
    static void Create();
    static void Destroy();

    // Checks the record's limit, lists the object and starts its play; 0 when
    // the limit is reached or the object cannot play.
    static uint32_t Play2D(const SharedPtr<SoundObject>& sound, bool loop, float volumeFactor,
                           float fadeInSeconds);
    static uint32_t Play3D(const SharedPtr<SoundObject>& sound, const Vector3& position, bool headRelative,
                           bool loop, float volumeFactor, float fadeInSeconds);

    // Takes the object off the list, keeping the others' order. The list's
    // reference is let go at the next ReleaseRemoved, so an object that is
    // being told of its last end is not deleted while it is told.
    static void Remove(SoundObject* sound);
    static void ReleaseRemoved();

    // A copy of the list.
    static Vector<SharedPtr<SoundObject>> GetActive();

    // Per-record counts of plays in flight.
    static void EnsureCount(StringId recordKey);
    static void AddToCount(StringId recordKey);
    static void SubtractFromCount(StringId recordKey);
    static uint32_t GetCount(StringId recordKey);
    static bool IsBelowLimit(StringId recordKey);
};
