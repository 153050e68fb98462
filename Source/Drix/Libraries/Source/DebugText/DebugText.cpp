/*
 * Keeps one global debug font and lays out text for it in screen units, where the screen is 1 high
 * and as wide as its aspect ratio, and 480 font pixels make one unit. Creating the font also
 * routes fatal errors to FatalErrorScreen. DrawDebugText only queues glyph quads and
 * FlushDebugText draws them. While no font exists, the calls do nothing or fall back to the
 * embedded metrics.
 */
#include "DebugText/DebugText.h"

#include "Core/FatalError.h"
#include "DebugText/DebugFont.h"
#include "DebugText/DebugTextWindow.h"
#include "DebugText/WatchPanel.h"
#include "Rendering/RenderTarget.h"
#include "platform/os/MessageBox.h"
#include "platform/window/MessagePump.h"
#include "platform/window/WindowMessages.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
OwnerPtr<DebugFont> s_font;
// Counts fatal screens in progress, so that a fatal error raised while one is showing exits at
// once.
int s_fatalScreensRunning = 0;

// Without a font the metrics are those of the embedded one.
constexpr float kFallbackAdvance = 16.0f;
constexpr float kFallbackBase = 22.0f;
// For example, an advance of 16 pixels at scale 1 becomes 16/480 of a unit.
constexpr float kPixelsPerUnit = 480.0f;

void FatalMessageToScreen(const char* message)
{
    FatalErrorScreen(message);
}

int FatalCodeToScreen(int32_t, const char* message)
{
    // The code is ignored. FatalErrorScreen ends in std::exit, so control never returns here.
    FatalErrorScreen(message);
}

float BoxPosition(int alignment, float position, float size, float extent)
{
    // 0 measures from the start and 2 from the far edge; 1 centres the box, offset by position;
    // any other value gives 0. At extent 4/3, size 0.5 and position 0.1, alignment 2 gives 0.733.
    switch (alignment)
    {
    case 0:
        return position;
    case 1:
        return extent / 2.0f + position - size / 2.0f;
    case 2:
        return extent - position - size;
    default:
        return 0.0f;
    }
}
} // namespace

void CreateDebugFont(RenderDevice* device, uint32_t, int codeHandlerOff)
{
    // The second argument is unused. The message handler is always set; the code handler is set
    // only when codeHandlerOff is 0.
    s_font = MakeOwned<DebugFont>(device);
    SetFatalMessageHandler(FatalMessageToScreen);
    if (codeHandlerOff == 0)
        SetFatalErrorHandler(FatalCodeToScreen);
}

void DestroyDebugFont()
{
    DestroyWatchPanels();
    s_font.Reset();
}

DebugFont* GetDebugFont()
{
    return s_font.Get();
}

float GetDebugScreenAspect()
{
    if (!s_font)
        return 4.0f / 3.0f;
    RenderDevice* device = s_font->GetDevice();
    // The current render target is preferred, then the back buffer; with neither of them, or with
    // no font, the aspect is 4/3.
    RenderTarget* target =
        device->GetCurrentTarget() ? device->GetCurrentTarget() : device->GetBackBufferTarget();
    return target ? target->GetAspectRatio(device) : 4.0f / 3.0f;
}

float DebugCharacterAdvance(unsigned char c, float scale)
{
    const GlyphRecord* glyph = s_font ? s_font->GetFace().GetGlyph(c) : nullptr;
    const float advance = glyph ? static_cast<float>(glyph->xAdvance) : kFallbackAdvance;
    return advance * scale / kPixelsPerUnit;
}

float DebugTextWidth(const String& text, float scale)
{
    float width = 0.0f;
    // Each byte counts as one character, and the advances are summed with no kerning.
    for (size_t i = 0; i < text.Size(); ++i)
        width += DebugCharacterAdvance(static_cast<unsigned char>(text.CStr()[i]), scale);
    return width;
}

float DebugLineHeight(float scale)
{
    const float base =
        s_font ? static_cast<float>(s_font->GetFace().GetGlyphTable().GetBase()) : kFallbackBase;
    return base * scale / kPixelsPerUnit;
}

