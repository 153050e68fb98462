/*
 * Test doubles and a test bed for the front end's pages. The fake host, settings host, profile and
 * match answer from public fields and log what is asked of them. FrontEndBed ties an audio test
 * bed, a recording movie UI manager, fake input and a KitMenuManager to FrontEndPages over the
 * fake host. The constructor registers the menu sounds and loads the movie, and Start must follow
 * before frames run. Frame feeds input for exactly one update, and TakeSounds and TakeCalls each
 * return only what happened since their own previous call.
 */
#pragma once

#include "Core/OwnerPtr.h"
#include "Core/WeakPtr.h"
#include "game/audio/AudioTestBed.h"
#include "game/audio/UiSounds.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/FrontEndPages.h"
#include "game/frontend/SettingsHost.h"
#include "game/progress/GameSettings.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/ProgressTables.h"
#include "game/ui/KitMenuManager.h"

#include "fakes/FakeGameContext.h"
#include "fakes/FakeInputController.h"
#include "fakes/RecordingMovieUiManager.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The application as the pages see it, recording what they ask of it.
class FakeFrontEndHost final : public FrontEndHost
{
public:
    void RequestExit() override { ++exits; }
    int32_t GetStatsResult() const override { return statsResult; }
    void SetJoinOnHold(bool hold) override { holds.push_back(hold); }
    // Setting match to a RecordingMatch turns on both IsInMatch and GetPlayState, because both
    // read this one pointer.
    bool IsInMatch() const override { return match != nullptr; }
    GameContext* GetPlayState() override { return match; }
    void GoToCampaign() override { ++campaigns; }
    void StartLevel(uint32_t tutorialIndex) override { levels.push_back(tutorialIndex); }
    WString GetPlayerDisplayName() const override { return name; }
    ProfileManager* GetProfile() override { return profile; }
    // The key itself stands for its text unless the test looks texts up.
    WString GetLocalizedText(const String& key, const TextReplacements& replacements) override
    {
        // With no localize function, the key is only widened, so tests compare against keys such
        // as "Desc_Credits".
        return localize ? localize(key, replacements) : WidenString(key);
    }
    int32_t GetLanguageId() const override { return language; }
    ScoreboardsHost* GetScoreboardsHost() override { return scoreboards; }
    SettingsHost* GetSettingsHost() override { return settingsHost; }
    GameRoomHost* GetGameRoomHost() override { return roomHost; }
    Hud* GetHud() override { return hud; }
    GameRoomSession* GetGameRoomSession() override { return session; }
    OnlineService* GetOnlineService() override { return online; }
    uint64_t GetLobbyToJoin() const override { return lobbyToJoin; }

    int exits = 0;
    int campaigns = 0;
    std::vector<uint32_t> levels;
    int32_t statsResult = 0;
    std::vector<bool> holds;
    GameContext* match = nullptr;
    WString name{u"Ada"};
    ProfileManager* profile = nullptr;
    int32_t language = 1;
    ScoreboardsHost* scoreboards = nullptr;
    SettingsHost* settingsHost = nullptr;
    GameRoomHost* roomHost = nullptr;
    Hud* hud = nullptr;
    GameRoomSession* session = nullptr;
    OnlineService* online = nullptr;
    uint64_t lobbyToJoin = 0;
    std::function<WString(const String&, const TextReplacements&)> localize;
};

