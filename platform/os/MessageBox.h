#pragma once

namespace Platform
{

enum class MessageBoxKind
{
    Error,
    Warning,
    Information,
};

// Shows a modal message box with an OK button, with or without a window
// (it has no parent), and waits until it is dismissed. The text also goes
// to standard error. With a headless video driver (offscreen, dummy) or no
// display, nothing is shown. Returns true when the box was shown.
bool ShowMessageBox(const char* title, const char* text, MessageBoxKind kind);

} // namespace Platform
