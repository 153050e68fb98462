/*
 * Exercises a view of the fixture movie: dotted paths to objects and properties, jumps by label or
 * number, timelines advanced by elapsed time, sticky against normal values across frame changes,
 * calls into functions registered on the kit, arrays set from the program, frame actions and
 * button commands queued until Advance, hit tests, click points for scripted input, viewport
 * scaling, translation, and the empty view a missing or damaged file gives. Each fixture test
 * starts from a fresh view whose viewport matches the 400 x 300 stage, so mouse coordinates equal
 * stage units, with a RecordingCommands handler attached.
 */
#include "UiKitFixture.h"

#include "platform/uikit/UiObject.h"
#include "platform/uikit/UiTranslator.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

using namespace Platform;

namespace
{

class UiMovieViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_view = MakeView(m_kit, kFixtureMovie);
        // A failed assertion here aborts the test, so test bodies may use m_view freely.
        ASSERT_TRUE(m_view && m_view->IsLoaded());
        m_commands = std::make_shared<RecordingCommands>();
        m_view->SetFsCommandHandler(m_commands);
    }

    // A path that does not resolve leaves the value default-constructed, which compares equal to
    // UiValue(), so the cases below expect UiValue() for missing paths.
    UiValue Get(const char* path) const
    {
        UiValue value;
        m_view->GetVariable(path, value);
        return value;
    }

    void Mouse(UiMouseEventKind kind, float x, float y) { m_view->HandleMouseEvent({kind, x, y, 0, 0}); }

    UiKit m_kit{UiKitSettings{}};
    std::shared_ptr<UiMovieView> m_view;
    std::shared_ptr<RecordingCommands> m_commands;
};