// The display, audio groups and running world as the settings page sees
// them, recording what it asks of them.
class FakeSettingsHost final : public SettingsHost
{
public:
    // The map's operator[] inserts 0.0 for a group that was never set; groups 1 to 3 start at full
    // volume.
    float GetGroupVolume(int32_t group) override { return volumes[group]; }
    void SetGroupVolume(int32_t group, float volume) override { volumes[group] = volume; }
    void GetStartupScreenSize(int32_t& width, int32_t& height) override
    {
        width = startup.first;
        height = startup.second;
    }
    bool IsDisplayModeListed(int32_t width, int32_t height) override
    {
        // Only exact width-and-height pairs count as listed, so 1280x720 is found but 1280x721 is
        // not.
        return listed.count({width, height}) > 0;
    }
    bool SupportsAntialiasing() override { return antialiasing; }
    // Always fullscreen, whatever mode was last requested.
    bool IsFullscreen() override { return true; }
    void RequestDisplayMode(int32_t width, int32_t height, bool fullscreen, bool verticalSync) override
    {
        // Builds one log line per request, so 1024x640 with fullscreen and no vsync logs "mode
        // 1024x640 full".
        log.push_back("mode " + std::to_string(width) + "x" + std::to_string(height) +
                      (fullscreen ? " full" : "") + (verticalSync ? " vsync" : ""));
    }
    float GetFrameTime() override { return frameTime; }
    // Always succeeds and hands back the options last applied, or the default options if none were
    // applied.
    bool GetMatchGraphics(GraphicsOptions& options) override
    {
        options = world;
        return true;
    }
    void ApplyMatchGraphics(const GraphicsOptions& options) override
    {
        world = options;
        log.push_back("apply");
    }
    void SetMatchRenderingEnabled(bool enabled) override { log.push_back(enabled ? "draw" : "hide"); }
    void SetPostGameHold(bool hold) override { log.push_back(hold ? "hold" : "release"); }

    std::map<int32_t, float> volumes{{1, 1.0f}, {2, 1.0f}, {3, 1.0f}};
    std::pair<int32_t, int32_t> startup{1280, 720};
    std::set<std::pair<int32_t, int32_t>> listed{{800, 600}, {1024, 640}, {1280, 720}};
    bool antialiasing = true;
    float frameTime = 0.02f;
    GraphicsOptions world;
    std::vector<std::string> log;
};

// A profile whose loading and saving the test switches by hand.
class FakeProfile final : public ProfileManager
{
public:
    void UpdateSavingIndicator() override {}
    // Starting a load leaves the profile busy until the test clears busy by hand, which is how
    // tests end a load.
    void LoadProgress() override
    {
        ++loads;
        busy = true;
    }
    bool SaveProgress() override { return true; }
    bool SaveSettings() override { return true; }
    bool SaveProgressWithCallback(const SharedPtr<SaveWriteCompletion>&) override { return true; }
    bool IsSaving() const override { return saving; }
    // Reports busy while either a load or a save is pending.
    bool IsBusy() const override { return busy || saving; }
    bool IsSavingEnabled() const override { return true; }
    PlayerProgress* GetProgress() override { return &progress; }
    GameSettings& GetSettings() override { return settings; }
    bool IsAchievementUnlocked(int32_t id) const override { return achievements.count(id) > 0; }

    int loads = 0;
    bool busy = false;
    bool saving = false;
    PlayerProgress progress{ProgressTables()};
    GameSettings settings{0, 0};
    std::set<int32_t> achievements;
};

// The play state as the pages over a match drive it.
class RecordingMatch final : public FakeGameContext
{
public:
    void CloseOverlayPage() override { log.push_back("close"); }
    void LeaveMatch() override { log.push_back("leave"); }
    void SetSubState(uint32_t state) override { log.push_back("substate " + std::to_string(state)); }
    std::vector<std::string> log;
};

// The menu manager over a recording movie with the front end's pages, the
// menu sounds as 2D waves 20 + their index and the tutorial's alert as 31.
struct FrontEndBed
{
    FrontEndBed()
    {
        // Registers eleven menu sounds, 0 to 10, as waves 20 to 30, so TakeSounds can map a wave
        // back to a sound by subtracting 20. The alert uses wave 31, above that range.
        for (uint32_t sound = 0; sound <= 10; ++sound)
            audio.Add1D(GetMenuSoundName(sound), {static_cast<int32_t>(20 + sound)});
        audio.Add1D(kAlertSound, {kAlertWave});
        audio.Index();
        // Set before any page runs, because pages reach the profile through the host.
        host.profile = &profile;
        menu.SetPageFactory(WeakPtr<MenuPageFactory>(pages));
        menu.LoadMovie();
        // Keeps the first movie the manager loaded; at() throws if loading created none.
        movie = ui.movies.at(0);
    }

