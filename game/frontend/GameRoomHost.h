#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "game/ui/TextReplacement.h"

class GameContext;
class GameRoomSession;
class MatchLauncher;
class OnlineService;

// What the game room needs of the application: the player, the maps the
// player may choose, the rules' countdown and day length, the random seed of
// a new match, making and installing the match, the online service an online
// room lives in, the matchmaking queue and the way back to the main menu. The
// application implements it.
class GameRoomHost
{
public:
    virtual ~GameRoomHost() = default;

    virtual WString GetPlayerDisplayName() = 0;
    // The title selected in the player's progress; false when none is.
    virtual bool GetSelectedTitle(int32_t& title) = 0;
    virtual bool IsProfileSaving() = 0;
    // While held, an incoming lobby join or online match start waits.
    virtual void SetJoinOnHold(bool hold) = 0;
    // The room maps of an amount code (1-3: two to four players), all of
    // them or those the player has unlocked.
    virtual Vector<int32_t> ListMaps(int32_t amount) = 0;
    virtual Vector<int32_t> ListUnlockedMaps(int32_t amount) = 0;
    // The help line inviting the player to play the level's map, shown
    // literally.
    virtual WString GetMapHelpText(int32_t level) = 0;
    // The text of a key in the current language with its placeholders
    // replaced.
    virtual WString GetLocalizedText(const String& key, const TextReplacements& replacements) = 0;
    virtual float GetCountdownDuration() = 0;
    virtual float GetDayNightCycleDuration() = 0;
    virtual uint32_t GetRandomSeed() = 0;
    virtual MatchLauncher& GetMatchLauncher() = 0;
    // The application takes the match and leaves the front end.
    virtual void InstallMatch(OwnerPtr<GameContext> match) = 0;
    // The online service: an online room is created, published, followed
    // and left through it (an offline one fails every room it is asked for).
    virtual OnlineService& GetOnlineService() = 0;
    // The matchmaking queue; null while there is none.
    virtual GameRoomSession* GetGameRoomSession() = 0;
    // The platform user's persona name, which an online room shows.
    virtual WString GetPersonaName() = 0;
    virtual void ReturnToMainMenu() = 0;
};
