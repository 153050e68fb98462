// The audio debug page over the modes' fixture match, its sounds made from a
// hand-built audio configuration on the recording sound layer, the cursor
// moved by the game's real cursor events.

#include "game/devtools/DebugPagesMode.h"

#include <gtest/gtest.h>

#include <string>

#include "Core/Timer.h"
#include "fakes/RecordingMatchMessageSender.h"
#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/services/ActionServices.h"
#include "game/audio/AudioTestBed.h"
#include "game/audio/SoundFader.h"
#include "game/devtools/DebugPagesView.h"
#include "game/devtools/PageImage.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/modes/ModesFixture.h"
#include "platform/os/HighResolutionClock.h"

namespace
{
// Time returned by ManualClock. Run adds 0.1 per frame, so time moves only with frames.
double g_clock = 1000.0;
// Installed as the platform clock source in SetUp and removed in TearDown.
double ManualClock()
{
    return g_clock;
}

// Gives the page a camera position and a highest tile height that the test sets. It has no locator
// parent.
class FakePagesView final : public DebugPagesView
{
public:
    Vector3 GetCameraPosition() const override { return camera; }
    float GetHighestTileY() const override { return highest; }
    TransformNode* GetLocatorParent() override { return nullptr; }

    Vector3 camera;
    float highest = 10.0f;
};

// Makes the audio page at the developer menu's index.
class PagesFactory final : public InterfaceStateFactory
{
public:
    PagesFactory(InterfaceStateFactory& modes, const ModeServices& services, DebugPagesView& view)
        : m_modes(modes), m_services(services), m_view(view)
    {
    }
    // Index 6 builds the audio page over the copied services and the shared view. Every other
    // index goes to the ordinary mode factory.
    SharedPtr<InterfaceState> CreateState(uint32_t index, GameContext& context,
                                          GameInterfaceModeTable& table) override
    {
        if (index != kPagesMode)
            return m_modes.CreateState(index, context, table);
        return SharedPtr<InterfaceState>(new DebugPagesMode(context, table, m_services, m_view));
    }
    // The index Open forces and Mode reads back.
    static constexpr uint32_t kPagesMode = 6;

private:
    InterfaceStateFactory& m_modes;
    // Held by value, so the page gets a copy of the services rather than a reference to the
    // fixture's.
    ModeServices m_services;
    DebugPagesView& m_view;
};

class DebugPagesModeTest : public ModesFixture
{
protected:
    void SetUp() override
    {
        // The clock source goes in before the fixture is set up, so everything it creates already
        // reads the manual time.
        Platform::SetClockSource(ManualClock);
        ModesFixture::SetUp();
        context.gameClock = &clock;
        clock.SetRunning(true);
        sequencers = MakeOwned<GameActionSequencerSet>(context, 2, sender, game);
        context.sequencerSet = sequencers.Get();
    }
    // Releases the table and the sequencers before the fixture they use, then puts the platform
    // clock back last.
    void TearDown() override
    {
        table.Reset();
        sequencers.Reset();
        ModesFixture::TearDown();
        Platform::SetClockSource(nullptr);
    }
    void Open()
    {
        ModeStateFactory modes(services);
        PagesFactory factory(modes, services, pagesView);
        table = MakeOwned<GameInterfaceModeTable>(context, factory);
        context.table = table.Get();
        // Forcing the mode and running one frame builds the page before the test reads it.
        table->ForceMode(PagesFactory::kPagesMode);
        Run(1);
    }
    // Frames of the play state, a tenth of a second each.
    void Run(int frames = 1)
    {
        // Each frame advances the manual time, the game timer, the modes, the actions and the
        // audio bed by 0.1 seconds. Pressed actions are then cleared, so each press lasts one
        // frame.
        for (int i = 0; i < frames; ++i)
        {
            g_clock += 0.1;
            clock.Update();
            table->Update();
            sequencers->UpdateAll();
            bed.Update(0.1);
            input.pressed.clear();
        }
    }
    DebugPagesMode& Mode()
    {
        // Assumes the state at index 6 is the DebugPagesMode built by PagesFactory.
        return static_cast<DebugPagesMode&>(*table->GetState(PagesFactory::kPagesMode));
    }
    DebugMenuList& Page() { return *Mode().GetList(); }
    int32_t Selected() { return Page().GetSelected()->GetId(); }
    std::string Label(int32_t id) { return Page().GetRow(static_cast<uint32_t>(id))->GetLabel().CStr(); }
    void MoveTo(int32_t id)
    {
        // Presses Down with two frames each, at most twice the row count, and stops as soon as the
        // row is reached. The assertion fails if the cursor never lands there.
        for (int i = 0; i < 2 * DebugPagesMode::kRowCount && Selected() != id; ++i)
        {
            Press(InputAction::Down);
            Run(2);
        }
        ASSERT_EQ(Selected(), id);
    }
    void Tap(uint32_t action)
    {
        Press(action);
        Run(1);
    }

