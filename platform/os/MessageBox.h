#pragma once

namespace Platform
{

// Shows a modal error box with the given caption and text and waits until the
// user closes it. The text also goes to standard error, so that the message is
// not lost where no display exists (the box then fails to open and the call
// returns at once).
void ShowErrorMessageBox(const char* caption, const char* text);

} // namespace Platform
