#pragma once

#include <cstdint>

#include "Core/DelayedCallback.h"
#include "Core/SharedPtr.h"

// TutorialProfile: what a tutorial script needs of the player's profile: the
// tutorial progress (the number of levels completed) and saving it. The
// progress subsystem implements it over the process-wide profile.
class TutorialProfile
{
public:
    virtual ~TutorialProfile() = default;

    // False when there is no progress record (nothing loaded yet).
    virtual bool GetTutorialProgress(int32_t& progress) const = 0;
    virtual void SetTutorialProgress(int32_t progress) = 0;
    // Starts saving the progress and calls saved once the save has ended,
    // whatever its result; false (saved never called) when no save starts.
    virtual bool SaveProgress(const SharedPtr<DelayedCallback>& saved) = 0;
};
