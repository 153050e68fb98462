#pragma once

class InputController;
class UiMovie;

// Gives this frame's mouse to a movie: a move event when the cursor moved,
// then a down event when the left button went down or an up event when it
// went up. Nothing while the mouse is blocked.
void FeedCursorToMovie(UiMovie& movie, const InputController& input);
