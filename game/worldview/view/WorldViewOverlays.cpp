// What the world view draws over its scene: the developer page, the turn
// timer, the frame rate, the computer player's timing, the remaining tiles,
// the HUD movie once the intro is over, and the queued notifications.

#include "game/worldview/view/WorldViewImpl.h"

#include <cstdio>

#include "Core/Format.h"
#include "DebugText/DebugText.h"
#include "Rendering/RenderDevice.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/play/MatchApplication.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/turns/DebugPage.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchHud.h"
#include "game/worldview/view/WorldNotifications.h"

namespace
{
constexpr float kFrameRateRefreshSeconds = 0.5f;
// Screen and text alignment of the debug font: right and top.
constexpr int kAlignRight = 2;
constexpr int kAlignTop = 0;

uint32_t CountPresentTiles(const MapGrid& grid)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile* tile = grid.TileByIndex(i);
        count += tile != nullptr && tile->GetState() == kTileStatePresent ? 1u : 0u;
    }
    return count;
}
} // namespace

void WorldViewImpl::DrawOverlays(SceneRenderer*, RenderDevice* device)
{
    MatchFacade* match = m_context.GetMatch();

    // The developer page is drawn while attached; one closed since the last
    // frame ends its debugger-output text once.
    if (match != nullptr && match->IsDebugPageOpen())
    {
        m_debugPageClosed = false;
        match->GetDebugPage()->Draw(m_debugPageArgument);
    }
    else if (!m_debugPageClosed)
    {
        if (m_debugPageArgument == 0)
            std::fputs("--\n", stderr);
        m_debugPageClosed = true;
    }

    if (match != nullptr && m_context.GetTurnTimeType() != kTurnTimeUnlimited)
    {
        const float left = match->GetRemainingTurnTime();
        m_hud.SetTime(left > 0.0f ? static_cast<uint32_t>(left) : 0u);
    }

    m_hud.SetMovieVariable("_root.framerate._visible", m_fpsShown ? "true" : "false");
    if (m_fpsShown)
        UpdateFrameRate();

    if (match != nullptr)
        DrawPlannerTiming(match->GetCurrentPlayer());

    if (m_tileCountShown && match != nullptr && match->GetMapGrid() != nullptr)
    {
        const String line((Format("Remaining tiles: {0}") << CountPresentTiles(*match->GetMapGrid())).CStr());
        DrawDebugText(line, ColourRgb{1.0f, 1.0f, 1.0f}, 0.6f, 0.0f, 0.0f, kAlignRight, kAlignTop, 1.0f, 1.0f,
                      kAlignRight, kAlignTop);
    }

    if (m_hudMovieActive)
    {
        StateSnapshot* snapshot = device != nullptr ? device->CaptureStateSnapshot() : nullptr;
        m_hud.Draw(m_context, m_context.GetFrameDelta());
        if (snapshot != nullptr)
        {
            device->ApplyStateSnapshot(snapshot);
            device->DeleteStateSnapshot(snapshot);
        }
    }

    if (MatchApplication* app = m_context.GetApp())
        WorldNotifications::Get().Update(m_context.GetFrameDelta(), app->GetMatchMenu());
}

void WorldViewImpl::DrawPlannerTiming(uint32_t player)
{
    float seconds = 0.0f;
    int32_t ticks = 0;
    if (!m_app.GetPlannerTiming(player, seconds, ticks))
        return;
    // No frames are counted for the planner, so the rate is 0; a planner that
    // has not planned yet shows 0 too rather than 0 / 0.
    const uint32_t frames = 0;
    const float rate = seconds > 0.0f ? static_cast<float>(frames) / seconds : 0.0f;
    const String line((Format("Zevadi Virev's speed: {0} ms, {1} frame{2}, {3} fps, {4} ticks")
                       << static_cast<int32_t>(seconds * 1000.0f + 0.5f) << frames << (frames == 1 ? "" : "s")
                       << rate << ticks)
                          .CStr());
    DrawDebugText(line, ColourRgb{1.0f, 1.0f, 1.0f}, 0.7f, 0.0f, 0.03f, kAlignRight, kAlignTop, 1.0f, 1.0f,
                  kAlignRight, kAlignTop);
}

void WorldViewImpl::UpdateFrameRate()
{
    // The timer runs all the time; only drawn frames are counted while the
    // rate is shown.
    m_fpsTimer->Update();
    const float elapsed = m_fpsTimer->GetElapsed();
    if (elapsed < kFrameRateRefreshSeconds)
        return;
    char rate[32];
    std::snprintf(rate, sizeof(rate), "%4.1f",
                  static_cast<double>(static_cast<float>(m_frameCounter) / elapsed));
    m_fpsText = String((Format("${0} FPS") << rate).CStr());
    m_frameCounter = 0;
    m_fpsTimer->SetElapsed(0.0f);
    m_hud.SetMovieVariable("_root.framerate.txt.text", m_fpsText.CStr());
}
