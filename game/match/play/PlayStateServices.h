#pragma once

class MatchAudio;
class MatchHud;
class MatchPresentation;
class MatchProfile;
class MatchTrackers;
class RemoteWorldLog;

// What a play state is made with besides the application: the subsystems
// that present the match, listen to it, play its sounds, show its HUD, keep
// the player's profile and log its state for the developers. Each must
// outlive the play state; a null entry takes the null version (NullMatchAudio,
// NullMatchHud, NullMatchPresentation, NullMatchProfile, NullMatchTrackers);
// without a remote log nothing is logged.
struct PlayStateServices
{
    MatchPresentation* presentation = nullptr;
    MatchTrackers* trackers = nullptr;
    MatchAudio* audio = nullptr;
    MatchHud* hud = nullptr;
    MatchProfile* profile = nullptr;
    RemoteWorldLog* remoteLog = nullptr;
    // Developer switch: the expert planner plays the turns of the persons at
    // this machine (see MatchFacade::SetComputerPlaysLocalTurns).
    bool computerPlaysLocalTurns = false;
};
