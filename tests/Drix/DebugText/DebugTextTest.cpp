/*
 * Runs the debug text layer on a real render device that draws into a 640 × 480 pooled target,
 * with the debug font created in SetUp and destroyed in TearDown. Most cases call DrawDebugText or
 * a widget's draw, inspect the clip-space vertices the font has queued (six per glyph), then flush
 * them so the next check starts empty. Around this they check the embedded glyph table, text
 * alignment in a box, the fallback glyph for control characters, pixels read back from the target,
 * window wrapping and scrolling, watch panels and the message log. Fatal errors are recorded into
 * s_fatal so that a failed device start-up reports its message.
 */
#include "DebugText/DebugText.h"
#include "Core/FatalError.h"
#include "DebugText/DebugFont.h"
#include "DebugText/DebugTextWindow.h"
#include "DebugText/MessageLogView.h"
#include "DebugText/WatchPanel.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/TextureTable.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string s_fatal;
// Keeps the last fatal error as "code message" for the SetUp assertion to print.
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

// A real device drawing into a 640 x 480 pooled target (aspect 4:3).
class DebugTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The previous handlers are saved so TearDown can put them back, since each setter
        // replaces a single handler.
        m_previousMessage = GetFatalMessageHandler();
        m_previousCode = SetFatalErrorHandler(RecordFatal);
        DeviceSettings settings;
        settings.title = "debug text test";
        settings.width = 640;
        settings.height = 480;
        m_owner = CreateRenderDevice(settings);
        // Without a device the assertion ends SetUp. TearDown then restores the code handler and
        // returns before touching the missing target and font.
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
        CreateDebugFont(m_device, 0, 1);
        // The target matches the device's size, and Begin directs drawing into it until End in
        // TearDown.
        m_target =
            m_device->GetRenderTargetPool()->Create(MakeStringId("Text"), 640, 480, kTextureA8R8G8B8, 0, 0);
        m_target->Begin(m_device);
    }
    void TearDown() override
    {
        SetFatalErrorHandler(m_previousCode);
        if (!m_owner)
            return;
        m_target->End(m_device);
        m_device->GetRenderTargetPool()->Release(m_target.Get());
        DestroyDebugFont();
        SetFatalMessageHandler(m_previousMessage);
        SetFatalErrorHandler(m_previousCode);
        m_owner.Reset();
    }

    const Vector<DebugFontVertex>& Queued() const { return GetDebugFont()->GetQueuedVertices(); }

    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
    RenderTargetRef m_target;
    FatalMessageHandler m_previousMessage = nullptr;
    FatalErrorHandler m_previousCode = nullptr;
};

// Screen units run 0..kAspect across and 0..1 down, with the height as the unit. ClipX maps
// kAspect to 1, and maps 0.1 to 2 × 0.1 / 1.333 − 1 = −0.85.
constexpr float kAspect = 640.0f / 480.0f;
float ClipX(float screenX)
{
    return 2.0f * screenX / kAspect - 1.0f;
}
float ClipY(float screenY)
{
    // Screen y grows downwards while clip y grows upwards, so 0 maps to 1 and 1 maps to −1.
    return 1.0f - 2.0f * screenY;
}

TEST_F(DebugTextTest, EmbeddedFontHasTheMetricsOfTheFormat)
{
    const GlyphTable& table = GetDebugFont()->GetFace().GetGlyphTable();
    // Expects a base of 22 and a 256 × 256 page. All 191 present glyphs must advance 16 pixels and
    // lie inside the page.
    EXPECT_EQ(table.GetBase(), 22);
    EXPECT_EQ(table.GetPageWidth(), 256);
    EXPECT_EQ(table.GetPageHeight(), 256);
    int glyphs = 0;
    for (uint32_t code = 0; code < 256; ++code)
        if (const GlyphRecord* g = table.FindGlyph(code))
        {
            ++glyphs;
            EXPECT_EQ(g->xAdvance, 16);
            EXPECT_LE(g->x + g->width, 256);
            EXPECT_LE(g->y + g->height, 256);
        }
    EXPECT_EQ(glyphs, 191);
    EXPECT_EQ(table.FindGlyph('\n'), nullptr);
    // Codes without a glyph, such as '\n' or 140, fall back to 'x' in GetGlyph, while FindGlyph
    // gives null for them.
    EXPECT_EQ(table.GetGlyph('\n'), table.GetGlyph('x'));
    EXPECT_EQ(table.GetGlyph(140), table.GetGlyph('x'));
    // Pixel sizes become screen units by dividing by the 480-pixel target height. A line is 22 px
    // tall, and "abc" at scale 0.5 is 3 × 16 × 0.5 = 24 px wide, or 0.05.
    EXPECT_FLOAT_EQ(DebugLineHeight(1.0f), 22.0f / 480.0f);
    EXPECT_FLOAT_EQ(DebugTextWidth("abc", 0.5f), 3 * 16 * 0.5f / 480.0f);

    // A damaged table: a block size past the end stops the reading.
    const uint8_t broken[] = {'B', 'M', 'F', 3, 4, 0xFF, 0xFF, 0, 0, 1, 2};
    GlyphTable damaged(broken, sizeof(broken));
    // Lookups on the table built from these bytes still answer, with null.
    EXPECT_EQ(damaged.FindGlyph('x'), nullptr);
}

