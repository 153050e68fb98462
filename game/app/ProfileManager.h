#pragma once

class AppInputController;

// The keeper of the player's progress and settings, as the application uses
// it: created when the start-up logo ends, its saving indicator updated every
// frame after. The progress subsystem implements it.
class ProfileManager
{
public:
    virtual ~ProfileManager() = default;
    virtual void UpdateSavingIndicator(AppInputController& input) = 0;
};

// Stands in until progress is kept: saves nothing, shows nothing.
class NullProfileManager final : public ProfileManager
{
public:
    void UpdateSavingIndicator(AppInputController&) override {}
};
