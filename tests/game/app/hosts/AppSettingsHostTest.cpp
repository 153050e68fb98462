#include "game/app/hosts/AppSettingsHost.h"

#include "game/app/AppFacade.h"
#include "game/app/system/DisplayModeRequest.h"
#include "game/app/system/PlatformServices.h"
#include "game/match/play/WorldView.h"

#include "Core/FatalError.h"
#include "Input/InputManager.h"
#include "fakes/FakeAppSubsystems.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeGameContext.h"
#include "fakes/FakePadSource.h"
#include "fakes/FakeStore.h"
#include "fakes/RecordingWorldView.h"

#include <gtest/gtest.h>

namespace
{

// A world view that keeps the options it is given.
class OptionsWorldView final : public RecordingWorldView
{
public:
    int32_t GetAntialiasing() const override { return antialiasing; }
    void SetAntialiasing(int32_t value) override { antialiasing = value; }
    int32_t GetShadowLevel() const override { return shadows; }
    void SetShadowLevel(int32_t value) override { shadows = value; }
    int32_t GetParticleLevel() const override { return particles; }
    void SetParticleLevel(int32_t value) override { particles = value; }
    int32_t GetLightingLevel() const override { return lighting; }
    void SetLightingLevel(int32_t value) override { lighting = value; }
    int32_t GetPostEffects() const override { return postEffects; }
    void SetPostEffects(int32_t value) override { postEffects = value; }
    void SetRenderingEnabled(bool enabled) override { drawn = enabled; }

    int32_t antialiasing = 0;
    int32_t shadows = 0;
    int32_t particles = 0;
    int32_t lighting = 0;
    int32_t postEffects = 0;
    bool drawn = true;
};

class ViewMatch final : public FakeGameContext
{
public:
    explicit ViewMatch(WorldView& view) : m_view(view) {}
    WorldView* GetWorldView() override { return &m_view; }

private:
    WorldView& m_view;
};

int IgnoreFatalError(int32_t, const char*)
{
    return 0;
}

// The application without a render device over fake subsystems.
class AppSettingsHostTest : public testing::Test
{
protected:
    AppSettingsHostTest()
    {
        m_previousHandler = SetFatalErrorHandler(&IgnoreFatalError);
        SetStoreForTesting(&m_store);
        InputManager::Create(nullptr, &m_pads);
        m_app = OwnerPtr<AppFacade>(new AppFacade(nullptr, nullptr, String("VIRErer.Test"), &m_ui,
                                                  WindowSize{800, 600}, m_subsystems));
    }
    ~AppSettingsHostTest() override
    {
        m_app.Reset();
        InputManager::Destroy();
        SetStoreForTesting(nullptr);
        SetFatalErrorHandler(m_previousHandler);
    }

    FatalErrorHandler m_previousHandler = nullptr;
    FakeClock m_clock;
    FakeStore m_store;
    FakePadSource m_pads;
    FakeUiManager m_ui;
    FakeAppSubsystems m_subsystems;
    OwnerPtr<AppFacade> m_app;
    DisplayModeRequest m_request;
};

// A chosen mode reaches the shell's request; no size (an empty mode list)
// keeps the display, and without a shell nothing is asked.
TEST_F(AppSettingsHostTest, DisplayModesReachTheShellOnlyWithASize)
{
    AppSettingsHost host(*m_app, &m_request);
    host.RequestDisplayMode(0, 0, true, true);
    EXPECT_FALSE(m_request.requested);
    host.RequestDisplayMode(1024, 768, false, true);
    ASSERT_TRUE(m_request.requested);
    EXPECT_EQ(m_request.width, 1024u);
    EXPECT_EQ(m_request.height, 768u);
    EXPECT_FALSE(m_request.fullScreen);
    EXPECT_TRUE(m_request.verticalSync);

    AppSettingsHost withoutShell(*m_app, nullptr);
    withoutShell.RequestDisplayMode(1024, 768, true, false);
    int32_t width = 0;
    int32_t height = 0;
    withoutShell.GetStartupScreenSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    // No device: no listed mode, no anti-aliasing, a window.
    EXPECT_FALSE(withoutShell.IsDisplayModeListed(800, 600));
    EXPECT_FALSE(withoutShell.SupportsAntialiasing());
    EXPECT_FALSE(withoutShell.IsFullscreen());
}

// Graphics options go to the running match's world view and come back from
// it; with no match there is nothing to read or write, and holding the end
// of a match that is not there does nothing.
TEST_F(AppSettingsHostTest, GraphicsOptionsReachTheMatchsWorldView)
{
    AppSettingsHost host(*m_app, &m_request);
    GraphicsOptions options;
    EXPECT_FALSE(host.GetMatchGraphics(options));
    host.ApplyMatchGraphics(options);
    host.SetMatchRenderingEnabled(false);
    host.SetPostGameHold(true);

    OptionsWorldView view;
    m_app->InstallMatch(OwnerPtr<GameContext>(new ViewMatch(view)));
    ASSERT_NE(m_app->GetPlayState(), nullptr);
    options.antialiasing = 1;
    options.shadows = 2;
    options.particles = 1;
    options.lighting = 1;
    options.postEffects = 1;
    host.ApplyMatchGraphics(options);
    EXPECT_EQ(view.antialiasing, 1);
    EXPECT_EQ(view.shadows, 2);
    EXPECT_EQ(view.particles, 1);
    EXPECT_EQ(view.lighting, 1);
    EXPECT_EQ(view.postEffects, 1);

    view.shadows = 0;
    GraphicsOptions read;
    ASSERT_TRUE(host.GetMatchGraphics(read));
    EXPECT_EQ(read.antialiasing, 1);
    EXPECT_EQ(read.shadows, 0);
    EXPECT_EQ(read.lighting, 1);
    EXPECT_EQ(read.postEffects, 1);

    host.SetMatchRenderingEnabled(false);
    EXPECT_FALSE(view.drawn);
    host.SetMatchRenderingEnabled(true);
    EXPECT_TRUE(view.drawn);
    // The fake match has no match model: the hold has nowhere to go.
    host.SetPostGameHold(true);
}

} // namespace
