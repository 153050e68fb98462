#pragma once

class GameContext;

// MatchHud: what the world view's frame step asks of the in-game HUD (the UI
// manager's "gameUI" movie). The user interface implements it; NullMatchHud
// stands in until it exists.
class MatchHud
{
public:
    virtual ~MatchHud() = default;

    // Hides the HUD's error dialog ("_root.errorDialog._visible" false).
    virtual void HideErrorDialog() = 0;
    // Invokes method on the HUD movie with one text argument.
    virtual void InvokeMovie(const char* method, const char* argument) = 0;
    // The HUD's step of one frame: player panels, timer, tile information.
    virtual void Update(GameContext& context) = 0;
};