TEST_F(UiMovieViewTest, PathsReachObjectsAndPropertiesWithOrWithoutRoot)
{
    struct Case
    {
        const char* path;
        bool exists;
        UiValue value;
    };
    // Paths may start with _root or leave it out; _parent steps up, so btnOk's parent reaches the
    // sibling field; an object with no property yields no value yet counts as available.
    const Case cases[] = {
        {"_root.panel.title.text", true, UiValue(u"Label_Title")},
        {"panel.title.text", true, UiValue(u"Label_Title")},
        {"panel.btnOk._x", true, UiValue(50.0)},
        {"_root.panel.btnHidden._visible", true, UiValue(false)},
        {"panel.btnOk._parent.field.text", true, UiValue(u"$Literal")},
        {"mover._totalframes", true, UiValue(11.0)},
        {"_root._currentframe", true, UiValue(1.0)},
        {"panel.title", true, UiValue()},      // an object, not a value
        {"panel.deco.text", false, UiValue()}, // shapes have no text
        {"panel.missing._visible", false, UiValue()},
        {"panel.later.text", false, UiValue()}, // only on frame 2
        {"_root.nothing", false, UiValue()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(m_view->IsAvailable(c.path), c.exists);
        EXPECT_EQ(Get(c.path), c.value);
    }
    // An integer is written, and the property reads back as a number of type double.
    EXPECT_TRUE(m_view->SetVariable("_root.panel.deco._alpha", UiValue(50), UiSetMode::Normal));
    EXPECT_EQ(Get("panel.deco._alpha"), UiValue(50.0));
    // GetPath names the object from _root down, with dots between names.
    EXPECT_EQ(m_view->GetRoot()->FindChild("panel")->FindChild("btnOk")->GetPath(), "_root.panel.btnOk");
}

TEST_F(UiMovieViewTest, FramesAreReachedByLabelAndNumberAndTimelinesRunAtTheFrameRate)
{
    struct Step
    {
        const char* call;
        UiValue argument;
        uint32_t frame;
    };
    // Frame 4 past the 3 frames, and the unknown label nowhere, leave the current frame as it was.
    const Step steps[] = {
        {"_root.gotoAndStop", UiValue("second"), 2}, {"gotoAndStop", UiValue(3), 3},
        {"_root.gotoAndStop", UiValue(4), 3},        {"_root.gotoAndStop", UiValue("nowhere"), 3},
        {"_root.gotoAndStop", UiValue("first"), 1},
    };
    for (const Step& step : steps)
    {
        m_view->Invoke(step.call, step.argument);
        EXPECT_EQ(m_view->GetCurrentFrame(), step.frame) << step.call << " " << step.argument.ToText();
    }
    // The offset counts from the label: second is frame 2, plus 1 gives frame 3; plus 5 would be
    // frame 7, past the end, so the jump is refused and the frame stays at 3.
    EXPECT_TRUE(m_view->GotoLabeledFrame("second", 1));
    EXPECT_EQ(m_view->GetCurrentFrame(), 3u);
    EXPECT_FALSE(m_view->GotoLabeledFrame("second", 5));
    EXPECT_EQ(m_view->GetCurrentFrame(), 3u);

    // Advance(0): the new frame's objects exist, no timeline moves.
    m_view->Advance(0.0f);
    EXPECT_TRUE(m_view->IsAvailable("panel.later.text"));
    EXPECT_EQ(Get("mover._currentframe"), UiValue(1.0));
    EXPECT_EQ(m_view->GetCurrentFrame(), 3u) << "the root was stopped by the jump";

    // 0.25 s at 10 frames a second: two frames, the rest carried over.
    m_view->Advance(0.25f);
    // 0.25 s at 10 frames a second is 2.5 frames, so mover moves from 1 to 3 and 0.05 s carries
    // over; the dot's x tweens linearly from 0 at frame 1 to 100 at frame 11, so (3 - 1) / 10 *
    // 100 = 20.
    EXPECT_EQ(Get("mover._currentframe"), UiValue(3.0));
    EXPECT_NEAR(Get("mover.dot._x").ToNumber(), 20.0, 1e-4);
    m_view->Advance(0.05f);
    // The carried 0.05 s plus this 0.05 s makes one whole frame: 3 becomes 4.
    EXPECT_EQ(Get("mover._currentframe"), UiValue(4.0));
    // Far behind: at most 1 + 2 catch-up frames.
    m_view->Advance(5.0f, 2);
    // 5 s would be 50 frames, but only 1 + 2 are run, so 4 becomes 7.
    EXPECT_EQ(Get("mover._currentframe"), UiValue(7.0));
    // Stepped by number, as the logo is; the tween follows.
    m_view->Invoke("mover.gotoAndStop", UiValue(11.0));
    // A jump by number to the last frame puts the tween at its end value.
    EXPECT_NEAR(Get("mover.dot._x").ToNumber(), 100.0, 1e-4);
    m_view->Advance(1.0f);
    EXPECT_EQ(Get("mover._currentframe"), UiValue(11.0)) << "stopped";
    m_view->Invoke("mover.play");
    m_view->Advance(0.1f);
    // Played from frame 11, the next frame wraps round to frame 1.
    EXPECT_EQ(Get("mover._currentframe"), UiValue(1.0)) << "loops";
}

TEST_F(UiMovieViewTest, StickyValuesOutliveAFrameChangeAndNormalOnesDoNot)
{
    EXPECT_TRUE(m_view->SetVariable("_root.panel.title.text", UiValue("Kept"), UiSetMode::Sticky));
    EXPECT_TRUE(m_view->SetVariable("panel.title._x", UiValue(77), UiSetMode::Normal));
    // Sticky values wait for an object that does not exist yet; normal ones fail.
    EXPECT_TRUE(m_view->SetVariable("panel.later._visible", UiValue(false)));
    EXPECT_FALSE(m_view->SetVariable("panel.later.text", UiValue("Lost"), UiSetMode::Normal));
    EXPECT_EQ(Get("panel.title.text"), UiValue(u"Kept"));
    EXPECT_EQ(Get("panel.title._x"), UiValue(77.0));

    ASSERT_TRUE(m_view->GotoLabeledFrame("second"));
    // The new frame's panel is built at this Advance, and the sticky values are applied to it
    // then.
    m_view->Advance(0.0f);
    EXPECT_EQ(Get("panel.title.text"), UiValue(u"Kept")) << "re-applied to the new panel";
    EXPECT_EQ(Get("panel.title._x"), UiValue(10.0)) << "the normal value went with the old panel";
    EXPECT_EQ(Get("panel.later._visible"), UiValue(false));
    EXPECT_EQ(Get("panel.later.text"), UiValue(u"Later"));

    // Moving within the same placement keeps the objects and their values.
    m_view->SetVariable("panel.later.text", UiValue("Same"), UiSetMode::Normal);
    // Frames 2 and 3 share one placement, so the panel object and its normal values survive this
    // move.
    m_view->GotoFrame(3);
    EXPECT_EQ(Get("panel.later.text"), UiValue(u"Same"));
}

TEST_F(UiMovieViewTest, InvokeCallsTheMoviesFunctionsAndReturnsTheirResult)
{
    std::vector<std::string> seen;
    // Functions are registered on the kit under the definition name fixture, and a path within the
    // movie, before any view calls them.
    m_kit.RegisterFunction("fixture", "_root.Describe",
                           [&seen](UiCall& call)
                           {
                               for (uint32_t i = 0; i < call.count; ++i)
                                   seen.push_back(
                                       std::to_string(static_cast<int>(call.Argument(i).GetType())) + ":" +
                                       call.Argument(i).ToText());
                               return UiValue(static_cast<double>(call.count));
                           });
    m_kit.RegisterFunction("fixture", "panel.Hide",
                           [](UiCall& call)
                           {
                               // call.target is the clip named before the function, here the frame
                               // 1 panel.
                               call.target.FindChild("btnOk")->SetVisible(false);
                               return UiValue(call.target.GetName() == "panel");
                           });
    const UiValue arguments[] = {UiValue(2.5), UiValue(true), UiValue("narrow"), UiValue(u"wide"), UiValue()};
    UiValue result;
    EXPECT_TRUE(m_view->Invoke("Describe", arguments, 5, &result));
    EXPECT_EQ(result, UiValue(5.0));
    EXPECT_EQ(seen, (std::vector<std::string>{"2:2.5", "1:true", "3:narrow", "4:wide", "0:undefined"}));

    // A _root path reaches a function registered without _root.
    EXPECT_TRUE(m_view->Invoke("_root.panel.Hide", nullptr, 0, &result));
    EXPECT_EQ(result, UiValue(true)) << "called on the clip before its name";
    EXPECT_EQ(Get("panel.btnOk._visible"), UiValue(false));

    result = UiValue(1);
    // An unknown function returns false and resets the result to undefined, replacing the 1 set
    // before.
    EXPECT_FALSE(m_view->Invoke("_root.NotThere", arguments, 1, &result));
    EXPECT_TRUE(result.IsUndefined());
}

TEST_F(UiMovieViewTest, ArraysSetFromTheProgramReachTheMoviesFunctions)
{
    const int32_t indices[] = {7, 8, 9};
    const float xs[] = {1.5f, 2.5f};
    EXPECT_TRUE(m_view->SetVariableArray("_root.tilesIndices", 0, indices, 3));
    // Writing from index 2 into a new array leaves indices 0 and 1 undefined; the function below
    // prints them as undefined.
    EXPECT_TRUE(m_view->SetVariableArray("tilePosX", 2, xs, 2)) << "written from index 2 on";
    // Rewrites index 0 with 7, its own value, and leaves 8 and 9 in place, as the result shows.
    EXPECT_TRUE(m_view->SetVariableArray("tilesIndices", 0, indices, 1)) << "overwrites, keeps the rest";
    EXPECT_FALSE(m_view->SetVariableArray("panel.deco.values", 0, xs, 2)) << "only clips hold arrays";
    m_kit.RegisterFunction("fixture", "SetSoldierInfoPositions",
                           [](UiCall& call)
                           {
                               const auto* indices = call.target.FindArray("tilesIndices");
                               const auto* xs = call.target.FindArray("tilePosX");
                               std::string seen;
                               // Prints tilesIndices, then tilePosX, each value followed by a
                               // space: 7 8 9, then undefined undefined 1.5 2.5.
                               for (const auto* array : {indices, xs})
                                   for (const UiValue& value : *array)
                                       seen += value.ToText() + " ";
                               return UiValue(seen);
                           });
    UiValue result;
    EXPECT_TRUE(m_view->Invoke("SetSoldierInfoPositions", UiValue(2), &result));
    EXPECT_EQ(result, UiValue("7 8 9 undefined undefined 1.5 2.5 "));
}

TEST_F(UiMovieViewTest, FrameActionsCallTheClipsFunctionsAndSendCommandsInsideAdvance)
{
    // intro has 3 frames; frame 2 calls Reached, and frame 3 sends a command and then jumps back
    // to frame 1 and stops.
    const char* movie = R"({"root": {"children": [
      {"name": "intro", "frameCount": 3, "actions": [
        {"frame": 2, "call": "Reached"}, {"frame": 3, "command": "IntroDone", "argument": "intro"},
        {"frame": 3, "gotoAndStop": 1}]}]}})";
    int reached = 0;
    m_kit.RegisterFunction("fixture", "intro.Reached",
                           [&reached](UiCall& call)
                           {
                               // Adds 100 if the call lands on any clip but intro, so a wrong
                               // target shows in the count.
                               reached += call.target.GetName() == "intro" ? 1 : 100;
                               return UiValue();
                           });
    std::shared_ptr<UiMovieView> view = MakeView(m_kit, movie);
    auto commands = std::make_shared<RecordingCommands>();
    view->SetFsCommandHandler(commands);
    EXPECT_EQ(view->GetFsCommandHandler(), commands);
    // Each step of 1/30 s moves intro by one frame here: the first reaches frame 2 and calls
    // Reached.
    view->Advance(1.0f / 30.0f);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(commands->commands.empty());
    view->Advance(1.0f / 30.0f);
    // The command sent on frame 3 reaches the handler within this same Advance.
    EXPECT_EQ(commands->commands, std::vector<std::string>{"IntroDone intro"});
    UiValue frame;
    view->GetVariable("intro._currentframe", frame);
    EXPECT_EQ(frame, UiValue(1.0)) << "jumped back and stopped";
    view->Advance(1.0f);
    // Stopped at frame 1, intro never returns to frame 2, so Reached is not called again.
    EXPECT_EQ(reached, 1);
}

