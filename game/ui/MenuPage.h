#pragma once

// One screen of the front end. Enter shows it (frame, texts, listeners),
// Leave undoes Enter, Update runs once per frame while it is current; each
// may switch pages.
class MenuPage
{
public:
    virtual ~MenuPage() = default;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Update() = 0;
};
