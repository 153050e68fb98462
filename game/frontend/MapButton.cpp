/*
 * Builds the movie paths of one map cell from its prefix and suffix, and writes the cell's state
 * to them.
 */
#include "game/frontend/MapButton.h"

#include "Core/Format.h"
#include "game/ui/UiMovie.h"

namespace
{
// Joins the four parts in order. For example, prefix "grid", part ".hlt", suffix "01" and tail
// "._visible" give "grid.hlt01._visible".
String CellPath(const String& prefix, const char* part, const String& suffix, const char* tail)
{
    Format path("{0}{1}{2}{3}");
    path << prefix << part << suffix << tail;
    return String(path.CStr());
}
} // namespace

MapButton::MapButton(const String& prefix, const String& suffix, bool highlighted, bool set, bool available)
    : m_prefix(prefix), m_suffix(suffix), m_highlighted(highlighted)
{
    m_button.SetName(CellPath(prefix, ".map", suffix, ""));
    m_button.SetChosen(false);
    m_button.MarkSet(set);
    m_button.SetAvailable(available);
}

// The finished flag has no constructor argument, so it stays false until SetFinished is called.
void MapButton::Send(UiMovie& movie) const
{
    movie.SetVariable(CellPath(m_prefix, ".mapFinished", m_suffix, "._visible").CStr(),
                      UiMovieValue(m_finished));
    movie.SetVariable(CellPath(m_prefix, ".hlt", m_suffix, "._visible").CStr(), UiMovieValue(m_highlighted));
    m_button.Send(movie);
}
