#pragma once
// Developer text on screen through the debug font. Screen units: x from 0 at
// the left to the target's aspect ratio at the right, y from 0 at the top to
// 1 at the bottom; glyph pixels become screen units by scale / 480.

#include "Core/String.h"
#include "Math/ColourRgb.h"

#include <cstdint>

class DebugFont;
class RenderDevice;

// Makes the process-wide debug font and makes FatalErrorScreen the message
// handler of fatal errors (and the code handler too when codeHandlerOff is 0).
void CreateDebugFont(RenderDevice* device, uint32_t unused, int codeHandlerOff);
// Destroys every watch panel, then the font.
void DestroyDebugFont();
DebugFont* GetDebugFont();

// Queues the glyph quads of one string placed in a box (drawn at the next flush).
void DrawDebugText(const String& text, const ColourRgb& colour, float scale, float x, float y,
                   int screenAlignX, int screenAlignY, float boxWidth, float boxHeight, int textAlignX,
                   int textAlignY);
void FlushDebugText();
// The aspect ratio of the device's current render target (the back buffer
// when none is bound); 4:3 without a font.
float GetDebugScreenAspect();

float DebugCharacterAdvance(unsigned char c, float scale);
float DebugTextWidth(const String& text, float scale);
float DebugLineHeight(float scale);

// A fatal-error display: writes the message on screen, shows it in a message
// box and ends the process.
[[noreturn]] void FatalErrorScreen(const char* message);
