/*
 * Tests AppWindow on SDL's offscreen video driver. Switching between full screen and windowed mode
 * keeps the client size and origin. Listeners run in the order they were added. A message claimed
 * by an earlier listener still reaches later ones, but already marked handled, and it skips
 * default processing. An unclaimed close destroys the window. Pump delivers posted messages right
 * away, so each check after it sees their effect.
 */
#include "Window/AppWindow.h"

#include "platform/window/MessagePump.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

// Records the messages it sees and claims the ones it is told to.
class RecordingListener final : public WindowListener
{
public:
    // Each message is logged with its handled state before any claim is checked. A later
    // listener's log therefore shows whether an earlier one claimed the message.
    void OnMessage(WindowMessage& message) override
    {
        seen.push_back(message.GetMessage());
        sawHandled.push_back(message.IsHandled());
        if (message.IsHandled())
            return;
        for (uint32_t claimed : claims)
        {
            if (claimed == message.GetMessage())
                message.SetHandled();
        }
    }

    // Message ids this listener marks handled when it sees them unhandled.
    std::vector<uint32_t> claims;
    std::vector<uint32_t> seen;
    // Runs parallel to seen: entry i tells whether message i arrived already handled.
    std::vector<bool> sawHandled;
};

class AppWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Overwrite flag 0 keeps any driver the environment already names.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Platform::NativeWindow::SetOpenGlWindows(false);
    }

    // Dispatches until PeekMessage reports an empty queue.
    static void Pump()
    {
        Platform::Message message;
        while (Platform::PeekMessage(message))
            Platform::DispatchMessage(message);
    }
};

TEST_F(AppWindowTest, ClientAreaKeepsItsSizeAcrossModes)
{
    AppWindow window("Vantorr", 1280, 720, 1);
    ASSERT_NE(window.GetHandle(), nullptr);
    EXPECT_EQ(window.GetHandle()->GetClientSize().x, 1280);
    EXPECT_EQ(window.GetHandle()->GetClientSize().y, 720);
    EXPECT_EQ(window.GetHandle()->GetPosition().x, 0);
    EXPECT_EQ(window.GetHandle()->GetPosition().y, 0);

    // Going to full screen and back must restore the same 1280×720 client area at the origin.
    window.SetMode(1280, 720, true);
    EXPECT_EQ(window.GetHandle()->GetStyle(), Platform::kStyleFullScreen);
    window.SetMode(1280, 720, false);
    EXPECT_EQ(window.GetHandle()->GetStyle(), Platform::kStyleWindowed);
    EXPECT_EQ(window.GetHandle()->GetClientSize().x, 1280);
    EXPECT_EQ(window.GetHandle()->GetClientSize().y, 720);
    EXPECT_EQ(window.GetHandle()->GetPosition().x, 0);
    EXPECT_EQ(window.GetHandle()->GetPosition().y, 0);

    window.SetMode(800, 600, false);
    EXPECT_EQ(window.GetWidth(), 800);
    EXPECT_EQ(window.GetHandle()->GetClientSize().y, 600);
}

TEST_F(AppWindowTest, ListenersSeeMessagesInOrderAndSkipHandledOnes)
{
    AppWindow window("Vantorr", 64, 64, 1);
    auto first = SharedPtr<RecordingListener>(new RecordingListener());
    auto second = SharedPtr<RecordingListener>(new RecordingListener());
    // Only the first listener claims close; the second listener claims nothing.
    first->claims = {Platform::kMsgClose};
    window.AddListener(first);
    window.AddListener(second);

    Platform::PostMessage(window.GetHandle(), Platform::kMsgClose, 0, 0);
    Pump();
    // Claimed by the first listener: no default processing, the window stays.
    EXPECT_TRUE(window.GetHandle()->IsOpen());
    // The second listener still got the close, already marked handled by the first.
    ASSERT_EQ(second->seen.size(), 1u);
    EXPECT_TRUE(second->sawHandled[0]);

    window.RemoveListener(first);
    Platform::PostMessage(window.GetHandle(), Platform::kMsgActivate, 1, 0);
    Pump();
    // After removal the first listener's log stays at one message while the second's grows to two.
    EXPECT_EQ(first->seen.size(), 1u);
    EXPECT_EQ(second->seen.size(), 2u);
    window.RemoveListener(second);
}

TEST_F(AppWindowTest, UnclaimedCloseGetsTheDefaultAndListenersSeeTheDestroy)
{
    auto listener = SharedPtr<RecordingListener>(new RecordingListener());
    {
        AppWindow window("Vantorr", 64, 64, 1);
        window.AddListener(listener);
        Platform::PostMessage(window.GetHandle(), Platform::kMsgClose, 0, 0);
        Pump();
        // With no claim, default processing closes the window. The listener sees the close and
        // then the destroy it causes.
        EXPECT_FALSE(window.GetHandle()->IsOpen());
        const std::vector<uint32_t> expected = {Platform::kMsgClose, Platform::kMsgDestroy};
        EXPECT_EQ(listener->seen, expected);
        window.RemoveListener(listener);
    }
    {
        // Destroying the window: its destroy message still reaches the listeners.
        listener->seen.clear();
        auto* window = new AppWindow("Vantorr", 64, 64, 1);
        window->AddListener(listener);
        // The creation message came before any listener could be added.
        EXPECT_TRUE(listener->seen.empty());
        // Deleting the window sends the destroy to listeners that are still registered.
        delete window;
        const std::vector<uint32_t> expected = {Platform::kMsgDestroy};
        EXPECT_EQ(listener->seen, expected);
    }
}

TEST_F(AppWindowTest, FunctionListenersAndDispatch)
{
    // Static, so the lambda can use it without a capture.
    static int calls;
    calls = 0;
    AppWindow window("Vantorr", 64, 64, 1);
    SharedPtr<WindowListener> listener = FunctionWindowListener::Make(
        [](WindowMessage& message)
        {
            ++calls;
            EXPECT_EQ(message.GetWParam(), 7u);
            EXPECT_EQ(message.GetLParam(), 9u);
        });
    window.AddListener(listener);
    WindowMessage message(&window, Platform::kMsgKeyDown, 7, 9);
    // Dispatch runs the listeners at once, with no pump, so calls is 1 right after it.
    window.Dispatch(message);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(message.GetWindow(), &window);
    window.RemoveListener(listener);
}

} // namespace