    // Makes the pages (entering the splash) and turns the front end on.
    void Start()
    {
        menu.CreatePages();
        menu.Activate();
    }

    // One frame with the given input.
    void Frame(std::set<uint32_t> pressed = {}, std::set<uint32_t> released = {})
    {
        // The input is cleared after the single update, so a press counts for one frame only and
        // is not seen again.
        input.pressed = std::move(pressed);
        input.released = std::move(released);
        menu.Update(0.0f);
        input.pressed.clear();
        input.released.clear();
    }

    // A button command from the movie, delivered inside the next frame's
    // advance, with the click that made it when it is a release.
    void Button(const char* command, const char* name)
    {
        movie->QueueCommand(command, name);
        // A release comes with a left-mouse release in the same frame, as a real click would.
        // Rollovers and other commands come with no input.
        Frame({}, std::string(command) == "ButtonReleased" ? std::set<uint32_t>{InputAction::MouseLeft}
                                                           : std::set<uint32_t>{});
    }

    // The menu sounds started since the last call, by name.
    std::vector<std::string> TakeSounds()
    {
        // Finishing pending opens and updating makes newly started sounds live. Each live one is
        // then named and finished, and the second update drops it, so the next call reports only
        // newer sounds.
        audio.layer->FinishOpens();
        audio.Update(0.0);
        std::vector<std::string> names;
        for (const auto channel : audio.LiveOf("sound_1d.bank"))
        {
            const int32_t wave = audio.layer->IndexOf(channel);
            // Any wave other than the alert is taken as a menu sound, so wave 25 is reported as
            // GetMenuSoundName(5).
            names.push_back(wave == kAlertWave ? kAlertSound
                                               : GetMenuSoundName(static_cast<uint32_t>(wave - 20)));
            audio.layer->Finish(channel);
        }
        audio.Update(0.0);
        return names;
    }

    // The movie calls since the last call of this, without the pointer
    // moves the clicks make.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        for (size_t at = callMark; at < movie->calls.size(); ++at)
        {
            // rfind with position 0 tests for the "mouse " prefix, dropping the pointer moves that
            // clicks record.
            if (movie->calls[at].rfind("mouse ", 0) != 0)
                calls.push_back(movie->calls[at]);
        }
        // Advancing the mark makes the next call start after the calls returned here.
        callMark = movie->calls.size();
        return calls;
    }

    std::u16string HelpLine() const
    {
        const auto found = movie->variables.find("frmInfoBar.txtInfoText.text");
        // "<unset>" marks a help line the movie never received, which differs from any text a page
        // writes.
        if (found == movie->variables.end())
            return u"<unset>";
        const WString text = found->second.GetWideString();
        // Copies exactly Size() characters, so the result does not depend on a terminator.
        return std::u16string(text.CStr(), text.Size());
    }

    static constexpr const char* kAlertSound = "interface_tutorial_fail_alert";
    static constexpr int32_t kAlertWave = 31;

    // Declaration order is construction order. The menu needs ui and input before it, and pages
    // needs menu and host, so reordering these fields would build from unconstructed members.
    AudioTestBed audio;
    RecordingMovieUiManager ui;
    FakeInputController input;
    // The null third argument means no render device; the render-device bed passes a real one
    // here.
    KitMenuManager menu{ui, input, nullptr};
    FakeFrontEndHost host;
    FakeProfile profile;
    SharedPtr<FrontEndPages> pages{new FrontEndPages(menu, host)};
    RecordingUiMovie* movie = nullptr;
    // Index into movie->calls where the next TakeCalls begins.
    size_t callMark = 0;
};
