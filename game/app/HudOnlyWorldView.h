#pragma once

#include "game/match/play/NullWorldView.h"

class GameContext;
class MatchHud;

// The world view until the real one exists: no scene, an intro that counts
// as finished, every anchor at the origin; each frame it steps the match's
// HUD as the world view does (its update, and the turn's whole seconds left
// when the match has a time limit).
class HudOnlyWorldView final : public NullWorldView
{
public:
    HudOnlyWorldView(GameContext& context, MatchHud& hud) : m_context(context), m_hud(hud) {}

    void Update() override;

private:
    GameContext& m_context;
    MatchHud& m_hud;
};
