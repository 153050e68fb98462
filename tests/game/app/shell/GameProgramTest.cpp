// Starts the real game under SDL's headless video driver and closes it the
// way the system closes a program: SIGTERM, which the window layer turns into
// a close message for the game's window. Under a virtual X display (Xvfb) the
// game also runs on the X11 driver, full screen as a new user starts it, and
// is closed by its window manager's request or has its window destroyed.

#include "fakes/ScopedTempFolder.h"
#include "game/app/shell/GameProcess.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

TEST(GameProgram, RunsIntoTheFrontEndAndShutsDownCleanlyWhenClosed)
{
    ScopedTempFolder home;
    GameProcess game(home.Path());
    ASSERT_TRUE(game.Started());
    // Loading and the 8 s logo, then the generated intro (6 s) plays to its
    // end before the front end comes.
    ASSERT_TRUE(game.WaitFor("Vantorr: intro", kStartUpLimit)) << game.Output();
    const auto introStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.WaitFor("Vantorr: front end", std::chrono::seconds(60))) << game.Output();
    EXPECT_GE(std::chrono::steady_clock::now() - introStart, std::chrono::milliseconds(5500))
        << game.Output();
    EXPECT_EQ(game.Output().find("video: cannot play"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Terminate(std::chrono::seconds(60)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("closed during start-up"), std::string::npos) << game.Output();
    // The UI kit speaks only of trouble: no renderer, a movie it cannot load.
    EXPECT_EQ(game.Output().find("UI kit:"), std::string::npos) << game.Output();
    // Nothing is shown on the headless driver, and the game says so.
    EXPECT_NE(game.Output().find("\"offscreen\" video driver"), std::string::npos) << game.Output();
}

TEST(GameProgram, ClosingDuringStartUpEndsAtOnce)
{
    ScopedTempFolder home;
    GameProcess game(home.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Vantorr: content loaded", kStartUpLimit)) << game.Output();
    EXPECT_EQ(game.Terminate(std::chrono::seconds(60)), 0) << game.Output();
    EXPECT_NE(game.Output().find("Vantorr: closed during start-up"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
}

// A virtual X server for one test, and a client connection to it.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        int numberPipe[2];
        if (pipe(numberPipe) != 0)
            return;
        m_server = fork();
        if (m_server == 0)
        {
            close(numberPipe[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(numberPipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numberPipe[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        pollfd entry{numberPipe[0], POLLIN, 0};
        char c = 0;
        while (poll(&entry, 1, 10000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(numberPipe[0]);
        if (number.empty())
            return;
        m_name = ":" + number;
        m_display = XOpenDisplay(m_name.c_str());
    }

    ~VirtualDisplay()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
        if (m_server > 0)
        {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }

    bool Running() const { return m_display != nullptr; }
    const std::string& Name() const { return m_name; }

    // The top-level window of the process, waiting up to a few seconds for it.
    Window FindWindowOf(pid_t pid)
    {
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            if (const Window found = Search(DefaultRootWindow(m_display), pid))
                return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return 0;
    }

    // What a window manager sends when the user closes the window.
    void RequestClose(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XSync(m_display, False);
    }

    // Destroys the window behind its owner's back, as `xdotool windowclose` does.
    void Destroy(Window window)
    {
        XDestroyWindow(m_display, window);
        XSync(m_display, False);
    }

private:
    Window Search(Window parent, pid_t pid)
    {
        Window root = 0;
        Window parentOfParent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, parent, &root, &parentOfParent, &children, &count) == 0)
            return 0;
        Window found = 0;
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) == Success &&
                data != nullptr)
            {
                if (items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
                    found = children[i];
                XFree(data);
            }
            if (found == 0)
                found = Search(children[i], pid);
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }

    pid_t m_server = -1;
    std::string m_name;
    Display* m_display = nullptr;
};

class GameProgramOnX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_display.Running())
            GTEST_SKIP() << "no Xvfb to start (scripts/install-deps installs it)";
    }

    ScopedTempFolder m_home;
    VirtualDisplay m_display;
};

// A normal quit through the window's close button ends the program with
// status 0, sanitizers included (third-party leaks are suppressed).
TEST_F(GameProgramOnX, ClosingTheWindowQuitsWithStatusZero)
{
    GameProcess game(m_home.Path(), m_display.Name(),
                     {"Fullscreen=0", "ScreenWidth=320", "ScreenHeight=240"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Vantorr: front end", kStartUpLimit)) << game.Output();
    const Window window = m_display.FindWindowOf(game.Pid());
    ASSERT_NE(window, 0u) << game.Output();
    m_display.RequestClose(window);
    // Longer than the other exits: the sanitizer build checks for leaks first.
    EXPECT_EQ(game.WaitForExit(std::chrono::seconds(30)), 0) << game.Output();
    EXPECT_TRUE(game.Exited()) << game.Output();
}

// Started without options the game runs full screen on the desktop's own
// mode; whatever ends it (its window destroyed from outside, SIGTERM), it
// ends within seconds instead of hanging in the X error path.
TEST_F(GameProgramOnX, FullScreenEndsWhenItsWindowIsDestroyed)
{
    GameProcess game(m_home.Path(), m_display.Name(), {}, ExitCheck::TimedExitWithoutLeaks);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitFor("Vantorr: front end", kStartUpLimit)) << game.Output();
    const Window window = m_display.FindWindowOf(game.Pid());
    ASSERT_NE(window, 0u) << game.Output();
    m_display.Destroy(window);
    game.WaitForExit(std::chrono::seconds(10));
    EXPECT_TRUE(game.Exited()) << game.Output();
}

// SIGTERM from the system and SIGINT from Ctrl+C quit the normal way.
TEST_F(GameProgramOnX, FullScreenQuitsOnSigtermAndCtrlC)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        ScopedTempFolder home;
        GameProcess game(home.Path(), m_display.Name(), {}, ExitCheck::TimedExitWithoutLeaks);
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.WaitFor("Vantorr: front end", kStartUpLimit)) << game.Output();
        EXPECT_EQ(game.Terminate(std::chrono::seconds(10), signal), 0) << signal << "\n" << game.Output();
        EXPECT_NE(game.Output().find("Vantorr: shut down"), std::string::npos) << game.Output();
    }
}

} // namespace