void DrawDebugText(const String& text, const ColourRgb& colour, float scale, float x, float y,
                   int screenAlignX, int screenAlignY, float boxWidth, float boxHeight, int textAlignX,
                   int textAlignY)
{
    if (!s_font)
        return;
    const float aspect = GetDebugScreenAspect();
    const float boxX = BoxPosition(screenAlignX, x, boxWidth, aspect);
    float boxY = 0.0f;
    // Same rule as BoxPosition, with an extent of 1 (the screen height).
    if (screenAlignY == 0)
        boxY = y;
    else if (screenAlignY == 1)
        boxY = y + 0.5f - boxHeight / 2.0f;
    else if (screenAlignY == 2)
        boxY = 1.0f - y - boxHeight;

    const float width = DebugTextWidth(text, scale);
    const float lineHeight = DebugLineHeight(scale);
    float penX = 0.0f;
    // The text's width and one line height place it inside the box; other alignment values leave
    // the pen at 0.
    if (textAlignX == 0)
        penX = boxX;
    else if (textAlignX == 1)
        penX = boxX + (boxWidth - width) / 2.0f;
    else if (textAlignX == 2)
        penX = boxX + boxWidth - width;
    float penY = 0.0f;
    if (textAlignY == 0)
        penY = boxY;
    else if (textAlignY == 1)
        penY = boxY + (boxHeight - lineHeight) / 2.0f;
    else if (textAlignY == 2)
        penY = boxY + boxHeight - lineHeight;

    const DebugFontFace& face = s_font->GetFace();
    const float pageWidth = face.GetGlyphTable().GetPageWidth();
    const float pageHeight = face.GetGlyphTable().GetPageHeight();
    const float k = scale / kPixelsPerUnit;
    // There is no line breaking: every byte moves the pen along one line. A byte without a glyph
    // draws nothing but still advances the pen by the fallback width.
    for (size_t i = 0; i < text.Size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text.CStr()[i]);
        if (const GlyphRecord* g = face.GetGlyph(c))
        {
            const float top = penY + g->yOffset * k;
            const float right = penX + g->width * k;
            const float bottom = top + g->height * k;
            // The texture coordinates are the glyph's pixel rectangle divided by the page size.
            const float u0 = g->x / pageWidth, u1 = (g->x + g->width) / pageWidth;
            const float v0 = g->y / pageHeight, v1 = (g->y + g->height) / pageHeight;
            const DebugQuadCorner corners[4] = {
                {penX, top, u0, v0}, {right, top, u1, v0}, {penX, bottom, u0, v1}, {right, bottom, u1, v1}};
            s_font->AddQuad(corners, colour);
        }
        penX += DebugCharacterAdvance(c, scale);
    }
}

void FlushDebugText()
{
    if (s_font)
        s_font->Flush();
}

void FatalErrorScreen(const char* message)
{
    // A second entry, caused by a fatal error inside this screen, exits without drawing anything.
    if (s_fatalScreensRunning > 0)
        std::exit(1);
    ++s_fatalScreensRunning;
    if (s_font)
    {
        DebugTextWindow window(0.05f, 0.05f, GetDebugScreenAspect() - 0.1f, 0.9f, 0.025f, 0.75f);
        window.AddText("An error has occurred.");
        window.AddText("");
        window.AddText(message);
        window.Draw();
    }
    const bool shown =
        Platform::ShowMessageBox("An error has occured.", message, Platform::MessageBoxKind::Error);
    if (s_font)
    {
        DrawDebugText("Press escape to launch the debugger.", {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, 0.0f, 1, 1,
                      1.0f, 1.0f, 1, 1);
        RenderDevice* device = s_font->GetDevice();
        // A scene is begun only if none is open, so the flush always has one to draw into.
        if (!device->IsInScene())
            device->BeginScene();
        s_font->Flush();
        device->EndScene();
        s_font->Present();
    }
    // Keep the message on screen until the window is closed; without a screen
    // (the message box could not be shown) there is nobody to close it.
    while (shown)
    {
        Platform::Message m;
        if (!Platform::PeekMessage(m))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (m.message == Platform::kMsgQuit)
            break;
        Platform::DispatchMessage(m);
    }
    std::exit(1);
}
