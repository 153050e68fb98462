/*
 * Supplies the fakes the application object is built with in tests. FakeAppSubsystems creates the
 * menu manager, profile manager, online service, room session, queue indicator, particle renderer
 * and intro, and returns fixed audio, world-view, match-factory and start-up content fakes. The
 * created objects report into records that FakeAppSubsystems holds, so a test can read them after
 * the application deletes the objects. Loading moves on only as the test allows:
 * FakeStartupContent::Finish ends the content load, and flags decide whether audio is busy and
 * whether movies are loaded or playing. RecordInto joins the fakes' logging into one CallLog.
 */
#pragma once

#include "Core/StringId.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/PropertyDescriptor.h"
#include "Reflection/TypeDescriptor.h"
#include "fakes/CallLog.h"
#include "fakes/FakeGameContext.h"
#include "fakes/FakeParticleRenderer.h"
#include "fakes/IdleGameRoomSession.h"
#include "fakes/RecordingUiMovie.h"
#include "game/app/AppSubsystems.h"
#include "game/app/MatchFactory.h"
#include "game/app/startup/StartupContent.h"
#include "game/audio/AppAudio.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/online/GameRoomSession.h"
#include "game/online/OnlineService.h"
#include "game/online/service/OfflineOnlineService.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MovieScreen.h"
#include "game/ui/QueueIndicator.h"
#include "game/ui/UiManager.h"
#include "game/worldview/view/WorldViewAccess.h"

#include <functional>
#include <string>
#include <vector>

// The subsystems around the application object as tests steer them: the
// content load finishes when the test says, audio, UI movies and the intro
// are as ready as the test sets them, and everything the application asks of
// them is recorded. Given a call log, the calls the content loading makes of
// them are written there too, in order.

inline void NoteCall(CallLog* log, const char* call)
{
    // A null log makes every note a no-op, so the fakes work unlogged by default.
    if (log != nullptr)
        log->push_back(call);
}

class FakeUiManager final : public UiManager
{
public:
    bool Init(RenderDevice*) override { return true; }
    // Records each path and hands back the same shared movie every time, so every UI movie is the
    // one RecordingUiMovie; the flag argument is ignored.
    SharedPtr<UiMovie> LoadMovie(const char* path, bool) override
    {
        loadedPaths.push_back(path);
        return movie;
    }
    void LoadTextTables(const ResourceGroup*) override
    {
        ++textTableLoads;
        NoteCall(log, "LoadTextTables");
    }
    void LoadHudMovie() override { hudLoadStarted = true; }
    // Reports hudLoaded whether or not LoadHudMovie ran; a test sets it false to report the HUD as
    // not loaded yet.
    bool IsHudMovieLoaded() const override { return hudLoaded; }
    UiMovie* GetHudMovie() override { return nullptr; }
    const LanguageTextTables* GetTextTables() const override { return nullptr; }

    SharedPtr<UiMovie> movie{new RecordingUiMovie()};
    // Valid only while movie still holds a RecordingUiMovie.
    RecordingUiMovie& Movie() { return static_cast<RecordingUiMovie&>(*movie); }
    std::vector<std::string> loadedPaths;
    int textTableLoads = 0;
    bool hudLoadStarted = false;
    bool hudLoaded = true;
    CallLog* log = nullptr;
};

// The menu manager's record outlives it (the application deletes it).
struct MenuRecord
{
    bool active = false;
    bool movieLoadStarted = false;
    // Starts true, so the menu movie counts as loaded as soon as it is asked about.
    bool movieLoaded = true;
    bool pagesCreated = false;
    std::vector<uint32_t> pages;
    int musicPlays = 0;
    int musicStops = 0;
    int updates = 0;
    // The map id of each room a game-room page was registered for (-1: none).
    std::vector<int32_t> returnRooms;
};

// An overlay that never shows.
class IdleQueueIndicator final : public QueueIndicator
{
public:
    void Update(float) override {}
    void Render() override {}
};

