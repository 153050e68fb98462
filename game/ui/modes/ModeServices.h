#pragma once

class Hud;
class InputController;
class MatchAudio;
class ModeView;

// What the interface states reach besides the match context: the 3D view,
// the input controller (actions, pointer, cursor icon), the match's audio
// for their 1D sounds and the in-game HUD. Menu sounds go through the
// context's application. All must outlive the states; a null hud means no
// HUD (no button events, nothing counts as over it).
struct ModeServices
{
    ModeView* view = nullptr;
    InputController* input = nullptr;
    MatchAudio* audio = nullptr;
    Hud* hud = nullptr;
};