TEST_F(DebugTextTest, GlyphQuadsArePlacedAtThePenInClipSpace)
{
    const GlyphTable& table = GetDebugFont()->GetFace().GetGlyphTable();
    const GlyphRecord* a = table.GetGlyph('A');
    // Draws orange text at scale 1 with the pen at (0.1, 0.2), alignments 0 and a 1 × 1 box.
    DrawDebugText("AA", {1.0f, 0.5f, 0.0f}, 1.0f, 0.1f, 0.2f, 0, 0, 1.0f, 1.0f, 0, 0);
    // Two glyphs at six vertices each, two triangles per quad.
    ASSERT_EQ(Queued().Size(), 12u);
    // k turns glyph pixels at scale 1 into screen units.
    const float k = 1.0f / 480.0f;
    const DebugFontVertex& topLeft = Queued()[0];
    EXPECT_NEAR(topLeft.x, ClipX(0.1f), 1e-5f);
    EXPECT_NEAR(topLeft.y, ClipY(0.2f + a->yOffset * k), 1e-5f);
    EXPECT_NEAR(topLeft.u, a->x / 256.0f, 1e-6f);
    EXPECT_NEAR(topLeft.v, a->y / 256.0f, 1e-6f);
    // The colour packs alpha, red, green and blue as bytes. Green 0.5 gives 0x7F, so orange reads
    // 0xFFFF7F00.
    EXPECT_EQ(topLeft.colour, 0xFFFF7F00u);
    // Triangles (0, 1, 3) and (0, 3, 2): the third vertex is the bottom-right corner.
    EXPECT_NEAR(Queued()[2].x, ClipX(0.1f + a->width * k), 1e-5f);
    EXPECT_NEAR(Queued()[2].y, ClipY(0.2f + (a->yOffset + a->height) * k), 1e-5f);
    // The second glyph starts one advance further on.
    EXPECT_NEAR(Queued()[6].x, ClipX(0.1f + 16.0f * k), 1e-5f);
    FlushDebugText();
    EXPECT_TRUE(Queued().IsEmpty());
}

TEST_F(DebugTextTest, AlignmentsPlaceTheBoxAndTheText)
{
    struct Case
    {
        int screenX, screenY, textX, textY;
        float expectedX, expectedTop; // pen position in screen units
    };
    // width and line are the text's size in screen units. width is 4 glyphs × 16 px × scale 2 /
    // 480 ≈ 0.267, and line is 22 px × 2 / 480 ≈ 0.092.
    const float width = 4 * 16.0f * 2.0f / 480.0f; // "Test" at scale 2
    const float line = 22.0f * 2.0f / 480.0f;
    // Alignments 0, 1 and 2 place the 1 × 0.5 box at the left/top, centre or right/bottom of the
    // screen, and the text is then placed the same way within the box. For example, case 2 puts
    // the pen at x = kAspect − 0.1 − 1 + (1 − width). The out-of-range values 3 and 7 put the pen
    // at 0, 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0.1f, 0.2f},
        {1, 1, 1, 1, kAspect / 2 + 0.1f - 0.5f + (1.0f - width) / 2, 0.2f + 0.5f - 0.25f + (0.5f - line) / 2},
        {2, 2, 2, 2, kAspect - 0.1f - 1.0f + 1.0f - width, 1.0f - 0.2f - 0.5f + 0.5f - line},
        {3, 3, 0, 0, 0.0f, 0.0f},
        {0, 0, 7, 7, 0.0f, 0.0f},
    };
    const GlyphRecord* t = GetDebugFont()->GetFace().GetGlyph('T');
    for (const Case& c : cases)
    {
        // The trace value names the case as screen alignment × 10 + text alignment, e.g. 22.
        SCOPED_TRACE(c.screenX * 10 + c.textX);
        DrawDebugText("Test", {1, 1, 1}, 2.0f, 0.1f, 0.2f, c.screenX, c.screenY, 1.0f, 0.5f, c.textX,
                      c.textY);
        ASSERT_FALSE(Queued().IsEmpty());
        EXPECT_NEAR(Queued()[0].x, ClipX(c.expectedX), 1e-4f);
        // The first vertex sits the glyph's yOffset, times the scale of 2, below the pen's top.
        EXPECT_NEAR(Queued()[0].y, ClipY(c.expectedTop + t->yOffset * 2.0f / 480.0f), 1e-4f);
        FlushDebugText();
    }
}

