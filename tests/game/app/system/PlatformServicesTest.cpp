/*
 * Tests the shell's platform services against a fake store: language id, player name, threads,
 * random seed and path separator. It also covers how window messages are classified and acted on,
 * the pending full-screen toggle, the start resolution choice, and a bounded wait driven by a fake
 * clock. The store pointer, the toggle flag and the message queue are process-wide, so tests
 * install and remove the store, take the flag, and drain the queue before reading it.
 */
#include "game/app/system/PlatformServices.h"
#include "game/app/startup/BoundedWait.h"
#include "game/app/startup/StartupResolution.h"
#include "game/app/system/ShellWindowMessages.h"

#include "Window/WindowMessage.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeStore.h"
#include "platform/os/UserFolders.h"
#include "platform/os/Utf8Text.h"
#include "platform/window/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

namespace
{

// Installs the fake store for each test and removes it afterwards, so later tests start with no
// store.
class WithFakeStore : public testing::Test
{
protected:
    WithFakeStore() { SetStoreForTesting(&m_store); }
    ~WithFakeStore() override { SetStoreForTesting(nullptr); }

    FakeStore m_store;
};

TEST_F(WithFakeStore, LanguageIdComesFromTheStoresLanguageExactly)
{
    struct Case
    {
        const char* language;
        int id;
    };
    // Only exact lower-case names map to 2 to 4. Any difference in case or spacing, or an unknown
    // or empty name, gives 1.
    const Case cases[] = {{"english", 1}, {"french", 2},  {"german", 3}, {"spanish", 4}, {"German", 1},
                          {"FRENCH", 1},  {"italian", 1}, {"", 1},       {"german ", 1}};
    for (const Case& c : cases)
    {
        m_store.language = c.language;
        EXPECT_EQ(GetLanguageId(), c.id) << c.language;
    }
}

TEST(PlatformServices, LanguageIsEnglishWithoutAStore)
{
    // With the store shut down, the language id falls back to English.
    ShutdownStore();
    EXPECT_FALSE(IsStoreStarted());
    EXPECT_EQ(GetLanguageId(), kLanguageEnglish);
}

TEST_F(WithFakeStore, DisplayNameIsThePersonaElseTheSystemUser)
{
    WString name;
    // Non-ASCII letters check the UTF-8 to UTF-16 conversion.
    m_store.personaName = "Zoë Ørsted";
    GetPlayerDisplayName(name);
    EXPECT_EQ(std::u16string(name.CStr()), u"Zoë Ørsted");

    // An empty persona name falls back to the operating system's user name.
    m_store.personaName = "";
    GetPlayerDisplayName(name);
    EXPECT_EQ(std::u16string(name.CStr()), Platform::Utf8ToUtf16(Platform::GetOsUserName().c_str()));
    EXPECT_FALSE(name.IsEmpty());
}

// Atomic because the started threads add to it while the test reads it.
std::atomic<int> g_threadRuns{0};

void CountRun(void* argument)
{
    g_threadRuns.fetch_add(*static_cast<int*>(argument));
}

TEST(PlatformServices, StartedThreadRunsAndHasAnId)
{
    // Static so the argument stays valid however long the threads take to run.
    static int step = 1;
    g_threadRuns = 0;
    const uint64_t first = StartThread(String("AI thread"), &CountRun, &step, 0);
    const uint64_t second = StartThread(String("below normal"), &CountRun, &step, -1);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Waits up to about five seconds for both threads, then checks the count.
    for (int i = 0; i < 5000 && g_threadRuns.load() < 2; ++i)
        usleep(1000);
    EXPECT_EQ(g_threadRuns.load(), 2);
    // A null entry function starts nothing and returns id 0.
    EXPECT_EQ(StartThread(String("none"), nullptr, nullptr, 0), 0u);
}

TEST(PlatformServices, SeedsAndSeparator)
{
    EXPECT_NE(GetRandomSeed(), GetRandomSeed());
    String separator;
    MakePathSeparator(separator);
    EXPECT_EQ(separator, "\\");
}

TEST(ShellWindowMessages, CloseQuitsAltEnterTogglesAndSystemKeysAreSwallowed)
{
    struct Case
    {
        uint32_t message;
        uint32_t wParam;
        ShellMessageAction action;
    };
    const Case cases[] = {
        {0x0010, 0, ShellMessageAction::QuitAndHandle},      // close (Alt+F4)
        {0x0002, 0, ShellMessageAction::QuitAndHandle},      // destroy
        {0x0012, 0, ShellMessageAction::Handle},             // quit
        {0x0104, 0x0D, ShellMessageAction::ToggleAndHandle}, // Alt+Enter
        {0x0104, 0x12, ShellMessageAction::Handle},          // Alt alone
        {0x0104, 0x79, ShellMessageAction::Handle},          // F10
        {0x0104, 0x41, ShellMessageAction::None},            // Alt+A
        {0x0106, 0x61, ShellMessageAction::Handle},          // system character
        {0x0100, 0x0D, ShellMessageAction::None},            // plain Enter
        {0x0105, 0x0D, ShellMessageAction::None},            // system key up
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyShellWindowMessage(c.message, c.wParam), c.action)
            << std::hex << c.message << " " << c.wParam;

    // The toggle request is a flag, not a counter: two requests are taken once, and the next take
    // finds nothing.
    EXPECT_FALSE(TakeFullScreenToggleRequest());
    RequestFullScreenToggle();
    RequestFullScreenToggle();
    EXPECT_TRUE(TakeFullScreenToggleRequest());
    EXPECT_FALSE(TakeFullScreenToggleRequest());
}

TEST(ShellWindowMessages, ActsOnlyOnMessagesNobodyHandled)
{
    Platform::Message drained;
    // Drains the queue so the checks below see only messages posted by these calls.
    while (Platform::PeekMessage(drained))
    {
    }

    WindowMessage close(nullptr, 0x0010, 0, 0);
    // Close marks the message handled and posts the quit message.
    OnWindowMessage(close);
    EXPECT_TRUE(close.IsHandled());
    Platform::Message posted;
    ASSERT_TRUE(Platform::PeekMessage(posted));
    EXPECT_EQ(posted.message, 0x0012u); // the quit message

    WindowMessage altEnter(nullptr, 0x0104, 0x0D, 0);
    OnWindowMessage(altEnter);
    EXPECT_TRUE(altEnter.IsHandled());
    EXPECT_TRUE(TakeFullScreenToggleRequest());

    WindowMessage handledElsewhere(nullptr, 0x0104, 0x0D, 0);
    handledElsewhere.SetHandled();
    // A message already handled elsewhere is ignored, so no toggle is requested.
    OnWindowMessage(handledElsewhere);
    EXPECT_FALSE(TakeFullScreenToggleRequest());

    WindowMessage key(nullptr, 0x0100, 0x41, 0);
    OnWindowMessage(key);
    EXPECT_FALSE(key.IsHandled());
    // An unhandled plain key is left alone and posts nothing.
    EXPECT_FALSE(Platform::PeekMessage(posted));
}

TEST(StartupResolution, UnusableSizesFallBackToTheDesktop)
{
    const DisplaySize desktop{1920, 1080};
    const DisplaySize modes[] = {{1920, 1080}, {1280, 720}, {1024, 768}};
    struct Case
    {
        DisplaySize requested;
        bool windowed;
        bool withModes;
        DisplaySize expected;
    };
    // Full screen needs an exact mode, while a window may be any size up to the desktop. A zero
    // dimension falls back to the desktop. Without a mode list, only the fit on the desktop
    // counts.
    const Case cases[] = {
        {{1280, 720}, false, true, {1280, 720}},    {{1280, 800}, false, true, {1920, 1080}}, // no such mode
        {{3840, 2160}, false, true, {1920, 1080}}, // another monitor's mode
        {{1280, 800}, true, true, {1280, 800}},    // any window that fits
        {{2560, 1440}, true, true, {1920, 1080}},  // a window larger than the desktop
        {{0, 720}, true, true, {1920, 1080}},       {{1280, 0}, false, true, {1920, 1080}},
        {{1600, 900}, false, false, {1600, 900}}, // modes unknown: fits on the desktop
        {{2560, 1440}, false, false, {1920, 1080}},
    };
    for (const Case& c : cases)
    {
        const DisplaySize chosen = ChooseStartResolution(
            c.requested, c.windowed, c.withModes ? modes : nullptr, c.withModes ? 3 : 0, desktop);
        EXPECT_EQ(chosen.width, c.expected.width) << c.requested.width << "x" << c.requested.height;
        EXPECT_EQ(chosen.height, c.expected.height) << c.requested.width << "x" << c.requested.height;
    }
}

// Passed through the void pointer to both callbacks: each step advances the clock by a second, and
// completion is judged from the step count.
struct WaitState
{
    FakeClock* clock;
    int steps = 0;
    int doneAfter = 0;
};

void StepAndAdvance(void* user)
{
    WaitState* state = static_cast<WaitState*>(user);
    ++state->steps;
    state->clock->Advance(1.0);
}

bool DoneYet(void* user)
{
    const WaitState* state = static_cast<const WaitState*>(user);
    // A doneAfter of 0 means the wait never completes.
    return state->doneAfter > 0 && state->steps >= state->doneAfter;
}

TEST(BoundedWait, EndsWhenDoneOrWhenTheBoundHasPassed)
{
    FakeClock clock;
    WaitState finishing{&clock, 0, 3};
    // Done after three one-second steps, well inside the ten-second bound.
    EXPECT_TRUE(WaitWithBound("the settings file", 10.0, &StepAndAdvance, &DoneYet, &finishing));
    EXPECT_EQ(finishing.steps, 3);

    WaitState never{&clock, 0, 0};
    testing::internal::CaptureStderr();
    // The clock already reads 3, yet exactly five steps run, so the bound is counted from the
    // start of each call. On giving up, the wait names what it was waiting for on standard error.
    EXPECT_FALSE(WaitWithBound("the sound banks", 5.0, &StepAndAdvance, &DoneYet, &never));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(never.steps, 5);
    EXPECT_NE(said.find("the sound banks"), std::string::npos);
}

} // namespace
