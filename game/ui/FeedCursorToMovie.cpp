/*
 * Forwards this frame's mouse state from the input controller to a movie in cursor coordinates. A
 * move is sent first, then at most one button event.
 */
#include "game/ui/FeedCursorToMovie.h"

#include "game/ui/UiMovie.h"
#include "game/ui/input/InputController.h"

void FeedCursorToMovie(UiMovie& movie, const InputController& input)
{
    if (input.IsMouseBlocked())
        return;
    const CursorPosition cursor = input.GetCursorPosition();
    if (input.HasMouseMoved())
        movie.HandleMouseEvent(UiMouseEventKind::Move, cursor.x, cursor.y);
    // A press and a release in the same frame send only the down event.
    if (input.IsActionPressed(InputAction::MouseLeft))
        movie.HandleMouseEvent(UiMouseEventKind::Down, cursor.x, cursor.y);
    else if (input.IsActionReleased(InputAction::MouseLeft))
        movie.HandleMouseEvent(UiMouseEventKind::Up, cursor.x, cursor.y);
}