TEST_F(DebugTextTest, ControlCharactersDrawAsX)
{
    // Three characters give 18 vertices. The newline gets its own quad with the 'x' glyph's
    // texture coordinates and does not move the pen to a new line, so 'b' starts two advances (32
    // px) from the left.
    DrawDebugText("a\nb", {1, 1, 1}, 1.0f, 0.0f, 0.0f, 0, 0, 1.0f, 1.0f, 0, 0);
    ASSERT_EQ(Queued().Size(), 18u);
    const GlyphRecord* x = GetDebugFont()->GetFace().GetGlyph('x');
    EXPECT_NEAR(Queued()[6].u, x->x / 256.0f, 1e-6f);
    EXPECT_NEAR(Queued()[12].x, ClipX(2 * 16.0f / 480.0f), 1e-5f) << "no new line";
    FlushDebugText();
}

TEST_F(DebugTextTest, TextIsDrawnWhereItsGlyphsAre)
{
    // Clears to opaque black so that only pixels the glyph writes have a red channel above 0.5.
    m_device->Clear({0, 0, 0, 1}, 1);
    // A capital H at scale 4: 64 screen pixels per advance on a 480-pixel-high target.
    DrawDebugText("H", {1, 1, 1}, 4.0f, 0.25f, 0.25f, 0, 0, 1.0f, 1.0f, 0, 0);
    FlushDebugText();
    std::vector<float> pixels;
    Platform::GpuSurface* surface = m_target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0);
    ASSERT_EQ(m_device->GetGpuDevice()->ReadSurface(surface, pixels), Platform::kGpuOk);
    const GlyphRecord* h = GetDebugFont()->GetFace().GetGlyph('H');
    // A pen at 0.25 of a 480-pixel height is pixel 120 on both axes, and the glyph box scales its
    // pixel sizes by 4.
    const int left = 120, top = 120 + h->yOffset * 4;
    const int right = left + h->width * 4, bottom = top + h->height * 4;
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
        {
            // The surface is read as four floats per pixel, row by row, and channel 0 decides
            // whether a pixel is lit.
            const bool lit = pixels[(static_cast<size_t>(y) * 640 + x) * 4] > 0.5f;
            // The box allows one pixel of slack on its left and top and includes its right and
            // bottom edges, so edge rounding is not counted as outside.
            const bool inBox = x >= left - 1 && x <= right && y >= top - 1 && y <= bottom;
            (inBox ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_EQ(outside, 0) << "nothing lit outside the glyph's quad";
    // At least a fifth of the box area must be lit.
    EXPECT_GT(inside, (right - left) * (bottom - top) / 5) << "the glyph's strokes are drawn";
    // The H's crossbar: the middle of the glyph box is lit, the middle of its top edge is not.
    EXPECT_GT(pixels[(static_cast<size_t>((top + bottom) / 2) * 640 + (left + right) / 2) * 4], 0.5f);
    EXPECT_LT(pixels[(static_cast<size_t>(top + 4) * 640 + (left + right) / 2) * 4], 0.5f);
}

TEST_F(DebugTextTest, WindowWrapsByCharacterAndScrolls)
{
    DebugTextWindow small(0.0f, 0.0f, 1.0f, 0.1f, 0.025f, 0.75f);
    // With these sizes the small window shows one line, with a line step of 0.059375.
    EXPECT_EQ(small.GetVisibleLines(), 1u);
    EXPECT_FLOAT_EQ(small.GetLineStep(), 0.059375f);

    // Five characters of 0.025 fit a width of 0.13.
    DebugTextWindow window(0.0f, 0.0f, 0.13f, 0.2f, 0.0f, 0.75f);
    window.AddText("abcdefghijk");
    // Eleven characters at five per line wrap as "abcde", "fghij" and "k". The empty string below
    // still adds a line.
    ASSERT_EQ(window.GetLines().Size(), 3u);
    EXPECT_TRUE(window.GetLines()[0] == "abcde");
    EXPECT_TRUE(window.GetLines()[2] == "k");
    window.AddText("");
    EXPECT_EQ(window.GetLines().Size(), 4u);
    EXPECT_EQ(window.GetFirst(), 0u);
    window.SetAutoScroll(true);
    window.AddText("z");
    // With auto scroll the first visible line follows the end: five lines less the visible count.
    EXPECT_EQ(window.GetFirst(), 5u - window.GetVisibleLines());
    window.Clear();
    // After Clear there is nothing to scroll to, so ScrollDown leaves the first line at 0.
    window.ScrollDown();
    EXPECT_EQ(window.GetFirst(), 0u);
}

TEST_F(DebugTextTest, WatchPanelsListTheirValues)
{
    // A watch value with fixed text, so the drawn characters can be counted.
    struct FixedValue : WatchValue
    {
        explicit FixedValue(const char* text) : text(text) {}
        String GetText() override { return text; }
        String text;
    };
    auto panel = MakeOwned<WatchPanel>("Stats", 0.0f, 0.0f, 1.0f, 1.0f);
    panel->AddWatch("fps", SharedPtr<WatchValue>(new FixedValue("60")));
    panel->AddWatch("turn", SharedPtr<WatchValue>(new FixedValue("3")));
    panel->RemoveWatch("fps");
    EXPECT_EQ(panel->GetWatchCount(), 1u);
    // AddWatchPanel takes ownership; the cast turns panel into an rvalue so it can be moved in.
    AddWatchPanel(static_cast<OwnerPtr<WatchPanel>&&>(panel));
    EXPECT_TRUE(HasWatchPanel(MakeStringId("Stats")));
    DrawWatchPanels();
    // Only "turn: 3" remains after "fps" is removed: seven characters at six vertices each.
    EXPECT_EQ(Queued().Size(), 7u * 6u) << "\"turn: 3\"";
    FlushDebugText();
    RemoveWatchPanel(MakeStringId("Stats"));
    EXPECT_FALSE(HasWatchPanel(MakeStringId("Stats")));
}

TEST_F(DebugTextTest, MessageLogScrollsAndDrawsShadowedLines)
{
    MessageLog log(1);
    log.Write("one", {1, 0, 0});
    log.Write("old", {0, 1, 0}); // same first glyph as the first line
    MessageLogView view;
    // A disabled log queues nothing and leaves the view's elapsed time at 0.
    log.SetEnabled(false);
    view.Draw(log, 10.0f, 0.0f, 0.1f);
    EXPECT_TRUE(Queued().IsEmpty());
    EXPECT_EQ(view.GetElapsed(), 0.0f);
    log.SetEnabled(true);

    view.ScrollTo(-40.0f);
    // Ten draws of 0.05 give the view time to reach the target of −40 and stop there.
    for (int i = 0; i < 10; ++i)
    {
        view.Draw(log, 0.0f, 0.0f, 0.05f);
        FlushDebugText();
    }
    EXPECT_EQ(view.GetScrollPosition(), -40.0f);
    EXPECT_TRUE(view.IsScrollDone());

    // Divisor 100: the second line sits one line height (20 / 100) below the first.
    MessageLog scaledLog(100);
    // Copies the two entries into a log with divisor 100.
    for (const MessageLogEntry& entry : log.GetEntries())
        scaledLog.Write(entry.text, entry.colour);
    MessageLogView scaled;
    scaled.Draw(scaledLog, 10.0f, 5.0f, 0.0f);
    // Each line is drawn twice, shadow first and then text: 2 lines × 2 passes × 3 glyphs × 6
    // vertices = 72.
    ASSERT_EQ(Queued().Size(), 4u * 3u * 6u);
    const float firstTop = Queued()[18].y;  // line one, text (after its shadow)
    const float secondTop = Queued()[54].y; // line two, text
    // The difference is doubled because one screen unit spans two clip units vertically.
    EXPECT_NEAR(firstTop - secondTop, 2.0f * 0.2f, 1e-4f);
    EXPECT_NEAR(Queued()[0].x - Queued()[18].x, 2.0f * 0.01f / kAspect, 1e-5f) << "shadow one unit right";
    FlushDebugText();
}

} // namespace