TEST_F(UiMovieViewTest, MouseOverAButtonGivesItsCommandsInOrderInsideAdvance)
{
    // The button spans x 50 to 150 and y 100 to 140 on the stage, which here equals window pixels,
    // so (75, 120) is on it and (10, 290) is off.
    const float onX = 75, onY = 120, offX = 10, offY = 290;
    Mouse(UiMouseEventKind::Move, onX, onY);
    EXPECT_TRUE(m_commands->commands.empty()) << "commands wait for Advance";
    // The look changes at once, although the commands wait for Advance.
    EXPECT_EQ(m_view->GetRoot()->FindChild("panel")->FindChild("btnOk")->GetLook(), UiButtonLook::Over);
    Mouse(UiMouseEventKind::Down, onX, onY);
    EXPECT_EQ(m_view->GetRoot()->FindChild("panel")->FindChild("btnOk")->GetLook(), UiButtonLook::Down);
    Mouse(UiMouseEventKind::Move, offX, offY);
    Mouse(UiMouseEventKind::Move, onX, onY);
    Mouse(UiMouseEventKind::Up, onX, onY);
    Mouse(UiMouseEventKind::Down, onX, onY);
    Mouse(UiMouseEventKind::Move, offX, offY);
    Mouse(UiMouseEventKind::Up, offX, offY);
    // The hidden button at x 200 to 300 produces no command.
    Mouse(UiMouseEventKind::Move, 250, 120); // the hidden button
    Mouse(UiMouseEventKind::Down, 250, 120);
    Mouse(UiMouseEventKind::Up, 250, 120);
    m_view->Advance(0.0f);
    // Moving off while pressed gives RolledOut, and releasing off the button then gives
    // ReleasedOutside; releasing on it gives Released.
    const std::vector<std::string> expected = {
        "ButtonRolledOver btnOk", "ButtonPressed btnOk",         "ButtonRolledOut btnOk",
        "ButtonRolledOver btnOk", "ButtonReleased btnOk",        "ButtonPressed btnOk",
        "ButtonRolledOut btnOk",  "ButtonReleasedOutside btnOk",
    };
    EXPECT_EQ(m_commands->commands, expected);
    EXPECT_EQ(m_view->GetRoot()->FindChild("panel")->FindChild("btnOk")->GetLook(), UiButtonLook::Up);
}

