/*
 * Builds a full set of play-state services from fakes that write to one shared PlayStateLog, so a
 * test can check the order in which the play state drives its world view, soundtrack, contact
 * tracker, profile and remote log. FakePlayStateServices owns each fake and hands out raw pointers
 * through Services(), so it must outlive the play state that uses them. The presentation keeps the
 * last sequencers and interface modes it made, and the trackers return fixed shared listeners, so
 * the test can reach objects that the play state owns or shares.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/FakeInterfaceModes.h"
#include "fakes/MatchTestContext.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingMatchHud.h"
#include "fakes/TurnFlowSequencers.h"
#include "game/ai/AIWorld.h"
#include "game/match/board/Tile.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/play/ContactTracker.h"
#include "game/match/play/MatchPresentation.h"
#include "game/match/play/MatchProfile.h"
#include "game/match/play/MatchTrackers.h"
#include "game/match/play/NullWorldView.h"
#include "game/match/play/PlayStateServices.h"
#include "game/match/play/RemoteWorldLog.h"
#include "game/match/play/Soundtrack.h"
#include "game/match/turns/EventDescription.h"
#include "game/match/turns/InterfaceModeTable.h"
#include "game/match/turns/NullProgressReader.h"

// What the play state's neighbours were asked, as lines in order, shared by
// the fakes below: "scene <theme>", "skip intro", "view update", "notice
// <member>", "theme <n>", "soundtrack start", "soundtrack update",
// "soundtrack stop", "contacts", "save", "log <event name> to <host>".
struct PlayStateLog
{
    std::vector<std::string> lines;
    // Counts exact whole-line matches, e.g. lines "save", "view update", "save" give 2 for "save"
    // and 0 for "sav".
    size_t Count(const std::string& line) const
    {
        size_t count = 0;
        for (const std::string& entry : lines)
            count += entry == line ? 1 : 0;
        return count;
    }
};

// A tile's anchor is as high as the number at the end of its name, so the
// highest anchor is the highest-numbered tile's.
class FakeWorldView : public NullWorldView
{
public:
    // Holds references to the presentation's log and intro flag, so setting `introFinished` on the
    // presentation changes IsIntroCameraFinished at once.
    explicit FakeWorldView(PlayStateLog& log, bool& introFinished)
        : m_log(log), m_introFinished(introFinished)
    {
    }
    void SetupLevelScene(uint32_t theme, float) override
    {
        m_log.lines.push_back("scene " + std::to_string(theme));
    }
    Vector3 GetTileAnchorPosition(const Tile& tile) const override
    {
        const String& name = tile.GetName();
        const size_t length = name.Size();
        Vector3 position;
        // Only the last three characters are parsed, and atoi stops at the first non-digit, so
        // "tile012" gets y 12 but "tile12" reads "e12" and gets 0, as does any name shorter than
        // three characters.
        position.y = length >= 3 ? static_cast<float>(std::atoi(name.CStr() + length - 3)) : 0.0f;
        return position;
    }
    bool IsIntroCameraFinished() const override { return m_introFinished; }
    void SkipIntro() override { m_log.lines.push_back("skip intro"); }
    void Update() override { m_log.lines.push_back("view update"); }
    void ShowMemberLeftNotice(uint64_t member) override
    {
        m_log.lines.push_back("notice " + std::to_string(member));
    }
    SharedPtr<GameEvent> MakeCameraMoveToPlayerEvent(uint32_t) override
    {
        // Each call makes a new event from the origin to the origin, whatever the player index.
        return SharedPtr<GameEvent>(new CameraMoveEvent(Vector3(), Vector3()));
    }
    // These calls are accepted without logging, so they never show up in the log.
    void SetCameraRigPosition(const Vector3&) override {}
    void UpdateCameraControl(uint32_t) override {}
    void SetHudIndicator(uint32_t, uint32_t) override {}
    void ClearHudIndicator() override {}
    void ClearSelection() override {}
    void ClearTileHighlights() override {}
    void ClearRangeHighlights() override {}
    void OnTurnStarted() override {}
    void RebuildTile(const Tile&) override {}
    void UpdateWalkerModel(const Tile&) override {}

private:
    PlayStateLog& m_log;
    bool& m_introFinished;
};

// Writes each soundtrack call as one log line; SetTheme adds the number, e.g. "theme 3".
class LoggingSoundtrack : public Soundtrack
{
public:
    explicit LoggingSoundtrack(PlayStateLog& log) : m_log(log) {}
    void SetTheme(uint32_t theme) override { m_log.lines.push_back("theme " + std::to_string(theme)); }
    void Start() override { m_log.lines.push_back("soundtrack start"); }
    void Update() override { m_log.lines.push_back("soundtrack update"); }
    void Stop() override { m_log.lines.push_back("soundtrack stop"); }

private:
    PlayStateLog& m_log;
};

// Logs one "contacts" line per update whatever the time step, and offers no physics world.
class LoggingContactTracker : public ContactTracker
{
public:
    explicit LoggingContactTracker(PlayStateLog& log) : m_log(log) {}
    void Update(float) override { m_log.lines.push_back("contacts"); }
    PhysicsWorld* GetPhysicsWorld() override { return nullptr; }

private:
    PlayStateLog& m_log;
};

// The play state's presentation: a fake world view whose intro ends when the
// test says, turn-flow sequencers, fake interface modes (the last ones made
// are kept for the test), a logging soundtrack and contact tracker.
class FakeMatchPresentation : public MatchPresentation
{
public:
    PlayStateLog log;
    bool introFinished = false;
    TurnFlowSequencers* sequencers = nullptr;
    FakeInterfaceModes* modes = nullptr;

    // Every view made here shares this presentation's log and intro flag.
    SharedPtr<WorldView> CreateWorldView(GameContext&, MatchHud&) override
    {
        return SharedPtr<WorldView>(new FakeWorldView(log, introFinished));
    }
    OwnerPtr<ActionSequencerSet> CreateSequencers(GameContext& context, uint32_t playerCount,
                                                  MatchMessageSender& sender) override
    {
        // Keeps a raw pointer to what it hands over; the caller owns the sequencers, so
        // `sequencers` is valid only while that owner keeps them, and a later call replaces it.
        sequencers = new TurnFlowSequencers(context, playerCount, sender);
        return OwnerPtr<ActionSequencerSet>(sequencers);
    }
    OwnerPtr<InterfaceModeTable> CreateInterfaceModes(GameContext&) override
    {
        // Same as `sequencers`: the caller owns the table, and `modes` points at the most recent
        // one.
        modes = new FakeInterfaceModes();
        return OwnerPtr<InterfaceModeTable>(modes);
    }
    OwnerPtr<Soundtrack> CreateSoundtrack() override
    {
        return OwnerPtr<Soundtrack>(new LoggingSoundtrack(log));
    }
    OwnerPtr<ContactTracker> CreateContactTracker() override
    {
        return OwnerPtr<ContactTracker>(new LoggingContactTracker(log));
    }
};

// Progress always comes from a NullProgressReader member; SaveProgress only logs "save", and
// IsSaving reports the `saving` flag that the test sets.
class FakeMatchProfile : public MatchProfile
{
public:
    explicit FakeMatchProfile(PlayStateLog& log) : m_log(log) {}
    bool saving = false;
    const ProgressReader& GetProgress() const override { return m_progress; }
    void SaveProgress() override { m_log.lines.push_back("save"); }
    bool IsSaving() const override { return saving; }

private:
    PlayStateLog& m_log;
    NullProgressReader m_progress;
};

// Each tracker and the tutorial script is a RecordingListener the test reads;
// OnMatchWon is recorded as "won".
class WinRecordingListener : public RecordingListener
{
public:
    void OnMatchWon(uint32_t player) override { calls.push_back({"won", player}); }
    // A tutorial start is recorded as an "update" call with argument 0, not under a name of its
    // own.
    void OnTutorialStarted() override { calls.push_back({"update", 0}); }
};

class FakeMatchTrackers : public MatchTrackers
{
public:
    // Each factory call returns these same instances, so repeated creation shares one listener
    // that the test reads here.
    SharedPtr<WinRecordingListener> mapUnlock{new WinRecordingListener()};
    SharedPtr<WinRecordingListener> achievements{new WinRecordingListener()};
    SharedPtr<WinRecordingListener> titles{new WinRecordingListener()};
    SharedPtr<WinRecordingListener> tutorial{new WinRecordingListener()};
    std::vector<uint32_t> tutorialLevels;

    SharedPtr<GameEventListener> CreateMapUnlockTracker(GameContext&) override { return mapUnlock; }
    SharedPtr<GameEventListener> CreateAchievementTrackers(GameContext&) override { return achievements; }
    SharedPtr<GameEventListener> CreateTitleTrackers(GameContext&) override { return titles; }
    // Records every requested level in order, then returns the single shared tutorial listener.
    SharedPtr<GameEventListener> CreateTutorialScript(GameContext&, uint32_t level) override
    {
        tutorialLevels.push_back(level);
        return tutorial;
    }
};

class LoggingRemoteWorldLog : public RemoteWorldLog
{
public:
    explicit LoggingRemoteWorldLog(PlayStateLog& log) : m_log(log) {}
    void Send(const AIWorld&, const EventDescription& event, const String& host) override
    {
        // Only the event name and host are logged, e.g. "log Move to h1"; the world argument is
        // ignored.
        m_log.lines.push_back(std::string("log ") + event.name.CStr() + " to " + host.CStr());
    }

private:
    PlayStateLog& m_log;
};

// Every service of a play state as a fake, logging into presentation.log.
struct FakePlayStateServices
{
    FakeMatchPresentation presentation;
    FakeMatchTrackers trackers;
    RecordingMatchAudio audio;
    RecordingMatchHud hud;
    // Declared after `presentation`, so the log these bind to is already constructed when they
    // are.
    FakeMatchProfile profile{presentation.log};
    LoggingRemoteWorldLog remoteLog{presentation.log};

    // The pointers refer to members of this struct, so it must stay alive and in place while the
    // returned services are in use.
    PlayStateServices Services() { return {&presentation, &trackers, &audio, &hud, &profile, &remoteLog}; }
    PlayStateLog& Log() { return presentation.log; }
};