class FakeMenuManager final : public MenuManager
{
public:
    // Keeps only a reference, so the record must outlive every menu manager made from it.
    explicit FakeMenuManager(MenuRecord& record) : m_record(record) {}
    void LoadMovie() override { m_record.movieLoadStarted = true; }
    bool IsMovieLoaded() const override { return m_record.movieLoaded; }
    void CreatePages() override { m_record.pagesCreated = true; }
    void Activate() override { m_record.active = true; }
    void Deactivate() override { m_record.active = false; }
    bool IsActive() const override { return m_record.active; }
    void Update(float) override { ++m_record.updates; }
    void Render(SceneRenderer*, RenderDevice*) override {}
    UiMovie* GetMovie() override { return nullptr; }
    // Each switch is appended, so pages holds every page switched to, in order.
    void SwitchPage(uint32_t page) override { m_record.pages.push_back(page); }
    void RefreshLayout() override {}
    void ShowLargeDialog(uint32_t, const char*) override {}
    void HideLargeDialog() override {}
    void PlayMenuSound(uint32_t) override {}
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>&) override {}
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>&) override {}
    void RegisterReturnRoomPage(AppFacade&, OwnerPtr<RoomSettings> room, uint32_t, uint32_t) override
    {
        // Stores the room's map id, or -1 when the room pointer is empty; the room itself is not
        // kept.
        m_record.returnRooms.push_back(room ? room->mapId : -1);
    }
    void RegisterPage(uint32_t, const SharedPtr<MenuPage>&) override {}
    void SetSwitchSound(uint32_t) override {}
    void PlayMusic() override { ++m_record.musicPlays; }
    void StopMusic(float) override { ++m_record.musicStops; }

private:
    MenuRecord& m_record;
};

class FakeAppAudio final : public AppAudio
{
public:
    // Audio always reports itself initialised.
    bool IsInitialised() const override { return true; }
    void RegisterTypes() override {}
    void LoadProperties(const ResourceGroup*) override
    {
        ++propertyLoads;
        NoteCall(log, "LoadAudioProperties");
    }
    const AudioStartupProperties& GetProperties() const override { return properties; }
    // containersBusy and pendingOpens let a test keep audio busy for as many frames as it needs.
    bool IsAnyContainerBusy() const override { return containersBusy; }
    void IndexSoundContainers() override { ++indexings; }
    void SetMasterVolume(float volume) override { master = volume; }
    void SetGroupVolumes(float s, float m, float a) override
    {
        sound = s;
        music = m;
        ambience = a;
    }
    // All three bank kinds go to one list in call order, so tests tell them apart only by file
    // name.
    void OpenWave1DBank(const String& fileName) override { banks.push_back(fileName.CStr()); }
    void OpenWave3DBank(const String& fileName) override { banks.push_back(fileName.CStr()); }
    void OpenMusicBank(const String& fileName) override { banks.push_back(fileName.CStr()); }
    void UnloadBanks() override { ++unloads; }
    bool HasPendingOpens() const override { return pendingOpens; }
    void PollPendingOpens() override { ++polls; }
    void Update(float) override {}
    void UpdateListener(const Vector3& position, const Vector3&, const Vector3&) override
    {
        // Only the position is kept; the other two vectors are dropped.
        listener = position;
        ++listenerUpdates;
    }

    AudioStartupProperties properties;
    bool containersBusy = false;
    bool pendingOpens = false;
    int propertyLoads = 0;
    int indexings = 0;
    int unloads = 0;
    int polls = 0;
    Vector3 listener;
    int listenerUpdates = 0;
    float master = 0, sound = 0, music = 0, ambience = 0;
    std::vector<std::string> banks;
    CallLog* log = nullptr;
};

struct IntroRecord
{
    // Starts true, so the intro reports playing until the test clears it.
    bool playing = true;
    std::string opened;
    int closes = 0;
};

class FakeIntro final : public MovieScreen
{
public:
    explicit FakeIntro(IntroRecord& record) : m_record(record) {}
    // The int argument is ignored; only the last name opened is kept.
    void Open(const char* name, int) override { m_record.opened = name; }
    void Play() override {}
    void Update(float) override {}
    bool IsPlaying() const override { return m_record.playing; }
    void Close() override { ++m_record.closes; }
    void Draw(RenderDevice*) override {}

private:
    IntroRecord& m_record;
};

