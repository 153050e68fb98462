#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/String.h"

class MatchMenu;
class MatchOnline;
class ResourceGroup;
struct RoomSettings;

// MatchApplication: what a running match asks of the application object: the
// computer player's time limit, the join hold, the requests that leave the
// match for another screen, the remote-logging switch, the content group, the
// input actions of this frame, and the front-end menu and online service it
// owns. The application implements it; every request that leaves the match
// is carried out on the application's next frame, never inside the call.
class MatchApplication
{
public:
    virtual ~MatchApplication() = default;

    // The computer player's wall-clock limit; 0 stops any planning at its next
    // budget check.
    virtual void SetAiTimeLimit(float seconds) = 0;
    // While set, a pending lobby join or match start waits.
    virtual void SetJoinOnHold(bool hold) = 0;

    // Requests to tear the match down and show: the main menu; a game room
    // built from room (ownership passes; may be empty); the campaign page; the
    // credits; the tutorial menu; or the tutorial match of tutorialIndex.
    virtual void ReturnToMainMenu() = 0;
    virtual void ReturnToGameRoom(OwnerPtr<RoomSettings> room) = 0;
    virtual void GoToCampaign() = 0;
    virtual void GoToCredits() = 0;
    virtual void GoToTutorialMenu() = 0;
    virtual void StartLevel(uint32_t tutorialIndex) = 0;

    // The remote world-state log: off unless the developer menu switched it
    // on, and the host it goes to.
    virtual bool IsRemoteLoggingEnabled() const = 0;
    virtual const String& GetRemoteLogHost() const = 0;

    // The application's content group.
    virtual const ResourceGroup* GetResourceGroup() const = 0;

    // Whether an input action was pressed or released this frame.
    virtual bool IsInputActionPressed(uint32_t action) const = 0;
    virtual bool IsInputActionReleased(uint32_t action) const = 0;

    // The front-end menu ("menu" movie) and the online service.
    virtual MatchMenu& GetMatchMenu() = 0;
    virtual MatchOnline& GetMatchOnline() = 0;
};
