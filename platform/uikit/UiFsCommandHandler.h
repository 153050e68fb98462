#pragma once

namespace Platform
{

class UiMovieView;

// Receives the commands a movie sends (its buttons' commands among them),
// inside UiMovieView::Advance of the view that holds it.
class UiFsCommandHandler
{
public:
    virtual ~UiFsCommandHandler() = default;
    virtual void Callback(UiMovieView& view, const char* command, const char* argument) = 0;
};

} // namespace Platform
