#pragma once

class UiMovie;

// Receives the commands a movie sends (its buttons' commands among them),
// each with one text argument, inside the owner's advance of that movie.
class UiCommandHandler
{
public:
    virtual ~UiCommandHandler() = default;
    virtual void Callback(UiMovie& movie, const char* command, const char* argument) = 0;
};
