#pragma once

#include "game/match/events/CameraMoveEvent.h"
#include "game/match/play/WorldView.h"

// The world view of a headless match (no application's scene to show in):
// shows nothing, has no intro (it counts as finished at once), every anchor
// at the origin, and a camera move that stays where it is.
class NullWorldView : public WorldView
{
public:
    void SetupLevelScene(uint32_t visualTheme, float) override { m_visualTheme = visualTheme; }
    uint32_t GetVisualTheme() const override { return m_visualTheme; }
    Vector3 GetTileAnchorPosition(const Tile&) const override { return Vector3(); }
    bool IsIntroCameraFinished() const override { return true; }
    void SkipIntro() override {}
    void Update() override {}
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
    void ShowBuildHighlight(const Tile&, uint32_t) override {}
    void SetHighlightLock(const Tile&, bool) override {}
    void RefreshBuildHighlight(const Tile&) override {}
    void ShowRange(uint32_t, int32_t, uint32_t) override {}
    void PlaceFocusIndicator(uint32_t, uint32_t, float) override {}
    void SetFocusIndicatorVisible(uint32_t, bool) override {}
    void ShowFocusArrow(uint32_t, const Tile&, const Tile&) override {}
    void SetFocusMoveLook(uint32_t, uint32_t) override {}
    void SetTileHeight(const Tile&, uint32_t, float) override {}

private:
    uint32_t m_visualTheme = 0;
};
