/*
 * Connects the match's play state to the 3D board: most calls go straight on to the owned
 * WorldViewImpl. Calls that name a tile look up that tile's visual by board position, and do
 * nothing or return 0 where the tile has no visual. A few methods also read the match, which they
 * reach through the context's MatchFacade. These are clearing a selection, clearing range
 * highlights and starting a turn, and they combine the current player, the local-player checks and
 * the build menu with visual changes. Tile effects arrive as StringIds and are mapped through a
 * fixed table to VisualTile member functions.
 */
#include "game/worldview/view/GameWorldView.h"

#include "Collision/CollisionFilter.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/PhysicsWorld.h"
#include "game/animation/AnimationPlayer.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/play/RangeHighlights.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchHud.h"
#include "game/match/turns/RuleQueries.h"
#include "game/worldview/camera/ScreenPicking.h"
#include "game/worldview/flight/VisualShell.h"
#include "game/worldview/flight/VisualTaxi.h"
#include "game/worldview/tiles/VisualTile.h"

namespace
{
// The tile effects the actions name, each with the visual's effect that
// plays it in the faction's colours.
struct NamedTileEffect
{
    // Compared as a StringId against the effect id that PlayTileEffect receives.
    const char* name;
    // Member function called on the tile's visual with the faction index.
    void (VisualTile::*play)(uint32_t faction);
};

// PlayTileEffect scans this table in order and stops at the first name that matches, so a name
// missing from it plays nothing. Adding an effect takes one row here plus the VisualTile method
// the row names.
constexpr NamedTileEffect kTileEffects[] = {
    {"Cannon_Fire", &VisualTile::PlayCannonFireEffect},
    {"Cannon_Impact", &VisualTile::PlayCannonHitEffect},
    {"Tile_Drop", &VisualTile::PlayTileDropEffect},
    {"Tile_Drop_Powerharvest", &VisualTile::PlayPowerHarvestDropEffect},
    {"Tile_Drop_Broken", &VisualTile::PlayBrokenDropEffect},
    {"TileTakeover", &VisualTile::PlayTakeoverEffect},
    {"Build_Barrack", &VisualTile::PlayBuildBarrackEffect},
    {"Build_Cannon", &VisualTile::PlayBuildCannonEffect},
    {"Build_Harvester", &VisualTile::PlayBuildHarvesterEffect},
    {"Build_Walker", &VisualTile::PlayBuildWalkerEffect},
    {"Taxi_Pickup", &VisualTile::PlayTaxiPickupEffect},
    {"Taxi_Dropoff", &VisualTile::PlayTaxiDropoffEffect},
};
} // namespace

// The implementation gets the same context, HUD and application and is owned for the view's whole
// life.
GameWorldView::GameWorldView(GameContext& context, MatchHud& hud, WorldViewApplication& app)
    : m_impl(new WorldViewImpl(context, hud, app))
{
}

GameWorldView::~GameWorldView() = default;

void GameWorldView::SetupLevelScene(uint32_t visualTheme, float dayNightCycleOffset)
{
    // The graphics settings are read from the application at each set-up, so the scene is built
    // with the current quality choices.
    m_impl->SetupLevelScene(visualTheme, dayNightCycleOffset, m_impl->GetApplication().GetGraphicsSettings());
}

Vector3 GameWorldView::GetTileAnchorPosition(const Tile& tile) const
{
    return m_impl->GetTileAnchorPosition(tile);
}

bool GameWorldView::IsIntroCameraFinished() const
{
    return m_impl->IsIntroCameraFinished();
}

void GameWorldView::SkipIntro()
{
    m_impl->SkipIntro();
}

void GameWorldView::Update()
{
    m_impl->Update();
}

void GameWorldView::ShowMemberLeftNotice(uint64_t memberId)
{
    m_impl->ShowPlayerLeft(memberId);
}

SharedPtr<GameEvent> GameWorldView::MakeCameraMoveToPlayerEvent(uint32_t playerIndex)
{
    // Null for a player without a tile to look at: the camera stays.
    return m_impl->MakeCameraMoveToPlayer(playerIndex);
}

void GameWorldView::SetCameraRigPosition(const Vector3& position)
{
    m_impl->SetCameraRigPosition(position);
}

void GameWorldView::UpdateCameraControl(uint32_t mask)
{
    m_impl->UpdateCameraControl(mask);
}

void GameWorldView::SetHudIndicator(uint32_t mode, uint32_t value)
{
    m_impl->SetHudIndicator(mode, value);
}

void GameWorldView::ClearHudIndicator()
{
    m_impl->ClearHudIndicator();
}