    AudioTestBed bed;
    FakePagesView pagesView;
    PausableTimer clock{CreateTimer(true)};
    ActionServices actionServices;
    GameActionFactory game{actionServices};
    RecordingMatchMessageSender sender;
    OwnerPtr<GameActionSequencerSet> sequencers;
};

TEST_F(DebugPagesModeTest, SoundsArePlayedFadedAndMovedWithTheirDistancesShown)
{
    // Two 1D and two 3D sounds, so each selector has a choice to wrap between.
    bed.Add1D("menu_back", {1});
    bed.Add1D("unit_walk", {2});
    bed.Add3D("shell_fire", {3});
    bed.Add3D("tile_crack", {4});
    bed.Index();
    pagesView.camera = Vector3(0.0f, 30.0f, 40.0f);
    Open();
    ASSERT_TRUE(match->IsDebugPageOpen());
    EXPECT_EQ(Page().GetTitle(), String("Audio"));
    EXPECT_EQ(Label(DebugPagesMode::kSound1D), "<-- menu_back-->");
    EXPECT_EQ(Label(DebugPagesMode::kSound3D), "<-- shell_fire-->");
    // Both 3D sounds start 20 above the highest tile: the camera is 40 away.
    EXPECT_EQ(Label(DebugPagesMode::kCameraDistance), "Real CamDist: 40.000000");
    EXPECT_EQ(Label(DebugPagesMode::kMasterVolume), "Master volume: 100");

    // Play, then fade out the selected 1D sound; the name is starred while it plays.
    MoveTo(DebugPagesMode::kSound1D);
    Tap(InputAction::Confirm);
    // Confirm starts exactly one channel from the 1D bank.
    ASSERT_EQ(bed.LiveOf("sound_1d.bank").size(), 1u);
    EXPECT_EQ(Label(DebugPagesMode::kSound1D), "<-- *menu_back*-->");
    Tap(InputAction::Confirm);
    EXPECT_EQ(SoundFader::Get().GetFadeOutCount(), 1u);
    // The choice wraps round both ways.
    Tap(InputAction::Left);
    EXPECT_EQ(Label(DebugPagesMode::kSound1D), "<-- unit_walk-->");
    Tap(InputAction::Right);
    Tap(InputAction::Right);
    EXPECT_EQ(Label(DebugPagesMode::kSound1D), "<-- unit_walk-->");

    // The selected 3D sound plays where it is and follows the debug axes.
    MoveTo(DebugPagesMode::kSound3D);
    Tap(InputAction::Confirm);
    const std::vector<Platform::ChannelHandle> live = bed.LiveOf("sound_3d.bank");
    ASSERT_EQ(live.size(), 1u);
    // The channel starts at the page's stored height of 30.
    EXPECT_FLOAT_EQ(bed.layer->channels.at(live[0]).position.y, 30.0f);
    input.axes[InputAction::DebugMoveX] = 1.0f;
    input.axes[InputAction::DebugMoveZ] = -0.5f;
    Run(2);
    input.axes.clear();
    const Vector3 moved = Mode().GetSelectedSoundPosition();
    // Two frames of 0.1 seconds with the X axis at 1 move the sound by 2 * 0.1 * kSoundSpeed in x.
    // The Z axis at -0.5 moves it half that amount the other way.
    EXPECT_NEAR(moved.x, 2 * 0.1f * DebugPagesMode::kSoundSpeed, 1e-3f);
    EXPECT_NEAR(moved.z, -0.5f * 2 * 0.1f * DebugPagesMode::kSoundSpeed, 1e-3f);
    EXPECT_FLOAT_EQ(bed.layer->channels.at(live[0]).position.x, moved.x) << "the play follows";
    // The listener's distance comes from where the audio placed it.
    AudioUpdateListener(Vector3(moved.x, 30.0f, moved.z + 5.0f), Vector3(0.0f, 0.0f, 1.0f),
                        Vector3(0.0f, 1.0f, 0.0f));
    // One more frame refreshes the label. The listener was placed 5 from the sound along z, so the
    // label shows 5.
    Run(1);
    EXPECT_EQ(Label(DebugPagesMode::kListenerDistance), "Fake CamDist: 5.000000");
    // The other 3D sound kept its place.
    Tap(InputAction::Right);
    // Right selects tile_crack, which was never moved and is still at x 0.
    EXPECT_FLOAT_EQ(Mode().GetSelectedSoundPosition().x, 0.0f);
}

TEST_F(DebugPagesModeTest, VolumeRowsStepTheirGroupsWithinZeroToOne)
{
    // Indexing with no sounds added leaves both selectors empty.
    bed.Index();
    Open();
    // Without sounds the selectors offer nothing and the cursor passes them.
    EXPECT_EQ(Label(DebugPagesMode::kSound1D), "--- None available ---");
    EXPECT_EQ(Label(DebugPagesMode::kSound3D), "--- None available ---");
    struct Case
    {
        int32_t row;
        int32_t group;
        const char* lowered;
    };
    // Each case gives a volume row, the audio group it drives and its label after one step down.
    for (const Case& c : {Case{DebugPagesMode::kMasterVolume, 0, "Master volume: 95"},
                          Case{DebugPagesMode::kSoundVolume, 1, "Sound volume: 95"},
                          Case{DebugPagesMode::kMusicVolume, 2, "Music volume: 95"}})
    {
        MoveTo(c.row);
        Tap(InputAction::Left);
        // One Left lowers the group from 1 to 0.95, shown as 95.
        EXPECT_NEAR(AudioGetGroupVolume(c.group), 0.95f, 1e-5f);
        EXPECT_EQ(Label(c.row), c.lowered);
        Tap(InputAction::Right);
        Tap(InputAction::Right);
        // Two Rights from 0.95 would pass 1, so the volume stops at 1.
        EXPECT_FLOAT_EQ(AudioGetGroupVolume(c.group), 1.0f) << "not above 1";
    }

    // Leaving closes the page.
    Tap(InputAction::Back);
    // A second frame runs after Back before the page is checked as closed.
    Run(1);
    EXPECT_FALSE(match->IsDebugPageOpen());
}

TEST_F(DebugPagesModeTest, ThePageIsDrawnWithEveryRow)
{
    bed.Add1D("menu_back", {1});
    bed.Add3D("shell_fire", {3});
    bed.Index();
    PageImage::Screen screen;
    ASSERT_TRUE(screen.IsReady()) << "no OpenGL device";
    Open();
    // The cursor is moved onto the 3D row before drawing.
    MoveTo(DebugPagesMode::kSound3D);
    const std::vector<float> rgba = screen.Draw(Page(), "audio_page.png");
    ASSERT_FALSE(rgba.empty());
    // The title and 14 rows, empty rows too, each on its own line.
    const uint32_t step = static_cast<uint32_t>(0.03f * PageImage::kHeight);
    for (uint32_t line : {0u, 2u, 5u, 14u})
        EXPECT_TRUE(PageImage::BandLit(rgba, line * step + 2, line * step + step - 2)) << "line " << line;
    EXPECT_FALSE(PageImage::BandLit(rgba, 16 * step, PageImage::kHeight));
}
} // namespace
