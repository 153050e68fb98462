/*
 * Provides test doubles for the campaign page. CampaignRoomHost answers GameRoomHost with fixed
 * values and hands out a RecordingLauncher. That launcher stores the arguments of each CreateMatch
 * in launched and returns a FakeGameContext, which InstallMatch then counts. StoryMatch is a
 * FakeGameContext around a real MatchFacade for one level; it logs the story and navigation calls
 * the story page makes so tests can compare the log. Make must run before the facade or match is
 * used.
 */
#pragma once

// What the campaign page needs of the application besides the front-end
// host: a room host whose launcher records the campaign matches it is asked
// for.

#include "Core/ByteVector.h"
#include "game/frontend/GameRoomHost.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/rules/LevelTables.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchLauncher.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/PlayerOrder.h"
#include "game/match/turns/RoomDataPublisher.h"
#include "game/match/turns/RoomSettings.h"

#include "fakes/FakeGameContext.h"
#include "fakes/FakeOnlineService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One CreateMatch call.
struct LaunchedMatch
{
    RoomSettings room;
    PlayerOrder order;
    uint32_t localSlot = 0;
    GameModeRecord mode;
    bool isHost = false;
    uint32_t levelIndex = 0;
    uint32_t showCampaignStory = 0;
};

class RecordingLauncher final : public MatchLauncher
{
public:
    WString GetPlayerDisplayName() override { return WString(u"Ada"); }
    WString GetLocalizedText(const String&) override { return WString(); }
    bool GetSelectedTitle(int32_t&) override { return false; }
    // Records every argument except the three unnamed ones, and hands the caller a new
    // FakeGameContext on each call.
    OwnerPtr<GameContext> CreateMatch(const RoomSettings& room, const PlayerOrder& order, uint32_t localSlot,
                                      const GameModeRecord& mode, bool isHost, uint32_t, uint32_t, uint32_t,
                                      uint32_t levelIndex, uint32_t showCampaignStory) override
    {
        // The braced values follow the field order of LaunchedMatch.
        launched.push_back({room, order, localSlot, mode, isHost, levelIndex, showCampaignStory});
        return OwnerPtr<GameContext>(new FakeGameContext());
    }

    std::vector<LaunchedMatch> launched;
};

class CampaignRoomHost final : public GameRoomHost
{
public:
    WString GetPlayerDisplayName() override { return WString(u"Ada"); }
    // chosen is written even when no title is selected, and the call then returns false.
    bool GetSelectedTitle(int32_t& chosen) override
    {
        chosen = title;
        return title >= 0;
    }
    bool IsProfileSaving() override { return false; }
    void SetJoinOnHold(bool) override {}
    Vector<int32_t> ListMaps(int32_t) override { return Vector<int32_t>(); }
    Vector<int32_t> ListUnlockedMaps(int32_t) override { return Vector<int32_t>(); }
    WString GetMapHelpText(int32_t) override { return WString(u"$"); }
    WString GetLocalizedText(const String& key, const TextReplacements& replacements) override
    {
        // Without a localize function every key gives "CPU", which is the name computer seats get
        // in the campaign tests.
        return localize ? localize(key, replacements) : WString(u"CPU");
    }
    float GetCountdownDuration() override { return 5.0f; }
    float GetDayNightCycleDuration() override { return 600.0f; }
    uint32_t GetRandomSeed() override { return 1; }
    MatchLauncher& GetMatchLauncher() override { return launcher; }
    // Counts only non-null matches, so installed is 1 after one level has started.
    void InstallMatch(OwnerPtr<GameContext> match) override { installed += match ? 1 : 0; }
    OnlineService& GetOnlineService() override { return online; }
    GameRoomSession* GetGameRoomSession() override { return nullptr; }
    WString GetPersonaName() override { return WString(u"Ada"); }
    void ReturnToMainMenu() override {}

    // -1: no title selected.
    int32_t title = -1;
    int installed = 0;
    // GetMatchLauncher returns this member, so tests read launched from here.
    RecordingLauncher launcher;
    FakeOnlineService online;
    std::function<WString(const String&, const TextReplacements&)> localize;
};

// A two-player match of a campaign level for the story page: the player
// (seat 0) and a computer, the board of the level's map, the story kind the
// test sets and what the page asks of the play state.
class StoryMatch final : public FakeGameContext
{
public:
    // The match reads the points the level had given from progress as it
    // starts.
    void Make(uint32_t levelIndex, uint32_t storyKind, ProgressReader& progress)
    {
        level = levelIndex;
        story = storyKind;
        // reset replaces any facade from an earlier Make. The facade is built with this context,
        // two players, the null audio and the given progress.
        facade.reset(new MatchFacade(this, 2, audio, progress));
        match = facade.get();
        // Seat 0 is the local player named Ada, and seat 1 is the computer named CPU.
        facade->AddPlayer(0, WString(u"Ada"), 2, kPlayerLocal, true, true, 0);
        facade->AddPlayer(1, WString(u"CPU"), 1, kPlayerComputer, false, false, 1);
        facade->SetLevelIndex(level);
        // The board comes from the campaign record of the stored level, so levelIndex must be a
        // valid campaign index.
        facade->SetMapGrid(OwnerPtr<MapGrid>(new MapGrid(1, 1, GetCampaignInfo()[level]->GetLevel())));
    }

    void ResetSubState() override { log.push_back("reset"); }
    void SetShowCampaignStory(uint32_t value) override
    {
        // Logged with its value, so Continue on an introduction yields "reset" and then "story 2".
        story = value;
        log.push_back("story " + std::to_string(value));
    }
    uint32_t GetShowCampaignStory() const override { return story; }
    uint32_t GetLevelIndex() const override { return level; }
    void GoToCampaignMenu() override { log.push_back("campaign"); }
    void GoToCredits() override { log.push_back("credits"); }

    // Overwritten by Make; until then it is 1.
    uint32_t story = 1;
    uint32_t level = 0;
    std::vector<std::string> log;
    NullMatchAudio audio;
    // Declared after audio, so it is destroyed before audio.
    std::unique_ptr<MatchFacade> facade;
};
