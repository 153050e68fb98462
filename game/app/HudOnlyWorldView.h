#pragma once

#include "game/match/events/CameraMoveEvent.h"
#include "game/match/play/WorldView.h"

#include <cmath>

class GameContext;
class MatchHud;

// The world view until the real one exists: no scene, an intro that counts
// as finished, every anchor at the origin; each frame it steps the match's
// HUD as the world view does (its update, and the turn's whole seconds left
// when the match has a time limit).
class HudOnlyWorldView final : public WorldView
{
public:
    HudOnlyWorldView(GameContext& context, MatchHud& hud) : m_context(context), m_hud(hud) {}

    void SetupLevelScene(uint32_t, float) override {}
    Vector3 GetTileAnchorPosition(const Tile&) const override { return Vector3(); }
    bool IsIntroCameraFinished() const override { return true; }
    void SkipIntro() override {}
    void Update() override;
    void ShowMemberLeftNotice(uint64_t) override {}
    SharedPtr<GameEvent> MakeCameraMoveToPlayerEvent(uint32_t) override
    {
        return SharedPtr<GameEvent>(new CameraMoveEvent(Vector3(), Vector3()));
    }
    void SetCameraRigPosition(const Vector3&) override {}
    void UpdateCameraControl(uint32_t) override {}
    void SetHudIndicator(uint32_t, uint32_t) override {}
    void ClearHudIndicator() override {}
    void ClearSelection() override {}
    void ClearTileHighlights() override {}
    void ClearRangeHighlights() override {}
    void OnTurnStarted() override {}
    void RebuildTile(const Tile&) override {}
    void UpdateWalkerModel(const Tile&) override {}

private:
    GameContext& m_context;
    MatchHud& m_hud;
};