void GameWorldView::ClearSelection()
{
    // The focus indicators keep nothing of a selection. The build menu is
    // put away when the game is over, when the turn is not a local player's,
    // and when that local player owns a harvester; otherwise it stays as it
    // is. The HUD's end-turn dialog goes in every case.
    MatchFacade* match = m_impl->GetContext().GetMatch();
    // With no match, only the end-turn dialog below is hidden.
    if (match != nullptr)
    {
        const uint32_t current = match->GetCurrentPlayer();
        const Player* player = match->GetPlayer(current);
        // Example: on a local player's turn that is not over, deactivate starts false, and the
        // harvester check alone decides. If that player owns one harvester tile, the list is not
        // empty and the menu is switched off. If he owns none, it stays.
        bool deactivate = IsGameOver(*match) || !IsLocalPlayer(*match, current);
        // If the player or the grid is missing, deactivate keeps its value, so on a running local
        // turn the menu stays active.
        if (!deactivate && player != nullptr && match->GetMapGrid() != nullptr)
        {
            Vector<Tile*> harvesters;
            player->CollectHarvesterTiles(*match->GetMapGrid(), harvesters);
            deactivate = !harvesters.IsEmpty();
        }
        if (deactivate)
            match->GetBuildMenu().SetActive(false);
    }
    // This runs whether or not there is a match.
    m_impl->GetHud().InvokeMovie("_root.HideEndTurnDialog", "");
}

void GameWorldView::ClearTileHighlights()
{
    // A lambda with no captures converts to the plain function pointer that ForEachVisualTile
    // takes.
    ForEachVisualTile([](VisualTile& visual) { visual.ClearHighlights(); });
}

void GameWorldView::ClearRangeHighlights()
{
    // The range display marked only the tiles of the match's range set and
    // target list: their overlays go and their build highlights show again.
    // Every other tile keeps what it shows, the selected cannon's or walkers'
    // own tile among them, whatever the pointer rests on.
    MatchFacade* match = m_impl->GetContext().GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (grid == nullptr)
        return;
    // The range set comes first and the targets are appended after it. An index that appears in
    // both lists is handled twice.
    Vector<uint32_t> marked;
    match->GetRangeSetTiles(marked);
    if (const Vector<uint32_t>* targets = match->GetTargetList())
        for (uint32_t index : *targets)
            marked.PushBack(index);
    for (uint32_t index : marked)
    {
        // Indices the grid does not resolve, and tiles without a visual, are skipped.
        const Tile* tile = grid->TileByIndex(index);
        if (VisualTile* visual = tile != nullptr ? FindVisualTile(*tile) : nullptr)
        {
            visual->ClearHighlights();
            visual->LockBuildHighlight();
        }
    }
}

void GameWorldView::OnTurnStarted()
{
    // The build menu is the new current player's when he sits at this
    // machine, worked out afresh for him.
    MatchFacade* match = m_impl->GetContext().GetMatch();
    if (match == nullptr)
        return;
    const uint32_t current = match->GetCurrentPlayer();
    const bool local = IsLocalPlayer(*match, current);
    // The menu is set before the early return, so it is switched off on a remote player's turn.
    match->GetBuildMenu().SetActive(local);
    const Player* player = match->GetPlayer(current);
    // A remote or missing player gets neither a menu refresh nor a HUD call.
    if (!local || player == nullptr)
        return;
    // The menu is updated for this player before the HUD's action frame is told to update.
    match->GetBuildMenu().Update(*player);
    m_impl->GetHud().InvokeMovie("_root.actionFrame.Update", "");
}

void GameWorldView::RebuildTile(const Tile& tile)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->Rebuild();
}

uint32_t GameWorldView::GetVisualTheme() const
{
    return m_impl->GetVisualTheme();
}

void GameWorldView::UpdateWalkerModel(const Tile& tile)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->UpdateWalkerModel();
}

VisualTile* GameWorldView::FindVisualTile(const Tile& tile) const
{
    // The lookup goes by board position, so any Tile object at the same position finds the same
    // visual.
    return m_impl->GetVisualTile(tile.GetPosition());
}

void GameWorldView::ForEachVisualTile(void (*apply)(VisualTile&)) const
{
    MatchFacade* match = m_impl->GetContext().GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (grid == nullptr)
        return;
    // Indices run from 0 to the tile count minus 1, and tiles with no visual are skipped.
    for (uint32_t i = 0; i < grid->GetTileCount(); ++i)
        if (VisualTile* visual = FindVisualTile(*grid->TileByIndex(i)))
            apply(*visual);
}

void GameWorldView::ShowBuildHighlight(const Tile& tile, uint32_t kind)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->ShowBuildHighlight(kind);
}

void GameWorldView::SetHighlightLock(const Tile& tile, bool locked)
{
    // The callers' lock is the tile's switch for its highlights: false hides
    // them and keeps them hidden, true lets them show again.
    if (VisualTile* visual = FindVisualTile(tile))
        visual->SetHighlightsEnabled(locked);
}

