#include "game/actions/board/TileLowerAction.h"

#include "Core/StringId.h"
#include "game/actions/board/BoardSteps.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldView.h"

TileLowerAction::TileLowerAction(ActionServices& services, uint32_t tile, int32_t animationType,
                                 int32_t faction, float impactTime, bool powerHarvestLayer)
    : BoardAction(services), m_tile(tile), m_animationType(animationType), m_faction(faction),
      m_impactTime(impactTime), m_powerHarvestLayer(powerHarvestLayer)
{
}

void TileLowerAction::Start()
{
    if (!BeginStart())
        return;
    Tile* tile = TileAt(m_tile);
    // A tile already gone has no layer to lose (its visual is gone too).
    if (tile == nullptr || tile->GetState() == kTileStateGone)
    {
        Finish();
        return;
    }
    // A drop or crack never asks whether the tile is destructible.
    tile->SetLayers(SaturatingSubtract(tile->GetLayers(), 1));
    m_animationLength = View().PlayTileAnimation(*tile, m_animationType);
    m_timer.SetRunning(true);
    SetStarted(true);
}

void TileLowerAction::Update()
{
    m_timer.Update();
    const Tile& tile = *TileAt(m_tile);
    const bool ended = m_timer.GetElapsed() >= m_animationLength;
    // A power harvest's drops keep time with the harvester's looping
    // power-harvest animation (the layer's own when that one is not running).
    const float harvestLoop = View().GetTileAnimationLength(tile, kAnimPowerHarvest);
    if (m_powerHarvestLayer &&
        IsInDropWindow(m_faction, m_timer.GetElapsed(), harvestLoop > 0.0f ? harvestLoop : m_animationLength,
                       FrameDelta()))
        View().PlayTileEffect(tile, StringId("Tile_Drop_Powerharvest"), static_cast<uint32_t>(m_faction));
    if (m_impactTime >= 0.0f && !m_impactShown && (ended || m_timer.GetElapsed() >= m_impactTime))
    {
        const uint32_t faction = m_faction >= 0 && m_faction < 4 ? static_cast<uint32_t>(m_faction) : 4u;
        View().PlayTileEffect(tile, StringId(tile.GetLayers() >= 2 ? "Tile_Drop" : "Tile_Drop_Broken"),
                              faction);
        m_impactShown = true;
    }
    if (ended)
    {
        SettleLoweredTile(tile, m_animationType);
        Finish();
    }
}
