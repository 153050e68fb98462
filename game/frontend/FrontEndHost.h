#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/WString.h"
#include "game/ui/TextReplacement.h"

class GameContext;
class GameRoomHost;
class GameRoomSession;
class Hud;
class OnlineService;
class PostGameHost;
class ProfileManager;
class ScoreboardsHost;
class SettingsHost;

// What the front-end pages need of the application: its exit, the start-up
// statistics request, the hold on lobby joins, the running match and the
// player's profile and name. The application implements it; the pages never
// see the application itself.
class FrontEndHost
{
public:
    virtual ~FrontEndHost() = default;

    // The program ends at the end of the frame.
    virtual void RequestExit() = 0;
    // The platform account's start-up statistics request: 0 received, 1 the
    // user is not logged on, 2 failed or timed out.
    virtual int32_t GetStatsResult() const = 0;
    // While held, an incoming lobby join or online match start waits.
    virtual void SetJoinOnHold(bool hold) = 0;
    virtual bool IsInMatch() const = 0;
    // The running match's play state, or null.
    virtual GameContext* GetPlayState() = 0;
    // Shows the campaign map (leaving a running match first).
    virtual void GoToCampaign() = 0;
    // Creates and installs the match of a tutorial level and leaves the
    // front end for it.
    virtual void StartLevel(uint32_t tutorialIndex) = 0;
    // The platform persona name, or the system user name when that is empty.
    virtual WString GetPlayerDisplayName() const = 0;
    // Null before the profile exists.
    virtual ProfileManager* GetProfile() = 0;
    // The key's text in the player's language with the replacements put in;
    // empty while no text tables are loaded.
    virtual WString GetLocalizedText(const String& /*key*/, const TextReplacements& /*replacements*/)
    {
        return WString();
    }
    // The platform's language: 2 French, 3 German, 4 Spanish, else English.
    virtual int32_t GetLanguageId() const { return 1; }
    // What the game room needs of the application; null leaves the room to a
    // placeholder.
    virtual GameRoomHost* GetGameRoomHost() { return nullptr; }
    // What the settings page needs of the application; null leaves it to a
    // placeholder.
    virtual SettingsHost* GetSettingsHost() { return nullptr; }
    // What the post-game pages need of the application; null leaves them to
    // placeholders.
    virtual PostGameHost* GetPostGameHost() { return nullptr; }
    // What the scoreboards need of the application; null leaves them to a
    // placeholder.
    virtual ScoreboardsHost* GetScoreboardsHost() { return nullptr; }
    // The in-game HUD, whose popups the tutorial's pages show over a match;
    // null without one.
    virtual Hud* GetHud() { return nullptr; }
    // Queue matchmaking's session and the online service; null without
    // online play.
    virtual GameRoomSession* GetGameRoomSession() { return nullptr; }
    virtual OnlineService* GetOnlineService() { return nullptr; }
    // The lobby a pending join (an invitation, "connect_lobby") names.
    virtual uint64_t GetLobbyToJoin() const { return 0; }
};
