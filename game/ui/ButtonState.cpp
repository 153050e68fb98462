/*
 * Moves the button's clip to its frame by calling gotoAndStop on "<name>". Unavailability wins
 * over the set flag, and the chosen flag plays no part.
 */
#include "game/ui/ButtonState.h"

#include "game/ui/UiMovie.h"

void ButtonState::Send(UiMovie& movie) const
{
    String path = m_name;
    path.Append(".gotoAndStop");
    const char* frame = !m_available ? "Unavailable" : (m_set ? "Set" : "NotSet");
    movie.Invoke(path.CStr(), UiMovieValue(frame));
}
