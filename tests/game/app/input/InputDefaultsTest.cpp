/*
 * Tests the default input set-up. It checks the key and chord bindings installed into a real
 * DeviceMapping over a fake keyboard and mouse, and the order of the default binding table. It
 * also checks the cursor chosen for a tile height and its resource id, the pointer position
 * derived from two axes with the strict inside-window test, and the generated cursor images. A
 * stopped clock source keeps every input tick at the same time.
 */
#include "game/app/input/CursorChoice.h"
#include "game/app/input/CursorImages.h"
#include "game/app/input/DefaultKeyBindings.h"

#include "Input/ActionState.h"
#include "Input/DeviceMapping.h"
#include "Input/InputManager.h"
#include "fakes/FakeInputDevice.h"
#include "fakes/FakePadSource.h"
#include "platform/os/HighResolutionClock.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{

// These short builders make the keyboard and mouse controls used in the case tables.
InputControl Key(uint32_t id)
{
    return {DeviceKind::Keyboard, id};
}

InputControl Mouse(uint32_t id)
{
    return {DeviceKind::Mouse, id};
}

// This is the time that the installed clock source returns. Nothing here changes it, so every tick
// sees the same instant.
double g_now = 0.0;
double StoppedClock()
{
    return g_now;
}

// The default bindings in a real mapping over a fake keyboard and mouse.
class DefaultKeyBindingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The clock source is set before the manager is created, and TearDown resets it only after
        // the manager is gone.
        Platform::SetClockSource(&StoppedClock);
        InputManager* manager = InputManager::Create(nullptr, &m_pads);
        m_keyboard = new FakeInputDevice(DeviceKind::Keyboard, 106, 0);
        m_mouse = new FakeInputDevice(DeviceKind::Mouse, 3, 3);
        manager->AddDevice(m_keyboard);
        manager->AddDevice(m_mouse);
        m_mapping = DeviceMapping::Create();
        InstallDefaultKeyBindings(*m_mapping);
        m_mapping->AddDevice(m_keyboard);
        m_mapping->AddDevice(m_mouse);
    }

    void TearDown() override
    {
        // The mapping is released before the manager it was built over is destroyed.
        m_mapping.Release();
        InputManager::Destroy();
        Platform::SetClockSource(nullptr);
    }

    // Holds the controls for one frame and returns the actions that are down.
    std::vector<uint32_t> Hold(const std::vector<InputControl>& controls)
    {
        // A mouse control goes to the fake mouse, and every other kind goes to the keyboard.
        for (const InputControl& control : controls)
            (control.kind == DeviceKind::Mouse ? m_mouse : m_keyboard)->Press(control.control);
        // One tick takes in the presses, and the action states read after it show what the held
        // controls trigger.
        InputManager::Tick();
        std::vector<uint32_t> down;
        // Only codes 0 to 127 are scanned, and they are collected in ascending order, so each
        // expected list is sorted.
        for (uint32_t action = 0; action < 128; ++action)
        {
            ActionState* state = m_mapping->GetActionState(action);
            if (state != nullptr && state->IsDown())
                down.push_back(action);
        }
        for (const InputControl& control : controls)
            (control.kind == DeviceKind::Mouse ? m_mouse : m_keyboard)->Release(control.control);
        // Releasing and ticking again leaves every action up, so the next case starts clean.
        InputManager::Tick();
        return down;
    }

    FakePadSource m_pads;
    FakeInputDevice* m_keyboard = nullptr;
    FakeInputDevice* m_mouse = nullptr;
    SharedPtr<DeviceMapping> m_mapping;
};

