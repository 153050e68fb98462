/*
 * Tests how display settings are read at startup and how the start size is chosen.
 * ScriptedSettingsStorage answers the loader's listener after a set number of polls, and each poll
 * advances the shared FakeClock by a second. That lets a store that never answers use up time, so
 * the loader can give up instead of hanging. ResolveStartSize is checked on its own, with a mode
 * list and the desktop size.
 */
#include "game/app/startup/StartupSettings.h"
#include "game/progress/SettingsFileStorage.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

namespace
{

// A settings file that answers after a number of polls (never when negative);
// each poll lets a second of the clock pass.
class ScriptedSettingsStorage final : public SettingsFileStorage
{
public:
    ScriptedSettingsStorage(FakeClock& clock, int pollsBeforeAnswer)
        : m_clock(clock), m_polls(pollsBeforeAnswer)
    {
    }

    void StartRead(const WeakPtr<SettingsReadListener>& listener) override { m_listener = listener; }
    void Poll() override
    {
        m_clock.Advance(1.0);
        // A negative count never answers. Otherwise the post-decrement counts polls down: with 2,
        // polls one and two return and the third answers, leaving m_polls at -1. That makes later
        // polls return at once, so the listener hears exactly one answer.
        if (m_polls < 0 || m_polls-- > 0)
            return;
        // The listener is held only weakly, so an answer is dropped if the listener has gone away.
        const SharedPtr<SettingsReadListener> listener = m_listener.Lock();
        if (!listener)
            return;
        if (missing)
            listener->OnSettingsMissing();
        else
            listener->OnSettingsLoaded(stored);
    }

    // Set by a test before loading to choose between OnSettingsMissing and OnSettingsLoaded with
    // these values.
    bool missing = false;
    StoredDisplaySettings stored;

private:
    FakeClock& m_clock;
    int m_polls;
    WeakPtr<SettingsReadListener> m_listener;
};

constexpr DisplaySize kDesktop{1920, 1080};

TEST(StartupSettings, TheFileGivesSizeAndVerticalSyncAndNoFileTheDesktopWithout)
{
    FakeClock clock;
    // Answers on the third poll.
    ScriptedSettingsStorage file(clock, 2);
    file.stored = StoredDisplaySettings{1280, 720, 1};
    const StartupSettings loaded = LoadStartupSettings(file, kDesktop);
    EXPECT_TRUE(loaded.fromFile);
    EXPECT_EQ(loaded.size.width, 1280u);
    EXPECT_EQ(loaded.size.height, 720u);
    EXPECT_EQ(loaded.verticalSync, 1u);

    ScriptedSettingsStorage none(clock, 0);
    none.missing = true;
    const StartupSettings defaults = LoadStartupSettings(none, kDesktop);
    EXPECT_FALSE(defaults.fromFile);
    EXPECT_EQ(defaults.size.width, kDesktop.width);
    // With no file, the size comes from the desktop and vertical sync is off.
    EXPECT_EQ(defaults.verticalSync, 0u);
}

TEST(StartupSettings, AFileThatNeverAnswersIsGivenUpOnAndTreatedAsMissing)
{
    FakeClock clock;
    // Never answers, so only the time that passes as the clock advances on each poll can end the
    // load.
    ScriptedSettingsStorage file(clock, -1);
    const StartupSettings settings = LoadStartupSettings(file, kDesktop);
    EXPECT_FALSE(settings.fromFile);
    EXPECT_EQ(settings.size.width, kDesktop.width);
    EXPECT_EQ(settings.size.height, kDesktop.height);
}

TEST(StartupSettings, OnlyTheFilesSizeIsCheckedAgainstTheDisplay)
{
    Vector<DisplaySize> modes;
    modes.PushBack(DisplaySize{1920, 1080});
    modes.PushBack(DisplaySize{1280, 720});
    StartupSettings fromFile;
    fromFile.fromFile = true;
    fromFile.size = DisplaySize{1366, 768}; // written on another monitor

    // 1366x768 is not in the mode list, so the desktop's 1920x1080 is used instead.
    const DisplaySize fullScreen = ResolveStartSize(fromFile, false, {}, false, modes, kDesktop);
    EXPECT_EQ(fullScreen.width, 1920u);
    EXPECT_EQ(fullScreen.height, 1080u);

    fromFile.size = DisplaySize{1280, 720};
    // 1280x720 is one of the modes, so the file's size is kept.
    EXPECT_EQ(ResolveStartSize(fromFile, false, {}, false, modes, kDesktop).width, 1280u);

    // The command line's size is passed on as given, even 0 from an unreadable value.
    const DisplaySize asked = ResolveStartSize(fromFile, true, DisplaySize{0, 600}, false, modes, kDesktop);
    EXPECT_EQ(asked.width, 0u);
    EXPECT_EQ(asked.height, 600u);
}

} // namespace
