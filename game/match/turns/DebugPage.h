#pragma once

#include <cstdint>

// DebugPage: a developer page attached to the match (MatchFacade::SetDebugPage).
// The world view draws it every frame; the developer cursor events move its
// cursor, so a cursor step is ordered with the current player's other events.
class DebugPage
{
public:
    virtual ~DebugPage() = default;

    // Mode 1 draws the page on screen with the debug font; any other mode
    // writes it to the debugger output, once per change.
    virtual void Draw(int32_t mode) = 0;
    virtual void SelectNext() = 0;
    virtual void SelectPrevious() = 0;
    // The id of the row under the cursor; -1 when none is.
    virtual int32_t GetSelectedId() const = 0;
};
