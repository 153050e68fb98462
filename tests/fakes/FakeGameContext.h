/*
 * Stands in for a match's game context: only game mode, match type, game time, listener, match and
 * world view come from public fields the test sets, while the remaining queries answer zero, false
 * or null and the commands do nothing. No override changes any field, so what a test sets is
 * exactly what the code under test reads, and repeated calls give the same answer.
 */
#pragma once

#include "game/match/events/GameEventListener.h"
#include "game/match/turns/GameContext.h"

// A GameContext for tests of what reaches a match through its context: game
// mode, game time, the match listener and the world view are set by the
// test; everything else
// answers with a neutral value and does nothing.
class FakeGameContext : public GameContext
{
public:
    // These start at zero or null; GetGameMode, GetMatchType, GetGameTime, GetListener, GetMatch
    // and GetWorldView return them as they stand, so a null listener, match or world view reaches
    // the code under test unless the test supplies one.
    uint32_t gameMode = 0;
    uint32_t matchType = 0;
    float gameTime = 0.0f;
    // Not owned: the fake never deletes what these point to, so the test keeps those objects alive
    // for as long as the context is used.
    GameEventListener* listener = nullptr;
    MatchFacade* match = nullptr;
    WorldView* worldView = nullptr;

    // Starting a match from a room or a level is ignored, so none of these arguments reach the
    // fake's fields.
    void StartFromRoom(MatchApplication*, const RoomSettings&, const PlayerOrder&, uint32_t, bool, uint32_t,
                       uint32_t, uint32_t, uint32_t) override
    {
    }
    void StartFromLevel(MatchApplication*, LevelRecordInterface&) override {}
    uint32_t GetSubState() const override { return 0; }
    void SetSubState(uint32_t) override {}
    bool CheckPauseInput() override { return false; }
    // IsMatchOver answers false and IsPlaying answers true, so code that polls them keeps treating
    // the match as in progress.
    bool IsMatchOver() const override { return false; }
    void Update() override {}
    InterfaceModeTable* GetInterfaceModes() override { return nullptr; }
    WorldView* GetWorldView() override { return worldView; }
    ActionSequencerSet* GetSequencers() override { return nullptr; }
    MatchFacade* GetMatch() override { return match; }
    const ResourceGroup* GetResourceGroup() const override { return nullptr; }
    float GetGameTime() const override { return gameTime; }
    float GetFrameDelta() const override { return 0.0f; }
    MatchApplication* GetApp() override { return nullptr; }
    void OnEventCompleted(const GameEvent&) override {}
    uint32_t GetGameMode() const override { return gameMode; }
    GameEventListener* GetListener() override { return listener; }
    Soundtrack* GetSoundtrack() override { return nullptr; }
    void LeaveMatch() override {}
    // The value is dropped: GetMatchType keeps answering the matchType field.
    void SetMatchType(uint32_t) override {}
    uint32_t GetMatchType() const override { return matchType; }
    bool IsPauseMenuOpen() const override { return false; }
    void OpenPauseMenu() override {}
    bool OpenContinuePopup() override { return false; }
    bool OpenTutorialFailPopup() override { return false; }
    bool OpenCampaignStory() override { return false; }
    void CloseOverlayPage() override {}
    void RunGameClock() override {}
    void ReturnToRoom() override {}
    bool IsRoomHost() const override { return false; }
    uint32_t GetLocalSlot() const override { return 0; }
    // The slot is dropped as well, and GetLocalSlot stays zero.
    void SetLocalSlot(uint32_t) override {}
    void OnPlayerLeft(uint32_t) override {}
    void CheckRankedStart() override {}
    bool IsPlaying() const override { return true; }
    GameModeRecord* GetModeRecord() override { return nullptr; }
    void ResetSubState() override {}
    void SetShowCampaignStory(uint32_t) override {}
    uint32_t GetShowCampaignStory() const override { return 0; }
    uint32_t GetCampaignLevel() const override { return 0; }
    uint32_t GetLevelIndex() const override { return 0; }
    void GoToCampaignMenu() override {}
    void GoToCredits() override {}
    void RestartLevel() override {}
    void StartNextLevel() override {}
    void GoToTutorialMenu() override {}
    void CollapseNotice() override {}
    void ClearCollapseValues() override {}
    ContactTracker* GetContactTracker() override { return nullptr; }
    PhysicsWorld* GetPhysicsWorld() override { return nullptr; }
    bool GetComputerPauses() const override { return false; }
    void SetComputerPauses(bool) override {}
    DelayedCallbacks* GetDelayedCallbacks() override { return nullptr; }
    // The fake has no room settings: out is left as it is.
    void TakeRoomSettings(OwnerPtr<RoomSettings>&) override {}
    void SetLeaveRoomOnExit(bool) override {}
    bool IsQueuedRoom() const override { return false; }
    uint32_t GetTurnTimeType() const override { return 0; }
    void NotifyMapUnlockWon(uint32_t) override {}
    void NotifyTitlesWon(uint32_t) override {}
    void NotifyAchievementsWon(uint32_t) override {}
    bool IsLeaving() const override { return false; }
};