TEST_F(UiMovieViewTest, HitTestForButtonEventsFindsOnlyShownObjectsThatTakeTheMouse)
{
    struct Case
    {
        const char* what;
        float x, y;
        UiHitTestKind kind;
        bool hit;
    };
    // ButtonEvents finds only shown buttons and shapes marked takesMouse; Shapes also finds the
    // plain shape; Bounds also finds the text field by its box.
    const Case cases[] = {
        {"button", 75, 120, UiHitTestKind::ButtonEvents, true},
        {"hidden button", 250, 120, UiHitTestKind::ButtonEvents, false},
        {"text field", 75, 220, UiHitTestKind::ButtonEvents, false},
        {"marked shape", 340, 220, UiHitTestKind::ButtonEvents, true},
        {"plain shape", 340, 270, UiHitTestKind::ButtonEvents, false},
        {"plain shape, any object", 340, 270, UiHitTestKind::Shapes, true},
        {"text field, bounds", 75, 220, UiHitTestKind::Bounds, true},
        {"nothing", 390, 10, UiHitTestKind::Bounds, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_view->HitTest(c.x, c.y, c.kind), c.hit) << c.what;
    // Hiding the parent clip hides the button too, even though the button's own _visible is still
    // true.
    m_view->SetVariable("panel._visible", UiValue(false), UiSetMode::Normal);
    EXPECT_FALSE(m_view->HitTest(75, 120, UiHitTestKind::ButtonEvents)) << "its clip is hidden";
}

// Scripted input in tests clicks buttons named by the end of their path.
TEST_F(UiMovieViewTest, AClickPointIsTheCentreOfAShownButtonNamedByTheEndOfItsPath)
{
    // Names match whole path segments from the end, so anel.btnOk fails; hidden buttons and
    // objects that are not buttons have no click point.
    const std::pair<const char*, bool> names[] = {
        {"btnOk", true},
        {"panel.btnOk", true},
        {"_root.panel.btnOk", true},
        {"anel.btnOk", false},
        {"btnHidden", false},
        {"field", false},
        {"missing", false},
        // With a frame label: only while the object stands at that frame.
        {"_root@first", true},
        {"_root@second", false},
        {"btnOk@first", false},
        {"_root@nowhere", false},
    };
    for (const auto& [name, found] : names)
    {
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_EQ(m_view->FindClickPoint(name, x, y, {}), found) << name;
    }
    float x = 0.0f;
    float y = 0.0f;
    // The click point feeds real mouse events, so following it must release the button and send
    // its command.
    ASSERT_TRUE(m_view->FindClickPoint("btnOk", x, y, {}));
    Mouse(UiMouseEventKind::Move, x, y);
    Mouse(UiMouseEventKind::Down, x, y);
    Mouse(UiMouseEventKind::Up, x, y);
    m_view->Advance(0.0f);
    ASSERT_FALSE(m_commands->commands.empty());
    EXPECT_EQ(m_commands->commands.back(), "ButtonReleased btnOk");
    m_view->SetVariable("panel._visible", UiValue(false), UiSetMode::Normal);
    EXPECT_FALSE(m_view->FindClickPoint("btnOk", x, y, {})) << "its clip is hidden";
}

// Scripted input in tests reads what a player reads: "text:Words" places the
// centre of a shown text beginning with the words ('_' for a space), a
// button's label as well as a text field, and nothing once its clip is hidden.
TEST_F(UiMovieViewTest, ATextTargetIsTheCentreOfAShownTextBeginningWithItsWords)
{
    // With no translator, the leading $ is dropped, so the field shows Saving is off.
    m_view->SetVariable("panel.field.text", UiValue(u"$Saving is off"), UiSetMode::Normal);
    const std::pair<const char*, bool> targets[] = {
        {"text:Saving_is_off", true}, {"text:is", false},      {"text:Label_Ok", false},
        {"text:saving", false},       {"text:Nowhere", false},
    };
    for (const auto& [target, found] : targets)
    {
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_EQ(m_view->FindClickPoint(target, x, y, {}), found) << target;
    }
    float x = 0.0f;
    float y = 0.0f;
    float fieldX = 0.0f;
    float fieldY = 0.0f;
    ASSERT_TRUE(m_view->FindClickPoint("text:Saving", fieldX, fieldY, {}));
    m_view->SetVariable("panel.btnOk.text", UiValue(u"$Saving off"), UiSetMode::Normal);
    // The button's label is now Saving off, so the target resolves to the button, at the same
    // point as the button's own click point and at another y than the field.
    ASSERT_TRUE(m_view->FindClickPoint("text:Saving_off", x, y, {}));
    float buttonX = 0.0f;
    float buttonY = 0.0f;
    ASSERT_TRUE(m_view->FindClickPoint("btnOk", buttonX, buttonY, {}));
    EXPECT_EQ(x, buttonX);
    EXPECT_EQ(y, buttonY);
    EXPECT_NE(fieldY, buttonY);
    m_view->SetVariable("panel._visible", UiValue(false), UiSetMode::Normal);
    EXPECT_FALSE(m_view->FindClickPoint("text:Saving", x, y, {})) << "its clip is hidden";
}

// A shown dialog takes the clicks: a script waiting for a page's button must
// not click it through the dialog, as a hand cannot.
TEST_F(UiMovieViewTest, WhileADialogIsShownOnlyItsOwnButtonsHaveAClickPoint)
{
    struct Case
    {
        const char* dialog;
        bool dialogShown;
        bool found;
    };
    // A dialog hides every click point outside it while it is shown; a hidden dialog, a name the
    // movie lacks or an empty name filters nothing.
    const Case cases[] = {
        {"mover", true, false}, // btnOk lies outside the shown dialog
        {"mover", false, true}, // the dialog is hidden
        {"panel", true, true},  // btnOk is the dialog's own
        {"_root.panel", true, true},
        {"nothing", true, true}, // no such dialog in the movie
        {"", true, true},        // no dialog named
    };
    for (const Case& c : cases)
    {
        // mover is shown or hidden before each case, so every case sees the state it names.
        m_view->SetVariable("mover._visible", UiValue(c.dialogShown), UiSetMode::Normal);
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_EQ(m_view->FindClickPoint("btnOk", x, y, c.dialog), c.found)
            << c.dialog << " " << c.dialogShown;
    }
}

TEST_F(UiMovieViewTest, TheStageIsScaledUniformlyAndCentredForThePixelAspect)
{
    struct Case
    {
        uint32_t width, height;
        float aspect;
        UiRect visible;
    };
    // A 4:3 stage on 1280 x 1024 pixels: a 4:3 screen (pixels 1.0667 wide)
    // shows exactly the stage; square pixels show a band above and below.
    const Case cases[] = {
        {1280, 1024, 4.0f / 3.0f * 1024.0f / 1280.0f, {0, 0, 400, 300}},
        {1280, 1024, 1.0f, {0, -10, 400, 310}},
        {1600, 900, 1.0f, {-200.0f / 3.0f, 0, 400 + 200.0f / 3.0f, 300}},
    };
    for (const Case& c : cases)
    {
        UiViewport viewport;
        viewport.bufferWidth = viewport.width = c.width;
        viewport.bufferHeight = viewport.height = c.height;
        viewport.aspectRatio = c.aspect;
        m_view->SetViewport(viewport);
        const UiRect r = m_view->GetVisibleFrameRect();
        EXPECT_NEAR(r.left, c.visible.left, 0.01f) << c.width << " " << c.aspect;
        EXPECT_NEAR(r.top, c.visible.top, 0.01f);
        EXPECT_NEAR(r.right, c.visible.right, 0.01f);
        EXPECT_NEAR(r.bottom, c.visible.bottom, 0.01f);
    }
    // Mouse positions are window pixels: on the 16:9 window the stage starts
    // 200 pixels in, at 3 pixels a unit; the button spans 50..150 across.
    EXPECT_TRUE(m_view->HitTest(200 + 100 * 3.0f, 120 * 3.0f, UiHitTestKind::ButtonEvents));
    EXPECT_FALSE(m_view->HitTest(200 + 40 * 3.0f, 120 * 3.0f, UiHitTestKind::ButtonEvents));
}

// Labels in two languages; "$" marks a text shown as it stands.
class TwoLanguages final : public UiTranslator
{
public:
    // Keys starting with $ show their remainder; any other key looks up the current language's
    // table, and an unknown key becomes empty text. Returns true in every case.
    bool Translate(std::u16string& text, std::u16string_view key) override
    {
        if (!key.empty() && key[0] == u'$')
        {
            text = key.substr(1);
            return true;
        }
        const auto& table = french ? m_french : m_english;
        const auto found = table.find(std::u16string(key));
        text = found != table.end() ? found->second : u"";
        return true;
    }
    bool french = false;

private:
    std::map<std::u16string, std::u16string> m_english{{u"Label_Title", u"Title"}, {u"Label_Ok", u"OK"}};
    std::map<std::u16string, std::u16string> m_french{{u"Label_Title", u"Titre"}, {u"Label_Ok", u"D'accord"}};
};

TEST_F(UiMovieViewTest, EveryTextPassesThroughTheDefinitionsTranslator)
{
    auto translator = std::make_shared<TwoLanguages>();
    // A second view with the translator; m_view in the fixture keeps none, for the check at the
    // end.
    std::shared_ptr<UiMovieView> view = MakeView(m_kit, kFixtureMovie, translator);
    UiObject* panel = view->GetRoot()->FindChild("panel");
    struct Case
    {
        const char* path;
        const char* set; // null: the movie's own text
        std::u16string shown;
    };
    // The field's $Literal shows Literal; setting $Label_Ok shows Label_Ok untranslated;
    // Label_Unknown shows nothing.
    const Case cases[] = {
        {"title", nullptr, u"Title"}, {"btnOk", nullptr, u"OK"},           {"field", nullptr, u"Literal"},
        {"title", "Label_Ok", u"OK"}, {"field", "$Label_Ok", u"Label_Ok"}, {"title", "Label_Unknown", u""},
    };
    for (const Case& c : cases)
    {
        if (c.set != nullptr)
            view->SetVariable(std::string("panel.") + c.path + ".text", UiValue(c.set));
        EXPECT_EQ(panel->FindChild(c.path)->GetShownText(), c.shown) << c.path << " " << (c.set ? c.set : "");
    }
    translator->french = true;
    // Switching the language shows only after RetranslateTexts re-runs the translator over the
    // view's texts.
    view->RetranslateTexts();
    EXPECT_EQ(panel->FindChild("btnOk")->GetShownText(), u"D'accord");

    // No translator: texts show as written, less a leading "$".
    UiObject* plain = m_view->GetRoot()->FindChild("panel");
    EXPECT_EQ(plain->FindChild("title")->GetShownText(), u"Label_Title");
    EXPECT_EQ(plain->FindChild("field")->GetShownText(), u"Literal");
}

TEST(UiKitFiles, AMissingOrDamagedMovieIsReportedByNameAndGivesAnEmptyView)
{
    // Builds a data folder with a ui/broken/broken.uimovie whose bytes are not a valid movie; no
    // movie named absent exists.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "uikit_files";
    std::filesystem::create_directories(folder / "ui" / "broken");
    {
        std::ofstream broken(folder / "ui" / "broken" / "broken.uimovie", std::ios::binary);
        broken << "UIMV\x01\0\0\0garbage";
    }
    UiKit kit(UiKitSettings{folder.string()});
    // The name absent\absent uses a backslash and broken/broken a slash; each failure is written
    // to stderr and must name the movie as given.
    for (const char* name : {"absent\\absent", "broken/broken"})
    {
        testing::internal::CaptureStderr();
        std::shared_ptr<UiMovieView> view = kit.LoadMovie(name);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(name), std::string::npos) << report;
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->IsLoaded());
        // Everything answers, nothing happens.
        EXPECT_FALSE(view->SetVariable("_root.a._visible", UiValue(false)));
        EXPECT_FALSE(view->Invoke("_root.gotoAndStop", UiValue(2)));
        EXPECT_FALSE(view->HitTest(1, 1, UiHitTestKind::ButtonEvents));
        EXPECT_FALSE(view->IsAvailable("_root"));
        view->HandleMouseEvent({UiMouseEventKind::Down, 1, 1, 0, 0});
        view->Advance(1.0f);
        view->Display();
        EXPECT_EQ(view->GetRoot(), nullptr);
    }
    // Movie names map to ui/<name>.uimovie under the data folder; a backslash in the name becomes
    // a slash.
    EXPECT_EQ(kit.GetMoviePath("menu\\menu"), folder.string() + "/ui/menu/menu.uimovie");
    EXPECT_EQ(kit.GetMoviePath("gameUI"), folder.string() + "/ui/gameUI/gameUI.uimovie");
}

