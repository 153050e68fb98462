/*
 * Checks the default input setup through its free functions: which actions a set of held controls
 * triggers, the order in which the bindings are installed, which cursor a tile height picks, where
 * the cursor sits for given axis values, and the cursor bitmaps themselves. Actions and keys are
 * plain numbers throughout; the cases name the keys they stand for. Every check compares exact
 * values, so a change in order or count in the binding table shows up here.
 */
#include "game/app/CursorChoice.h"
#include "game/app/CursorImages.h"
#include "game/app/DefaultKeyBindings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace
{

InputControl Key(uint32_t id)
{
    return {InputDeviceKind::Keyboard, id};
}

// Uses a 128-entry buffer and keeps only the `count` entries reported as filled.
std::vector<uint32_t> Triggered(std::initializer_list<InputControl> active)
{
    uint32_t actions[128];
    const size_t count = ActionsTriggeredBy(std::span<const InputControl>(active.begin(), active.size()), actions, 128);
    return std::vector<uint32_t>(actions, actions + count);
}

TEST(DefaultKeyBindings, KeysTriggerTheirActions)
{
    using Actions = std::vector<uint32_t>;
    struct Case
    {
        const char* what;
        std::vector<InputControl> active;
        Actions actions;
    };
    const InputControl leftShift = Key(87), rightShift = Key(88), leftControl = Key(89), rightControl = Key(90);
    // The expected lists are compared as vectors, so order and duplicates matter. The left
    // modifiers trigger their own actions as well (72 for left Control and 73 for left Shift, as
    // the Control plus Shift case shows), while the right ones only complete chords. E or R alone
    // triggers nothing.
    const Case cases[] = {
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
        {"left mouse button", {{InputDeviceKind::Mouse, 0}}, {37}},
        {"middle mouse button", {{InputDeviceKind::Mouse, 1}}, {38}},
        {"right mouse button", {{InputDeviceKind::Mouse, 2}}, {39}},
        {"key 0 is not the mouse", {Key(0)}, {}},
    };
    for (const Case& c : cases)
    {
        uint32_t actions[128];
        const size_t count =
            ActionsTriggeredBy(std::span<const InputControl>(c.active.data(), c.active.size()), actions, 128);
        EXPECT_EQ(Actions(actions, actions + count), c.actions) << c.what;
    }
    EXPECT_TRUE(Triggered({}).empty());
}

// Records each Bind and BindChord in call order. A single binding is stored as a one-element list,
// so both kinds compare the same way.
class RecordingSink final : public KeyBindingSink
{
public:
    void Bind(uint32_t action, InputControl control) override { calls.push_back({action, {control}}); }
    void BindChord(uint32_t action, std::span<const InputControl> controls) override
    {
        calls.push_back({action, std::vector<InputControl>(controls.begin(), controls.end())});
    }

    struct Call
    {
        uint32_t action;
        std::vector<InputControl> controls;
    };
    std::vector<Call> calls;
};

TEST(DefaultKeyBindings, InstallsInOrderSoTheFirstBindingOfAnActionIsItsOwnKey)
{
    RecordingSink sink;
    InstallDefaultKeyBindings(sink);
    // One sink call per table entry.
    ASSERT_EQ(sink.calls.size(), GetDefaultKeyBindings().size());

    // The first binding of each action is the one its analog value is read from.
    std::map<uint32_t, std::vector<InputControl>> first;
    std::set<uint32_t> actions;
    for (const RecordingSink::Call& call : sink.calls)
    {
        // emplace leaves an existing key untouched, so `first` keeps each action's earliest
        // binding.
        first.emplace(call.action, call.controls);
        actions.insert(call.action);
    }
    EXPECT_EQ(sink.calls.front().action, 17u);
    EXPECT_EQ(sink.calls.back().action, 73u);
    EXPECT_EQ(first[40], std::vector<InputControl>{Key(28)}); // A before Left arrow
    EXPECT_EQ(first[43], std::vector<InputControl>{Key(46)}); // S before Down arrow
    EXPECT_EQ(first[11], std::vector<InputControl>{Key(103)}); // minus before numpad minus and Page Down
    EXPECT_EQ(first[12], std::vector<InputControl>{Key(101)});
    EXPECT_EQ(first[47], std::vector<InputControl>{Key(18)}); // digit before numpad digit
    // A chord's controls arrive modifier first: Control then R, Shift then E.
    EXPECT_EQ(first[74], (std::vector<InputControl>{Key(89), Key(45)}));
    EXPECT_EQ(first[16], (std::vector<InputControl>{Key(87), Key(32)}));

    // Every action the game reads has a binding; action 0 and the unused numbers have none.
    for (uint32_t unbound : {0u, 8u, 9u, 10u, 13u, 14u, 18u, 29u, 31u, 32u, 34u, 35u, 36u, 44u, 45u})
        EXPECT_EQ(actions.count(unbound), 0u) << unbound;
    // Fifty distinct actions across all bindings, none of them in the unbound list above.
    EXPECT_EQ(actions.size(), 50u);
}

TEST(CursorChoice, TileHeightChoosesTheCursor)
{
    struct Case
    {
        int layers;
        uint32_t cursor;
    };
    // CursorForTile gives 1 for heights of 0 and below, and height plus one from 1 upward, capped
    // at 8. So -1 gives 1, 4 gives 5, and 7, 8 and 1000 all give 8.
    const Case cases[] = {{-1, 1}, {0, 1}, {1, 2}, {4, 5}, {7, 8}, {8, 8}, {1000, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(CursorForTile(c.layers), c.cursor) << c.layers;
    EXPECT_EQ(CursorResourceId(kFrontEndCursor), 114u);
    EXPECT_EQ(CursorResourceId(kNoTileCursor), 106u);
    EXPECT_EQ(CursorResourceId(7), 112u);
    EXPECT_EQ(CursorResourceId(8), 115u);
    // An index past the cursors that are checked maps to resource 0.
    EXPECT_EQ(CursorResourceId(9), 0u);
}

TEST(CursorChoice, PositionFromAxesAndStrictlyInsideTheWindow)
{
    // Each axis maps -1..1 linearly onto 0..size, with y not flipped: (0, 0) is the centre, and
    // (-1, 1) gives x 0 and y 600.
    const CursorPosition centre = CursorPositionFromAxes(0.0f, 0.0f, 800, 600);
    EXPECT_FLOAT_EQ(centre.x, 400.0f);
    EXPECT_FLOAT_EQ(centre.y, 300.0f);
    const CursorPosition corner = CursorPositionFromAxes(-1.0f, 1.0f, 800, 600);
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 600.0f);

    // Strictly inside: points on any edge (0 or 800 across, 0 or 600 down) count as outside, while
    // 0.5 and 599.5 are inside.
    EXPECT_TRUE(IsCursorInsideWindow({400.0f, 300.0f}, 800, 600));
    EXPECT_TRUE(IsCursorInsideWindow({0.5f, 599.5f}, 800, 600));
    EXPECT_FALSE(IsCursorInsideWindow({0.0f, 300.0f}, 800, 600));
    EXPECT_FALSE(IsCursorInsideWindow({400.0f, 0.0f}, 800, 600));
    EXPECT_FALSE(IsCursorInsideWindow({800.0f, 300.0f}, 800, 600));
    EXPECT_FALSE(IsCursorInsideWindow({400.0f, 600.0f}, 800, 600));
}

// Counts rows that hold at least one pixel of `colour`. The break stops a row from being counted
// twice.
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
    // Static storage keeps the image array off the test's stack.
    static CursorImage images[kCursorCount];
    for (uint32_t i = 0; i < kCursorCount; ++i)
        MakeCursorImage(i, images[i]);
    // The layer colour is read from cursor 8. Cursor i must show i - 1 rows of it from i = 2
    // upward, so cursor 8 has 7 rows and cursors 0 and 1 have none.
    const uint32_t layerColour = images[8].pixels[(22 + 6) * kCursorSize + 22];
    for (uint32_t i = 0; i < kCursorCount; ++i)
    {
        const CursorImage& image = images[i];
        EXPECT_EQ(image.resourceId, CursorResourceId(i));
        EXPECT_EQ(image.hotX, 0u);
        EXPECT_EQ(image.hotY, 0u);
        // Alpha is the top byte. The first pixel, at the hot spot (0, 0), must be opaque, and the
        // last pixel must be fully clear.
        EXPECT_EQ(image.pixels[0] >> 24, 0xFFu) << "the tip at the hot spot is opaque, cursor " << i;
        EXPECT_EQ(image.pixels[kCursorSize * kCursorSize - 1] >> 24, 0u) << "the corner is clear, cursor " << i;
        EXPECT_EQ(CountRowsWithColour(image, layerColour), i >= 2 ? static_cast<int>(i - 1) : 0) << i;
        // Each image is compared with every earlier one, so any two identical cursors fail.
        for (uint32_t j = 0; j < i; ++j)
            EXPECT_NE(std::vector<uint32_t>(image.pixels, image.pixels + kCursorSize * kCursorSize),
                      std::vector<uint32_t>(images[j].pixels, images[j].pixels + kCursorSize * kCursorSize))
                << i << " and " << j;
    }
}

} // namespace
