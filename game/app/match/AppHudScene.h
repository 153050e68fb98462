#pragma once

#include "game/ui/HudScene.h"
#include "game/worldview/view/WorldViews.h"

class GameContext;

// The HUD's view of the board: the world view the application made for the
// running match projects each tile's figures to where the tile shows. Before
// a match has a view (or after it has gone) nothing is placed.
class AppHudScene final : public HudScene
{
public:
    explicit AppHudScene(WorldViews& views) : m_views(views) {}

    // The match whose world view places the figures from now on.
    void SetMatch(GameContext* match) { m_match = match; }

    bool ProjectTile(const Tile& tile, const Vector3& offset, float& u, float& v) const override
    {
        return m_match != nullptr && m_views.ProjectTile(*m_match, tile, offset, u, v);
    }

private:
    WorldViews& m_views;
    GameContext* m_match = nullptr;
};
