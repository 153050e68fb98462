#pragma once

class ProgressReader;

// MatchProfile: the player's profile as a running match uses it: the
// progress it reads, saving it when the match is left, and whether a save is
// still running. The progress subsystem implements it.
class MatchProfile
{
public:
    virtual ~MatchProfile() = default;

    virtual const ProgressReader& GetProgress() const = 0;
    virtual void SaveProgress() = 0;
    virtual bool IsSaving() const = 0;
};
