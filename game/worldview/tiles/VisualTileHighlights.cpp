// The tile's highlight overlays: switching them and choosing the one the
// build menu's current item, the range display or another player's turn
// asks for.

#include "Scene/ModelNode.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/tiles/TileHighlightRules.h"
#include "game/worldview/tiles/VisualTile.h"

namespace
{
// The state indexes the catalogue's highlight names. The result is null for a state at or past
// that list's length, for a name with no child under the location, or for a child with no model
// node of the same name. The overlay is the model named like the child node that holds it.
ModelNode* FindOverlay(SceneNode* location, uint32_t state)
{
    size_t count = 0;
    const char* const* names = WorldContentCatalogue::HighlightNames(count);
    if (state >= count)
        return nullptr;
    const StringId name(names[state]);
    const Vector<SceneNode*>& children = location->GetChildNodes();
    SceneNode* const* node = FindChildNodeByName(children.Begin(), children.End(), name);
    if (node == children.End())
        return nullptr;
    const Vector<SceneNode*>& models = (*node)->GetModelNodes();
    SceneNode* const* model = FindChildNodeByName(models.Begin(), models.End(), name);
    return model != models.End() ? static_cast<ModelNode*>(*model) : nullptr;
}

// Tiles are matched by index, not by address, and a null tile matches nothing.
bool SameTile(const Tile* a, const Tile& b)
{
    return a != nullptr && a->GetIndex() == b.GetIndex();
}
} // namespace

void VisualTile::SetHighlight(uint32_t state, bool visible)
{
    if (ModelNode* overlay = FindOverlay(m_location, state))
        overlay->SetVisible(visible);
}

bool VisualTile::IsHighlightVisible(uint32_t state) const
{
    const ModelNode* overlay = FindOverlay(m_location, state);
    return overlay != nullptr && overlay->IsVisible();
}

void VisualTile::ShowOnlyHighlight(int32_t state)
{
    // Each state from 0 to kStateCount-1 is shown when it equals state and hidden otherwise, so a
    // state outside that range hides every overlay. States with no overlay are silently skipped by
    // SetHighlight.
    for (uint32_t i = 0; i < TileHighlightRules::kStateCount; ++i)
        SetHighlight(i, static_cast<int32_t>(i) == state);
}

void VisualTile::ClearHighlights()
{
    ShowOnlyHighlight(TileHighlightRules::kNone);
}

// Disabling hides every overlay first. While disabled, ShowBuildHighlight returns at once, but the
// range displays below still show their overlays.
void VisualTile::SetHighlightsEnabled(bool enabled)
{
    if (!enabled)
        ClearHighlights();
    m_highlightsEnabled = enabled;
}

void VisualTile::ShowBuildHighlight(uint32_t item)
{
    const MatchFacade* match = GetMatch();
    // This acts only while m_highlightLock is 1, which LockBuildHighlight sets and every range
    // display resets to 0. The tile's overlays are cleared before one is chosen.
    if (m_highlightLock != 1 || !m_highlightsEnabled || match == nullptr)
        return;
    ClearHighlights();
    // A button state of 0 skips the rule check and asks for the build-menu look with the item
    // marked unavailable.
    if (match->GetBuildMenu().GetButtonState(item) == 0)
    {
        ShowBuildMenuHighlight(item, false);
        return;
    }
    const Player* player = match->GetPlayer(match->GetCurrentPlayer());
    // For a current player who is not local, the look comes from the remote rules, using that
    // player's move source, move target and focus tile. Here a tile that is both source and target
    // counts only as source.
    if (player != nullptr && !player->IsLocal())
    {
        TileHighlightRules::TileRole role;
        role.source = SameTile(player->GetMoveSourceConst(), *m_tile);
        role.target = !role.source && SameTile(player->GetMoveTargetConst(), *m_tile);
        role.focus = SameTile(player->GetFocusTile(), *m_tile);
        const int32_t state = TileHighlightRules::RemoteHighlight(item, role);
        if (state != TileHighlightRules::kNone)
            SetHighlight(static_cast<uint32_t>(state), true);
        return;
    }
    // For a local player the item is first mapped through EffectiveItem, and that action is
    // checked on this tile.
    ShowBuildMenuHighlight(item,
                           CanPerformTileAction(*match, m_tile, TileHighlightRules::EffectiveItem(item)));
}

void VisualTile::ShowBuildMenuHighlight(uint32_t item, bool available)
{
    const MatchFacade* match = GetMatch();
    const Player* player = match != nullptr ? match->GetPlayer(match->GetCurrentPlayer()) : nullptr;
    // With no match or no player, the role is passed on as constructed.
    TileHighlightRules::TileRole role;
    if (player != nullptr)
    {
        role.source = SameTile(player->GetMoveSourceConst(), *m_tile);
        role.target = SameTile(player->GetMoveTargetConst(), *m_tile);
        role.focus = SameTile(player->GetFocusTile(), *m_tile);
    }
    const int32_t state = TileHighlightRules::LocalHighlight(item, role, available);
    // kNone leaves the tile with no overlay, since the caller has already cleared them.
    if (state != TileHighlightRules::kNone)
        SetHighlight(static_cast<uint32_t>(state), true);
}

void VisualTile::RefreshBuildHighlight()
{
    const MatchFacade* match = GetMatch();
    if (match == nullptr)
        return;
    const int32_t item = match->GetBuildMenu().GetSelectedButton();
    // A negative selected button means none is selected, and the overlays are left as they are.
    if (item >= 0)
        ShowBuildHighlight(static_cast<uint32_t>(item));
}

void VisualTile::LockBuildHighlight()
{
    m_highlightLock = 1;
    // The lock is set before the refresh because ShowBuildHighlight returns early unless it is 1.
    RefreshBuildHighlight();
}

void VisualTile::ShowOutOfRange()
{
    // Each range display sets the lock to 0, so later ShowBuildHighlight calls do nothing until
    // LockBuildHighlight runs.
    m_highlightLock = 0;
    ShowOnlyHighlight(TileHighlightRules::kOutOfRange);
}

void VisualTile::ShowCannonRange(const Tile& source)
{
    m_highlightLock = 0;
    const MatchFacade* match = GetMatch();
    // Availability is judged on the source tile passed in, not on this tile. Both conditions must
    // hold: the cannon button's state is nonzero and CanPerformTileAction allows the action there.
    const bool may = match != nullptr && match->GetBuildMenu().GetButtonState(kActionBuildCannon) != 0 &&
                     CanPerformTileAction(*match, &source, kActionBuildCannon);
    ShowOnlyHighlight(may ? TileHighlightRules::kCannonRangeAvailable
                          : TileHighlightRules::kCannonRangeUnavailable);
}

void VisualTile::ShowHarvesterRange(const Tile& source)
{
    m_highlightLock = 0;
    const MatchFacade* match = GetMatch();
    // This uses the same test as ShowCannonRange, applied to the harvester action.
    const bool may = match != nullptr && match->GetBuildMenu().GetButtonState(kActionBuildHarvester) != 0 &&
                     CanPerformTileAction(*match, &source, kActionBuildHarvester);
    ShowOnlyHighlight(may ? TileHighlightRules::kHarvesterRangeAvailable
                          : TileHighlightRules::kHarvesterRangeUnavailable);
}

void VisualTile::ShowSelfDestructDamage()
{
    m_highlightLock = 0;
    ShowOnlyHighlight(TileHighlightRules::kSelfDestructDamage);
}

void VisualTile::ShowCannonRangeUnavailable()
{
    m_highlightLock = 0;
    ShowOnlyHighlight(TileHighlightRules::kCannonRangeUnavailable);
}
