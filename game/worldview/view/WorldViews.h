#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"
#include "Math/Vector3.h"
#include "game/worldview/view/WorldViewAccess.h"

class GameContext;
class GameWorldView;
class Tile;
class MatchHud;
class WorldView;
class WorldViewApplication;

// Makes the world views of the application's matches and reaches each again
// by its match, to draw it, unload it and fit its camera. A match whose view
// has gone (or was never made here) is passed over.
class WorldViews final : public WorldViewAccess
{
public:
    explicit WorldViews(WorldViewApplication& app) : m_app(app) {}

    SharedPtr<WorldView> Create(GameContext& context, MatchHud& hud);
    // The live view made for the match; null when there is none.
    GameWorldView* Find(GameContext& match);
    // Where a point offset from the tile's anchor shows in the match's view
    // (normalised, v down); false when the match has no live view here.
    bool ProjectTile(GameContext& match, const Tile& tile, const Vector3& offset, float& u, float& v);

    void Draw(GameContext& match, SceneRenderer* renderer, ParticleRendererInterface* particles,
              RenderDevice* device) override;
    void Unload(GameContext& match) override;
    void SetCameraAspectRatio(GameContext& match, float aspect) override;
    bool GetCameraPose(GameContext& match, CameraPose& pose) override;
    bool ProjectTileCentre(GameContext& match, uint32_t tileIndex, float& u, float& v) override;
    uint32_t CountLiveViews() const override;

private:
    struct Entry
    {
        GameContext* context = nullptr;
        WeakPtr<GameWorldView> view;
    };

    WorldViewApplication& m_app;
    Vector<Entry> m_views;
};