void GameWorldView::RefreshBuildHighlight(const Tile& tile)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->RefreshBuildHighlight();
}

void GameWorldView::ClearTileHighlight(const Tile& tile)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->ClearHighlights();
}

void GameWorldView::ShowRange(uint32_t tileIndex, int32_t kind, uint32_t playerIndex)
{
    // Without a match nothing is shown. The match is passed for two separate parameters of
    // ShowRangeHighlights.
    if (MatchFacade* match = m_impl->GetContext().GetMatch())
        ShowRangeHighlights(*match, *match, *m_impl, tileIndex, kind, playerIndex);
}

void GameWorldView::PlaceFocusIndicator(uint32_t playerIndex, uint32_t layers, float lift)
{
    // The indicator stands over the player's focused tile; without one there
    // is nowhere to place it.
    MatchFacade* match = m_impl->GetContext().GetMatch();
    const Player* player = match != nullptr ? match->GetPlayer(playerIndex) : nullptr;
    PlayerFocusIndicator* indicator = m_impl->GetFocusIndicator(playerIndex);
    // The player, his focus tile and the indicator must all exist; if any is missing, the
    // indicator stays where it was.
    if (player != nullptr && player->GetFocusTile() != nullptr && indicator != nullptr)
        indicator->PlaceOnTile(layers, lift);
}

void GameWorldView::ShowFocusArrow(uint32_t playerIndex, const Tile& source, const Tile& target)
{
    if (PlayerFocusIndicator* indicator = m_impl->GetFocusIndicator(playerIndex))
        indicator->ShowArrow(source, target);
}

// The indicator's visibility and move look are those of the move arrow it
// drives: shown or hidden, in its normal (0) or red (1) colour.
void GameWorldView::SetFocusIndicatorVisible(uint32_t playerIndex, bool visible)
{
    if (PlayerFocusIndicator* indicator = m_impl->GetFocusIndicator(playerIndex))
        indicator->SetArrowVisible(visible);
}

void GameWorldView::SetFocusMoveLook(uint32_t playerIndex, uint32_t look)
{
    if (PlayerFocusIndicator* indicator = m_impl->GetFocusIndicator(playerIndex))
        indicator->SetArrowColour(look);
}

void GameWorldView::SetTileHeight(const Tile& tile, uint32_t layers, float lift)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->SetHeight(layers, lift);
}

float GameWorldView::PlayTileAnimation(const Tile& tile, int32_t type)
{
    // A negative type never reaches the visual, so it is never cast to a huge unsigned value.
    VisualTile* visual = type >= 0 ? FindVisualTile(tile) : nullptr;
    const SharedPtr<AnimationPlayer> player =
        visual != nullptr ? visual->PlayAnimation(static_cast<uint32_t>(type)) : SharedPtr<AnimationPlayer>();
    // The result is 0 when nothing was started, whether there was no visual, a negative type or no
    // player returned.
    return player ? player->GetLength() : 0.0f;
}

void GameWorldView::RewindTileAnimation(const Tile& tile, int32_t type)
{
    if (VisualTile* visual = type >= 0 ? FindVisualTile(tile) : nullptr)
        visual->RewindAnimation(static_cast<uint32_t>(type));
}

float GameWorldView::GetTileAnimationLength(const Tile& tile, int32_t type) const
{
    const VisualTile* visual = type >= 0 ? FindVisualTile(tile) : nullptr;
    // The same guard as PlayTileAnimation: a negative type or a missing visual gives 0.
    return visual != nullptr ? visual->GetAnimationLength(static_cast<uint32_t>(type)) : 0.0f;
}

void GameWorldView::ApplyTileLayerTexture(const Tile& tile)
{
    if (VisualTile* visual = FindVisualTile(tile))
        visual->ApplyLayerTexture();
}

float GameWorldView::StartTileCollapse(const Tile& tile, int32_t modelType, int32_t assetType)
{
    VisualTile* visual = FindVisualTile(tile);
    // The checks come before the casts, because a negative int cast to uint32_t would become a
    // very large index.
    if (visual == nullptr || modelType < 0 || assetType < 0)
        return 0.0f;
    visual->StartCollapse(static_cast<uint32_t>(modelType), static_cast<uint32_t>(assetType));
    // The length returned is that of the model-type animation, not of the asset type.
    return visual->GetAnimationLength(static_cast<uint32_t>(modelType));
}

void GameWorldView::RemoveVisualTile(const Tile& tile)
{
    m_impl->RemoveVisualTile(tile);
}

uint32_t GameWorldView::GetTileRotationSector(const Tile& tile) const
{
    const VisualTile* visual = FindVisualTile(tile);
    // A tile without a visual reports sector 0, the same as a real sector 0.
    return visual != nullptr ? static_cast<uint32_t>(visual->GetRotationSector()) : 0u;
}