// The content load ends when the test says. Its rule load makes a general
// rule object of zero values (with the initial volume ratio the test gives)
// the loaded one, until the fake goes.
class FakeStartupContent final : public StartupContent
{
public:
    ~FakeStartupContent() override
    {
        // Clears the global only while it still points at these rules, so rules loaded by another
        // object stay loaded.
        if (GeneralProperties::GetLoaded() == &m_rules)
            GeneralProperties::SetLoaded(nullptr);
    }

    void StartLoad(ResourceGroup*, const String& packageName, RenderDevice*,
                   const WeakPtr<ContentLoadListener>& listener) override
    {
        package = packageName.CStr();
        // Nothing loads here; the listener is held weakly until Finish.
        m_listener = listener;
    }
    void LoadGameRules(const ResourceGroup*) override
    {
        ++processed;
        Note("LoadGameRules");
        // The general rules' keys stay with their type once registered; the
        // class registry need only exist meanwhile.
        const bool ownRegistry = ClassRegistry::Get() == nullptr;
        // A registry is created for the registration only when none exists, and only one created
        // here is destroyed.
        if (ownRegistry)
            ClassRegistry::Create();
        RegisterGeneralProperties();
        if (ownRegistry)
            ClassRegistry::Destroy();
        // volumeRatio is handed to the rules at this call, so a test sets it first. If the ratio
        // property is missing or not a scalar, the rules keep their zero value for it.
        const PropertyDescriptor* ratio =
            m_rules.GetType()->FindProperty(MakeStringId("initial_volume_setting_ratio").GetValue());
        if (ratio != nullptr && ratio->Kind() == PropertyKind::Scalar)
            static_cast<const ScalarPropertyDescriptor*>(ratio)->SetLoaded(&m_rules, &volumeRatio);
        GeneralProperties::SetLoaded(&m_rules);
    }
    void RegisterEventProperties() override { Note("RegisterEventProperties"); }
    void RegisterPlayerProgressProperties() override { Note("RegisterPlayerProgressProperties"); }
    void RegisterGameSettingsProperties() override { Note("RegisterGameSettingsProperties"); }

    // Ends the load as the file system would.
    void Finish()
    {
        // Lock gives null once the listener is destroyed, and then no one is told.
        if (const SharedPtr<ContentLoadListener> listener = m_listener.Lock())
            listener->OnContentLoaded();
    }

    std::string package;
    // Counts LoadGameRules calls.
    int processed = 0;
    float volumeRatio = 1.0f;
    CallLog* log = nullptr;
    // Runs at each call, after it is logged: a test looks at what the
    // application has made by then.
    std::function<void(const char*)> onCall;

private:
    void Note(const char* call)
    {
        NoteCall(log, call);
        if (onCall)
            onCall(call);
    }

    WeakPtr<ContentLoadListener> m_listener;
    GeneralProperties m_rules{0};
};

// A match that counts its updates and leave requests.
struct MatchRecord
{
    int updates = 0;
    int leaves = 0;
    // Counts destructor runs, so a test can see that the application freed a match.
    int deleted = 0;
    // Runs inside each update, as the match's own work would.
    std::function<void()> onUpdate;
};

class RecordingMatch final : public FakeGameContext
{
public:
    explicit RecordingMatch(MatchRecord& record) : m_record(record) {}
    ~RecordingMatch() override { ++m_record.deleted; }
    void Update() override
    {
        // The update is counted before onUpdate runs, so the callback already sees it counted.
        ++m_record.updates;
        if (m_record.onUpdate)
            m_record.onUpdate();
    }
    void LeaveMatch() override { ++m_record.leaves; }

private:
    MatchRecord& m_record;
};

class FakeMatchFactory final : public MatchFactory
{
public:
    // The level index is recorded even when buildable is false, and then an empty pointer is
    // returned.
    OwnerPtr<GameContext> CreateLevelMatch(AppFacade&, uint32_t levelIndex) override
    {
        levels.push_back(levelIndex);
        return buildable ? OwnerPtr<GameContext>(new RecordingMatch(match)) : OwnerPtr<GameContext>();
    }
    OwnerPtr<GameContext> CreateRoomMatch(AppFacade&, const MatchStartInfo&,
                                          const GameModeRecord& mode) override
    {
        modes.push_back(mode);
        // Room matches are always built. Every match from this factory shares one MatchRecord, so
        // its counts add up across matches.
        return OwnerPtr<GameContext>(new RecordingMatch(match));
    }
    float GetDayNightCycleDuration() const override { return 600.0f; }

