#pragma once

#include "game/ui/modes/ModeView.h"

class GameContext;

// The modes' view over the match's world view: the pick among the tile
// toppings, the camera control and the tiles' build highlights go to the
// world view while there is one; without it nothing is under the pointer.
class WorldModeView final : public ModeView
{
public:
    // context must outlive the view; its world view may come and go.
    explicit WorldModeView(GameContext& context) : m_context(context) {}

    int32_t PickAtScreenPoint(float x, float y, TilePosition& tile) override;
    void UpdateCameraControl(uint32_t mask) override;
    // The world view's frame-rate display; without a world view nothing shows.
    bool IsFpsVisible() const override;
    void SetFpsVisible(bool visible) override;
    void ExplodeBirdsAtCursor() override;
    void ShowBuildHighlight(const Tile& tile, int32_t modeId) override;
    void ClearHighlights(const Tile& tile) override;
    void SetHighlightLock(const Tile& tile, bool locked) override;

private:
    GameContext& m_context;
};
