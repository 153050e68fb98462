#pragma once

#include "Core/String.h"
#include "Core/WString.h"
#include "game/ui/TextReplacement.h"

class GameContext;
class GameRoomSession;
class OnlineService;
class Player;
class ProgressWriter;

// What the post-game pages need of the application: the finished or running
// match, the hold on lobby joins, whether a notification still waits to be
// shown or the achievements are still being written, a player's title line,
// the match's interface, the texts, and the online service (ranked results,
// the room after an online match). The application implements it.
class PostGameHost
{
public:
    virtual ~PostGameHost() = default;

    // The running match's play state, or null.
    virtual GameContext* GetPlayState() = 0;
    virtual void SetJoinOnHold(bool hold) = 0;
    virtual bool IsNotificationPending() = 0;
    virtual bool IsAchievementManagerBusy() = 0;
    virtual WString GetPlayerTitleText(GameContext& match, const Player& player) = 0;
    // Hides the in-game HUD's interface under the page.
    virtual void HideMatchInterface() = 0;
    virtual WString GetLocalizedText(const String& key, const TextReplacements& replacements) = 0;
    // Where a campaign match's points go; null without a profile.
    virtual ProgressWriter* GetProgressWriter() = 0;
    virtual OnlineService& GetOnlineService() = 0;
    // The matchmaking queue a queued match's "Play again" joins again; null
    // without online play.
    virtual GameRoomSession* GetGameRoomSession() { return nullptr; }
};
