#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"

class ActionSequencerSet;
class ContactTracker;
class DelayedCallbacks;
class GameEvent;
class GameEventListener;
struct GameModeRecord;
class InterfaceModeTable;
class LevelRecordInterface;
class MatchApplication;
class MatchFacade;
class PhysicsWorld;
struct PlayerOrder;
class ResourceGroup;
struct RoomSettings;
class Soundtrack;
class WorldView;

// GameContext: how everything that takes part in a running match reaches it:
// the match, the actions, the interface modes, the HUD, the world view, the
// listeners, the build menu, the computer player's turn and the pages shown
// over a match. The play state is its one implementation; everything else
// holds a GameContext pointer. The order of the operations is fixed.
class GameContext
{
public:
    virtual ~GameContext() = default;

    // Starting a match.
    // app is the application the match reaches (not owned; it outlives the
    // context).
    virtual void StartFromRoom(MatchApplication* app, const RoomSettings& room, const PlayerOrder& order,
                               uint32_t localSlot, bool isHost, uint32_t seedLow, uint32_t seedHigh,
                               uint32_t hostSlot, uint32_t levelIndex) = 0;
    virtual void StartFromLevel(MatchApplication* app, LevelRecordInterface& level) = 0;

    // Sub-state: 0 playing, 1 and 2 over, 5 after an overlay page closed.
    virtual uint32_t GetSubState() const = 0;
    virtual void SetSubState(uint32_t subState) = 0;
    // True when input is held back from the match this frame (not playing, or
    // the front-end menu is active); opens the pause menu on its input action.
    virtual bool CheckPauseInput() = 0;
    virtual bool IsMatchOver() const = 0;
    // The per-frame step.
    virtual void Update() = 0;

    virtual InterfaceModeTable* GetInterfaceModes() = 0;
    virtual WorldView* GetWorldView() = 0;
    virtual ActionSequencerSet* GetSequencers() = 0;
    virtual MatchFacade* GetMatch() = 0;
    // The application's content group, taken at set-up (the world view looks
    // scene resources up in it).
    virtual const ResourceGroup* GetResourceGroup() const = 0;
    // Seconds of the game clock.
    virtual float GetGameTime() const = 0;
    // This frame's game-clock delta, clamped to [0, 1] seconds.
    virtual float GetFrameDelta() const = 0;
    virtual MatchApplication* GetApp() = 0;
    // Called when an event's action completed (the remote world-state log).
    virtual void OnEventCompleted(const GameEvent& event) = 0;
    // The first value of the game-mode record (1 online, 3 campaign).
    virtual uint32_t GetGameMode() const = 0;
    // The match's broadcaster, as a listener.
    virtual GameEventListener* GetListener() = 0;
    virtual Soundtrack* GetSoundtrack() = 0;
    virtual void LeaveMatch() = 0;
    virtual void SetMatchType(uint32_t type) = 0;
    // 1 = ranked.
    virtual uint32_t GetMatchType() const = 0;

    // Pages over the match.
    virtual bool IsPauseMenuOpen() const = 0;
    virtual void OpenPauseMenu() = 0;
    // Each returns whether interface-mode processing had been on.
    virtual bool OpenContinuePopup() = 0;
    virtual bool OpenTutorialFailPopup() = 0;
    virtual bool OpenCampaignStory() = 0;
    virtual void CloseOverlayPage() = 0;

    virtual void RunGameClock() = 0;
    virtual void ReturnToRoom() = 0;
    virtual bool IsRoomHost() const = 0;
    virtual uint32_t GetLocalSlot() const = 0;
    virtual void SetLocalSlot(uint32_t slot) = 0;
    virtual void OnPlayerLeft(uint32_t playerIndex) = 0;
    virtual void CheckRankedStart() = 0;
    virtual bool IsPlaying() const = 0;
    virtual GameModeRecord* GetModeRecord() = 0;
    virtual void ResetSubState() = 0;
    virtual void SetShowCampaignStory(uint32_t value) = 0;
    virtual uint32_t GetShowCampaignStory() const = 0;
    virtual uint32_t GetCampaignLevel() const = 0;
    virtual uint32_t GetLevelIndex() const = 0;

    // Leaving the match for another screen.
    virtual void GoToCampaignMenu() = 0;
    virtual void GoToCredits() = 0;
    virtual void RestartLevel() = 0;
    virtual void StartNextLevel() = 0;
    virtual void GoToTutorialMenu() = 0;

    // Called by the tile collapse and sink actions; no effect.
    virtual void CollapseNotice() = 0;
    virtual void ClearCollapseValues() = 0;
    virtual ContactTracker* GetContactTracker() = 0;
    // The match's collision world (owned by its contact tracker), or null.
    virtual PhysicsWorld* GetPhysicsWorld() = 0;
    virtual bool GetComputerPauses() const = 0;
    virtual void SetComputerPauses(bool pauses) = 0;
    virtual DelayedCallbacks* GetDelayedCallbacks() = 0;
    // Hands the room settings over into out (replacing what out held); the
    // context keeps none. An out parameter, so that implementations that have
    // no room settings need not know the type.
    virtual void TakeRoomSettings(OwnerPtr<RoomSettings>& out) = 0;
    virtual void SetLeaveRoomOnExit(bool leave) = 0;
    virtual bool IsQueuedRoom() const = 0;
    virtual uint32_t GetTurnTimeType() const = 0;

    // OnMatchWon for the map-unlock, title and achievement trackers (never
    // passed through the broadcaster).
    virtual void NotifyMapUnlockWon(uint32_t playerIndex) = 0;
    virtual void NotifyTitlesWon(uint32_t playerIndex) = 0;
    virtual void NotifyAchievementsWon(uint32_t playerIndex) = 0;

    virtual bool IsLeaving() const = 0;
};