TEST_F(DefaultKeyBindingsTest, KeysAndChordsTriggerTheirActions)
{
    using Actions = std::vector<uint32_t>;
    struct Case
    {
        const char* what;
        std::vector<InputControl> held;
        Actions actions;
    };
    const InputControl leftShift = Key(87), rightShift = Key(88), leftControl = Key(89),
                       rightControl = Key(90);
    // E and R trigger nothing alone; a modifier makes them chords. Left Shift and left Control
    // also raise their own actions, 73 and 72, but the right-hand ones do not. So left Shift + E
    // gives 16 and 73, while right Shift + E gives only 16. F10 has no default action.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"Escape", {Key(5)}, {1, 30, 33}},
        {"Space", {Key(6)}, {15, 33}},
        {"Enter", {Key(2)}, {46}},
        {"Left arrow", {Key(11)}, {2, 40}},
        {"Up arrow", {Key(12)}, {4, 42}},
        {"W", {Key(50)}, {42}},
        {"C", {Key(30)}, {6, 68}},
        {"F11", {Key(83)}, {17, 69}},
        {"plus", {Key(101)}, {12}},
        {"numpad plus", {Key(68)}, {12, 70}},
        {"minus", {Key(103)}, {11}},
        {"numpad minus", {Key(70)}, {11, 71}},
        {"Page Up", {Key(7)}, {12}},
        {"Page Down", {Key(8)}, {11}},
        {"digit 0", {Key(18)}, {47}},
        {"digit 9", {Key(27)}, {56}},
        {"numpad 0", {Key(57)}, {47}},
        {"numpad 9", {Key(66)}, {56}},
        {"F1", {Key(73)}, {59}},
        {"F9", {Key(81)}, {67}},
        {"F10", {Key(82)}, {}},
        {"Home", {Key(10)}, {57}},
        {"End", {Key(9)}, {58}},
        {"E alone", {Key(32)}, {}},
        {"left Shift + E", {leftShift, Key(32)}, {16, 73}},
        {"right Shift + E", {rightShift, Key(32)}, {16}},
        {"R alone", {Key(45)}, {}},
        {"left Control + R", {leftControl, Key(45)}, {72, 74}},
        {"right Control + R", {rightControl, Key(45)}, {74}},
        {"left Control + left Shift", {leftControl, leftShift}, {72, 73}},
        {"left mouse button", {Mouse(0)}, {37}},
        {"middle mouse button", {Mouse(1)}, {38}},
        {"right mouse button", {Mouse(2)}, {39}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hold(c.held), c.actions) << c.what;
}

TEST(DefaultKeyBindings, InstallationOrderPutsEachActionsOwnKeyFirst)
{
    // map::emplace does nothing when the key is already present, so each action keeps only the
    // first binding listed for it. The order of the table therefore decides which control comes
    // first for each action.
    const std::span<const DefaultKeyBinding> bindings = GetDefaultKeyBindings();
    std::map<uint32_t, std::vector<InputControl>> first;
    for (const DefaultKeyBinding& binding : bindings)
        first.emplace(binding.action,
                      std::vector<InputControl>(binding.controls, binding.controls + binding.controlCount));

    EXPECT_EQ(bindings.front().action, 17u);
    EXPECT_EQ(bindings.back().action, 73u);
    EXPECT_EQ(first[40], std::vector<InputControl>{Key(28)});  // A before Left arrow
    EXPECT_EQ(first[43], std::vector<InputControl>{Key(46)});  // S before Down arrow
    EXPECT_EQ(first[11], std::vector<InputControl>{Key(103)}); // minus before numpad minus and Page Down
    EXPECT_EQ(first[12], std::vector<InputControl>{Key(101)});
    EXPECT_EQ(first[47], std::vector<InputControl>{Key(18)}); // digit before numpad digit
    // Chord bindings list the modifier first: left Control then R for 74, and left Shift then E
    // for 16.
    EXPECT_EQ(first[74], (std::vector<InputControl>{Key(89), Key(45)}));
    EXPECT_EQ(first[16], (std::vector<InputControl>{Key(87), Key(32)}));
    EXPECT_EQ(first.count(0), 0u); // action 0 has no default binding
    // Exactly 50 distinct actions have a default binding.
    EXPECT_EQ(first.size(), 50u);
}

