/*
 * Keeps one world view for each GameContext and forwards drawing, unloading, camera and projection
 * calls to it. Each entry holds only a WeakPtr, so the SharedPtr returned by Create owns the view,
 * and an entry goes dead once every caller drops it. Create first prunes dead entries and any
 * older entry for the same context. Find returns the first live view for a context, and each
 * forwarding call does nothing, or returns false, when there is none.
 */
#include "game/worldview/view/WorldViews.h"

#include "Scene/PerspectiveCameraNode.h"
#include "game/match/board/MapGrid.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/worldview/camera/ScreenProjection.h"
#include "game/worldview/view/GameWorldView.h"
#include "game/worldview/view/WorldViewImpl.h"

SharedPtr<WorldView> WorldViews::Create(GameContext& context, MatchHud& hud)
{
    // Entries whose views have gone make room first.
    for (size_t i = m_views.Size(); i > 0; --i)
    {
        // Walking backwards keeps EraseAt from shifting an entry that has not been checked yet.
        if (m_views[i - 1].view.IsExpired() || m_views[i - 1].context == &context)
            m_views.EraseAt(i - 1);
    }
    SharedPtr<GameWorldView> view(new GameWorldView(context, hud, m_app));
    m_views.PushBack(Entry{&context, WeakPtr<GameWorldView>(view)});
    return SharedPtr<WorldView>(view);
}

GameWorldView* WorldViews::Find(GameContext& match)
{
    for (const Entry& entry : m_views)
    {
        if (entry.context == &match && !entry.view.IsExpired())
            return entry.view.Lock().Get();
    }
    return nullptr;
}

void WorldViews::Draw(GameContext& match, SceneRenderer* renderer, ParticleRendererInterface* particles,
                      RenderDevice* device)
{
    if (GameWorldView* view = Find(match))
        view->Draw(renderer, particles, device);
}

void WorldViews::Unload(GameContext& match)
{
    if (GameWorldView* view = Find(match))
        view->Unload();
}

void WorldViews::SetCameraAspectRatio(GameContext& match, float aspect)
{
    if (GameWorldView* view = Find(match))
        view->SetCameraAspectRatio(aspect);
}

bool WorldViews::GetCameraPose(GameContext& match, CameraPose& pose)
{
    const GameWorldView* view = Find(match);
    const CameraNode* camera = view != nullptr ? view->GetImpl().GetCamera() : nullptr;
    if (camera == nullptr)
        return false;
    CameraAccess access;
    access.Set(camera);
    pose.position = access.GetPosition();
    pose.forward = access.GetForward();
    pose.up = access.GetUp();
    return true;
}

bool WorldViews::ProjectTile(GameContext& match, const Tile& tile, const Vector3& offset, float& u, float& v)
{
    const GameWorldView* view = Find(match);
    return view != nullptr && view->GetImpl().ProjectTileToView(tile, offset, u, v);
}

// The index is checked against the tile count before lookup. The result is true only when the
// centre projects inside [0, 1] on both axes, so u = 1.2 gives false even though u and v have been
// written.
bool WorldViews::ProjectTileCentre(GameContext& match, uint32_t tileIndex, float& u, float& v)
{
    const MatchFacade* facade = match.GetMatch();
    const MapGrid* grid = facade != nullptr ? facade->GetMapGrid() : nullptr;
    const Tile* tile =
        grid != nullptr && tileIndex < grid->GetTileCount() ? grid->TileByIndex(tileIndex) : nullptr;
    if (tile == nullptr || !ProjectTile(match, *tile, Vector3{0.0f, 0.0f, 0.0f}, u, v))
        return false;
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

uint32_t WorldViews::CountLiveViews() const
{
    uint32_t count = 0;
    for (const Entry& entry : m_views)
    {
        if (!entry.view.IsExpired())
            ++count;
    }
    return count;
}