TEST(UiKitContent, TheLoadingScreenAndGameMoviesHaveTheFramesTheShellSteps)
{
    // Loads the real movies from the data directory, so it fails if their content changes.
    UiKit kit(UiKitSettings{VANTORR_DATA_DIR});
    std::shared_ptr<UiMovieView> loading = kit.LoadMovie("loadingScreen\\loadingScreen");
    ASSERT_TRUE(loading->IsLoaded());
    loading->SetVariable("_root.disclaimer._visible", UiValue(false));
    loading->Advance(0.0f);
    EXPECT_TRUE(loading->IsAvailable("loadingPanel.status.text"));
    EXPECT_TRUE(loading->Invoke("_root.gotoAndStop", UiValue("logoScreen")));
    UiValue value;
    EXPECT_TRUE(loading->GetVariable("logoAnimation._totalframes", value));
    EXPECT_EQ(value, UiValue(185.0));
    // The value set before the jump to logoScreen still reads false after it.
    EXPECT_TRUE(loading->GetVariable("_root.disclaimer._visible", value));
    EXPECT_EQ(value, UiValue(false));
    // A whole second of Advance leaves the logo at frame 1, so it moves only when the loop below
    // steps it frame by frame.
    loading->Advance(1.0f);
    loading->GetVariable("logoAnimation._currentframe", value);
    EXPECT_EQ(value, UiValue(1.0)) << "the logo waits to be stepped";
    for (int frame = 2; frame <= 185; ++frame)
        loading->Invoke("logoAnimation.gotoAndStop", UiValue(frame));
    loading->GetVariable("logoAnimation._currentframe", value);
    EXPECT_EQ(value, UiValue(185.0));

    std::shared_ptr<UiMovieDef> game = kit.LoadMovieDef("gameUI\\gameUI");
    EXPECT_TRUE(game->IsLoaded());
    // The game movie has a single frame, and all of it is loaded.
    EXPECT_EQ(game->GetFrameCount(), 1u);
    EXPECT_EQ(game->GetLoadedFrameCount(), 1u);
}

} // namespace
