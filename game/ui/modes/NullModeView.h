#pragma once

#include "game/ui/modes/ModeView.h"

// A view with nothing under the pointer and no camera or highlights; it
// keeps only the frame-rate flag.
class NullModeView final : public ModeView
{
public:
    int32_t PickAtScreenPoint(float, float, TilePosition&) override { return kPickNothing; }
    void UpdateCameraControl(uint32_t) override {}
    bool IsFpsVisible() const override { return m_fpsVisible; }
    void SetFpsVisible(bool visible) override { m_fpsVisible = visible; }
    void ExplodeBirdsAtCursor() override {}
    void ShowBuildHighlight(const Tile&, int32_t) override {}
    void ClearHighlights(const Tile&) override {}
    void SetHighlightLock(const Tile&, bool) override {}

private:
    bool m_fpsVisible = false;
};