    bool buildable = true;
    MatchRecord match;
    std::vector<uint32_t> levels;
    std::vector<GameModeRecord> modes;
};

class RecordingWorldViews final : public WorldViewAccess
{
public:
    void Draw(GameContext&, SceneRenderer*, ParticleRendererInterface*, RenderDevice*) override { ++draws; }
    void Unload(GameContext&) override { ++unloads; }
    void SetCameraAspectRatio(GameContext&, float) override {}
    // Always succeeds, copying the pose the test set.
    bool GetCameraPose(GameContext&, CameraPose& pose) override
    {
        pose = camera;
        return true;
    }

    CameraPose camera;
    int draws = 0;
    int unloads = 0;
};

class FakeAppSubsystems final : public AppSubsystems
{
public:
    OwnerPtr<MenuManager> CreateMenuManager(AppFacade&, UiManager&, AppInputController&,
                                            RenderDevice*) override
    {
        // Every menu manager created shares the menu record.
        return OwnerPtr<MenuManager>(new FakeMenuManager(menu));
    }
    OwnerPtr<ProfileManager> CreateProfileManager(UiManager&, MenuManager&) override
    {
        ++profilesCreated;
        return OwnerPtr<ProfileManager>(new NullProfileManager());
    }
    OwnerPtr<OnlineService> CreateOnlineService() override
    {
        NoteCall(log, "CreateOnlineService");
        return OwnerPtr<OnlineService>(new OfflineOnlineService());
    }
    OwnerPtr<GameRoomSession> CreateGameRoomSession(OnlineService&, MatchStartHandler& handler) override
    {
        // The handler is kept by address for the test to call later, so it must outlive that use.
        matchStartHandler = &handler;
        NoteCall(log, "CreateGameRoomSession");
        return OwnerPtr<GameRoomSession>(new IdleGameRoomSession());
    }
    OwnerPtr<QueueIndicator> CreateQueueIndicator(UiManager&, AppInputController&, AppWindow*, RenderDevice*,
                                                  GameRoomSession&) override
    {
        NoteCall(log, "CreateQueueIndicator");
        return OwnerPtr<QueueIndicator>(new IdleQueueIndicator());
    }
    OwnerPtr<ParticleRendererInterface> CreateParticleRenderer(RenderDevice*,
                                                               GeometryGroup* geometry) override
    {
        // Keeps the geometry pointer so a test can check what the application passed.
        particleGeometry = geometry;
        NoteCall(log, "CreateParticleRenderer");
        return OwnerPtr<ParticleRendererInterface>(new FakeParticleRenderer());
    }
    OwnerPtr<MovieScreen> CreateIntroPlayer(UiManager&) override
    {
        return OwnerPtr<MovieScreen>(new FakeIntro(intro));
    }

    AppAudio& GetAudio() override { return audio; }
    WorldViewAccess& GetWorldViews() override { return worldViews; }
    MatchFactory& GetMatches() override { return matches; }
    // A non-null contentOverride replaces the fake, for tests that run the game's own loading.
    StartupContent& GetContent() override { return contentOverride != nullptr ? *contentOverride : content; }

    // Records the content loading's calls of these fakes, of the UI manager
    // given and of the start-up content, in one log.
    void RecordInto(CallLog& calls, FakeUiManager& ui)
    {
        // The menu manager and intro are not logged. The UI manager is passed in because this
        // class does not create it.
        log = &calls;
        audio.log = &calls;
        content.log = &calls;
        ui.log = &calls;
    }

    MenuRecord menu;
    IntroRecord intro;
    FakeAppAudio audio;
    RecordingWorldViews worldViews;
    FakeMatchFactory matches;
    FakeStartupContent content;
    MatchStartHandler* matchStartHandler = nullptr;
    GeometryGroup* particleGeometry = nullptr;
    int profilesCreated = 0;
    CallLog* log = nullptr;
    // The game's own start-up content, in place of the fake.
    StartupContent* contentOverride = nullptr;
};
