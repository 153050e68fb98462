#pragma once

#include "game/ui/modes/ModeView.h"

class GameContext;

// The modes' view over the match's world view as it stands: the camera
// control goes to the world view; the world view cannot pick yet, so nothing
// is ever under the pointer, and tiles have no build highlights to show.
class WorldModeView final : public ModeView
{
public:
    // context must outlive the view; its world view may come and go.
    explicit WorldModeView(GameContext& context) : m_context(context) {}

    int32_t PickAtScreenPoint(float, float, TilePosition&) override { return kPickNothing; }
    void UpdateCameraControl(uint32_t mask) override;
    bool IsFpsVisible() const override { return m_fpsVisible; }
    void SetFpsVisible(bool visible) override { m_fpsVisible = visible; }
    void ExplodeBirdsAtCursor() override {}
    void ShowBuildHighlight(const Tile&, int32_t) override {}
    void ClearHighlights(const Tile&) override {}
    void SetHighlightLock(const Tile&, bool) override {}

private:
    GameContext& m_context;
    bool m_fpsVisible = false;
};