void GameWorldView::PlayTileEffect(const Tile& tile, StringId effect, uint32_t faction)
{
    VisualTile* visual = FindVisualTile(tile);
    if (visual == nullptr)
        return;
    for (const NamedTileEffect& named : kTileEffects)
    {
        // A StringId is built from each name on every call, and the first match plays and ends the
        // search.
        if (StringId(named.name) == effect)
        {
            (visual->*named.play)(faction);
            return;
        }
    }
}

bool GameWorldView::IsCameraShaking() const
{
    const CameraRig* rig = m_impl->GetRig();
    // With no rig, the camera counts as not shaking.
    return rig != nullptr && rig->IsShaking();
}

void GameWorldView::StartCameraShake(StringId name, bool loop, float intensity)
{
    if (CameraRig* rig = m_impl->GetRig())
        rig->StartShake(name, loop, intensity);
}

void GameWorldView::FadeOutCameraShake(float seconds)
{
    if (CameraRig* rig = m_impl->GetRig())
        rig->FadeOutShake(seconds);
}

Vector3 GameWorldView::GetCameraRigPosition() const
{
    return m_impl->GetCameraRigPosition();
}

void GameWorldView::Draw(SceneRenderer* renderer, ParticleRendererInterface* particles, RenderDevice* device)
{
    m_impl->Draw(renderer, particles, device);
}

void GameWorldView::Unload()
{
    m_impl->Unload();
}

void GameWorldView::SetCameraAspectRatio(float aspect)
{
    m_impl->SetCameraAspectRatio(aspect);
}

int32_t GameWorldView::PickTileAtScreenPoint(float x, float y, StringId group, TilePosition& tile)
{
    // A group nothing was ever put in holds nothing to hit; looking it up
    // rather than adding it keeps the pick from registering groups.
    PhysicsWorld* world = m_impl->GetContext().GetPhysicsWorld();
    // No world or an unknown group both give kPickNone before any filter is built.
    const CollisionGroup* found = world != nullptr ? world->GetGroupRegistry().Find(group) : nullptr;
    if (found == nullptr)
        return kPickNone;
    // The filter lets through only the bit of the one group that was found.
    CollisionFilter filter(&world->GetGroupRegistry());
    filter.AddGroupBit(*found);
    // Results other than kPickNone, including a hit, come from the implementation's pick.
    return m_impl->PickAtScreenPoint(x, y, tile.column, tile.row, &filter);
}

void GameWorldView::HitBirdsAtCursor()
{
    m_impl->HitBirdsAtCursor();
}

void GameWorldView::SetTurretRotation(const Tile& tile, float yaw)
{
    m_impl->SetTurretRotation(tile, yaw);
}

Vector3 GameWorldView::GetTurretPivot(const Tile& tile) const
{
    return m_impl->GetTurretPivot(tile);
}

uint32_t GameWorldView::PrepareShell(const Tile& source, const Tile& target)
{
    return m_impl->PrepareShell(source, target);
}

float GameWorldView::GetShellBarrelAngle(const Tile& source, const Tile& target) const
{
    return m_impl->GetShellBarrelAngle(source, target);
}

void GameWorldView::FireShell(uint32_t shell)
{
    m_impl->FireShell(shell);
}

bool GameWorldView::HasShellLanded(uint32_t shell) const
{
    const VisualShell* found = m_impl->FindShell(shell);
    // A shell id that is not found counts as landed, so a caller waiting on a shell that is gone
    // stops waiting.
    return found == nullptr || found->IsFinished();
}

void GameWorldView::SetBarrelRotation(const Tile& tile, float pitch)
{
    m_impl->SetBarrelRotation(tile, pitch);
}

float GameWorldView::PrepareFireAnimation(const Tile& tile, float yaw)
{
    return m_impl->PrepareFireAnimation(tile, yaw);
}

void GameWorldView::PlayFireAnimation(const Tile& tile)
{
    m_impl->PlayFireAnimation(tile);
}

bool GameWorldView::IsFireAnimationPlaying(const Tile& tile) const
{
    return m_impl->IsFireAnimationPlaying(tile);
}

uint32_t GameWorldView::StartTaxiFlight(const Tile& source, const Tile& target, uint32_t player,
                                        const WeakPtr<TaxiFlightListener>& listener)
{
    // The listener is held weakly, so the flight does not keep it alive. The id returned is the
    // one that GetTaxiFlight takes.
    return m_impl->StartTaxi(source, target, player, listener);
}

bool GameWorldView::GetTaxiFlight(uint32_t taxi, TaxiFlight& flight) const
{
    return m_impl->GetTaxiFlight(taxi, flight);
}

Vector3 GameWorldView::GetCameraViewPoint(const Vector3& position) const
{
    return m_impl->GetCameraViewPoint(position);
}