TEST(CursorChoice, TileHeightChoosesTheCursor)
{
    struct Case
    {
        int layers;
        uint32_t cursor;
    };
    // Layer counts below 1 give cursor 1, counts from 1 to 7 give the count plus 1, and higher
    // counts stop at 8. So 4 gives 5, and 1000 gives 8.
    const Case cases[] = {{-1, 1}, {0, 1}, {1, 2}, {4, 5}, {7, 8}, {8, 8}, {1000, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(CursorForTile(c.layers), c.cursor) << c.layers;
    EXPECT_EQ(CursorResourceId(kFrontEndCursor), 114u);
    EXPECT_EQ(CursorResourceId(kNoTileCursor), 106u);
    EXPECT_EQ(CursorResourceId(7), 112u);
    EXPECT_EQ(CursorResourceId(8), 115u);
    // An index of 9 has no resource and gives id 0.
    EXPECT_EQ(CursorResourceId(9), 0u);
}

TEST(CursorChoice, PositionFromAxesAndStrictlyInsideTheWindow)
{
    // Each axis runs from -1 to 1 across the window. So (0, 0) lands at the centre, (400, 300),
    // and x = -1 with y = 1 lands at (0, 600), meaning y grows with its axis.
    const CursorPosition centre = CursorPositionFromAxes(0.0f, 0.0f, 800, 600);
    EXPECT_FLOAT_EQ(centre.x, 400.0f);
    EXPECT_FLOAT_EQ(centre.y, 300.0f);
    const CursorPosition corner = CursorPositionFromAxes(-1.0f, 1.0f, 800, 600);
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 600.0f);

    // Inside is strict on every side. Points at 0.5 and 599.5 count, but an x of 0 or 800, or a y
    // of 0 or 600, does not.
    EXPECT_TRUE(IsCursorInsideWindow({400.0f, 300.0f}, 800, 600));
    EXPECT_TRUE(IsCursorInsideWindow({0.5f, 599.5f}, 800, 600));
    EXPECT_FALSE(IsCursorInsideWindow({0.0f, 300.0f}, 800, 600));
    EXPECT_FALSE(IsCursorInsideWindow({400.0f, 0.0f}, 800, 600));
    EXPECT_FALSE(IsCursorInsideWindow({800.0f, 300.0f}, 800, 600));
    EXPECT_FALSE(IsCursorInsideWindow({400.0f, 600.0f}, 800, 600));
}

// The break stops at the first matching pixel, so each row that holds the colour counts once.
int CountRowsWithColour(const CursorImage& image, uint32_t colour)
{
    int rows = 0;
    for (uint32_t y = 0; y < kCursorSize; ++y)
    {
        for (uint32_t x = 0; x < kCursorSize; ++x)
        {
            if (image.pixels[y * kCursorSize + x] == colour)
            {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST(CursorImages, NineDistinctArrowsWithTheTileHeightShown)
{
    // Making the array static keeps all the images out of the test's stack frame.
    static CursorImage images[kCursorCount];
    for (uint32_t i = 0; i < kCursorCount; ++i)
        MakeCursorImage(i, images[i]);
    // The layer colour is taken from a pixel of cursor 8, which shows the most layers. Each cursor
    // i from 2 upward then shows i - 1 rows of it, so cursor 8 shows 7, and cursors 0 and 1 show
    // none.
    const uint32_t layerColour = images[8].pixels[(22 + 6) * kCursorSize + 22];
    for (uint32_t i = 0; i < kCursorCount; ++i)
    {
        const CursorImage& image = images[i];
        EXPECT_EQ(image.resourceId, CursorResourceId(i));
        EXPECT_EQ(image.hotX, 0u);
        EXPECT_EQ(image.hotY, 0u);
        // The top byte is the alpha, so 0xFF means the hot-spot pixel is fully opaque, and 0 in
        // the last pixel means the corner is fully clear.
        EXPECT_EQ(image.pixels[0] >> 24, 0xFFu) << "the tip at the hot spot is opaque, cursor " << i;
        EXPECT_EQ(image.pixels[kCursorSize * kCursorSize - 1] >> 24, 0u)
            << "the corner is clear, cursor " << i;
        EXPECT_EQ(CountRowsWithColour(image, layerColour), i >= 2 ? static_cast<int>(i - 1) : 0) << i;
        // Each image is compared with every earlier one, so each pair is checked exactly once for
        // being different.
        for (uint32_t j = 0; j < i; ++j)
            EXPECT_NE(std::vector<uint32_t>(image.pixels, image.pixels + kCursorSize * kCursorSize),
                      std::vector<uint32_t>(images[j].pixels, images[j].pixels + kCursorSize * kCursorSize))
                << i << " and " << j;
    }
}

} // namespace
