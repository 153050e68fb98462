#pragma once

#include "Core/String.h"
#include "game/ui/ButtonState.h"

class UiMovie;

// One cell of a twelve-map grid in the menu movie: its button state, its
// "finished" sign and its highlight. The setters change only the record;
// Send writes all three to the movie.
class MapButton
{
public:
    // The button is named prefix + ".map" + suffix and starts not chosen.
    MapButton(const String& prefix, const String& suffix, bool highlighted, bool set, bool available);

    const ButtonState& GetButton() const { return m_button; }
    void SetHighlighted(bool highlighted) { m_highlighted = highlighted; }
    void SetFinished(bool finished) { m_finished = finished; }
    void SetSelected(bool selected) { m_button.MarkSet(selected); }
    void SetAvailable(bool available) { m_button.SetAvailable(available); }
    bool IsAvailable() const { return m_button.IsAvailable(); }

    // The finished sign and the highlight (false ones too, so that a page can
    // clear a grid), then the button's frame.
    void Send(UiMovie& movie) const;

private:
    String m_prefix;
    ButtonState m_button;
    String m_suffix;
    bool m_finished = false;
    bool m_highlighted = false;
};
