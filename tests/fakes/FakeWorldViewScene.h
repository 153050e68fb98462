/*
 * Records every scene call as one text line in a shared CallLog, so tests of the presentation
 * routines check order and values by string. Numbers are formatted with %g and vectors as
 * "(x,y,z)", e.g. fog colour (1, 2, 3) logs "fog colour (1,2,3)". AddVisual keys each recording
 * visual by tile column and row and remembers its tile index, which FindTileVisual,
 * NearestVisualTileInRegion and TileOf read back. The bounds and nearest-visual queries both place
 * tiles through WorldPosition, so an entry in `movedTiles` shifts both.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "Core/SharedPtr.h"
#include "fakes/CallLog.h"
#include "fakes/FakeTimeOfDayLook.h"
#include "fakes/RecordingTileVisual.h"
#include "fakes/RecordingViewAnimation.h"
#include "game/match/board/Tile.h"
#include "game/match/play/WorldViewScene.h"

// A world view for the presentation routines: the intro camera, day and zoom
// animations, curves that tell back their time, visuals that the test adds per
// tile ("tile <index>"), and tiles standing in the world at (column x 10, 0,
// row x 10) unless the test moves them. Every call is written to the shared
// log as one line.
class FakeWorldViewScene : public WorldViewScene
{
public:
    static constexpr float kSpacing = 10.0f;
    static constexpr float kHalfExtent = 5.0f;

    // Declared before the animations, so it is already bound when their initializers pass it on.
    CallLog& log;
    RecordingViewAnimation intro{"intro", log};
    RecordingViewAnimation day{"day", log};
    RecordingViewAnimation zoom{"zoom", log};
    bool hasZoom = true;
    bool hasCloudDeck = true;
    FakeTimeOfDayLook look;
    // Holds the last SetFogColour value for GetFogColour; ApplyFog does not change it.
    Vector3 appFogColour;
    // Replaces a tile's grid position by tile index; the stored vector is used whole, y included.
    std::map<uint32_t, Vector3> movedTiles; // by tile index

    explicit FakeWorldViewScene(CallLog& sharedLog) : log(sharedLog) {}

    // Visuals are keyed by column and row, so a second visual for the same position replaces the
    // first in FindTileVisual and NearestVisualTileInRegion.
    RecordingTileVisual& AddVisual(const Tile& tile)
    {
        SharedPtr<RecordingTileVisual> visual(
            new RecordingTileVisual("tile " + std::to_string(tile.GetIndex()), log));
        m_visuals[Key(tile.GetPosition())] = visual;
        m_visualTiles[visual.Get()] = tile.GetIndex();
        return *visual;
    }

    // The tile index of a visual this scene made; -1 for any other.
    int64_t TileOf(const TileVisual* visual) const
    {
        auto it = m_visualTiles.find(visual);
        return it == m_visualTiles.end() ? -1 : static_cast<int64_t>(it->second);
    }

    TileVisual* FindTileVisual(TilePosition position) override
    {
        auto it = m_visuals.find(Key(position));
        return it == m_visuals.end() ? nullptr : it->second.Get();
    }

    ViewAnimation& GetIntroCamera() override { return intro; }
    ViewAnimation& GetDayAnimation() override { return day; }
    // Null when `hasZoom` is false, so a test can run the path with no zoom animation.
    ViewAnimation* GetCameraZoom() override { return hasZoom ? &zoom : nullptr; }
    const TimeOfDayLook& GetTimeOfDayLook() const override { return look; }

    void SetFogColour(const Vector3& colour) override
    {
        appFogColour = colour;
        log.push_back("fog colour " + Text(colour));
    }
    Vector3 GetFogColour() const override { return appFogColour; }
    void ApplyFog(const Vector3& colour, float start, float planeTop, float planeBottom) override
    {
        log.push_back("fog " + Text(colour) + " " + Text(start) + " " + Text(planeTop) + " " +
                      Text(planeBottom));
    }
    bool HasCloudDeck() const override { return hasCloudDeck; }
    void SetCloudColour(const Vector4& colour) override
    {
        // Alpha is logged after the colour, e.g. (0.5, 0.5, 0.5, 1) logs "clouds (0.5,0.5,0.5) 1".
        log.push_back("clouds " + Text(Vector3{colour.x, colour.y, colour.z}) + " " + Text(colour.w));
    }
    void SetLight(DayLight light, const Vector3& colour, float intensity) override
    {
        log.push_back("light " + std::to_string(static_cast<int>(light)) + " " + Text(colour) + " " +
                      Text(intensity));
    }

    void UpdateBird() override { log.push_back("bird"); }
    void UpdateNightLights() override { log.push_back("night lights"); }
    void UpdateCameraShake() override { log.push_back("camera shake"); }
    void UpdateCameraMotion() override { log.push_back("camera motion"); }
    void UpdateHudIndicatorHold() override { log.push_back("hud indicator hold"); }
    void UpdateDebugLines() override { log.push_back("debug lines"); }
    void UpdateScene() override { log.push_back("scene"); }
    void UpdateParticles(float frameDelta) override { log.push_back("particles " + Text(frameDelta)); }
    void UpdateLeaves() override { log.push_back("leaves"); }
    void UpdateSceneBounds() override { log.push_back("scene bounds"); }

    Aabb GetRegionBounds(const TileRegion& region) const override
    {
        // Each tile adds a 10 by 10 square around its position at y 0, e.g. column 1, row 2 spans
        // x 5 to 15 and z 15 to 25; an empty region returns a default Aabb.
        Aabb box;
        for (const Tile* tile : region)
        {
            const Vector3 at = WorldPosition(*tile);
            box.Extend(Vector3{at.x - kHalfExtent, 0.0f, at.z - kHalfExtent});
            box.Extend(Vector3{at.x + kHalfExtent, 0.0f, at.z + kHalfExtent});
        }
        return box;
    }
    SharedPtr<TileVisual> NearestVisualTileInRegion(const TileRegion& region, float x, float z) const override
    {
        SharedPtr<TileVisual> nearest;
        float nearestDistance = 0.0f;
        for (const Tile* tile : region)
        {
            const Vector3 at = WorldPosition(*tile);
            // Distance is measured in the x-z plane only. Tiles without a visual are skipped, and
            // on a tie the earlier tile in the region wins because the comparison is strict.
            const float distance = std::sqrt((at.x - x) * (at.x - x) + (at.z - z) * (at.z - z));
            auto it = m_visuals.find(Key(tile->GetPosition()));
            if (it == m_visuals.end())
                continue;
            if (!nearest || distance < nearestDistance)
            {
                nearest = it->second;
                nearestDistance = distance;
            }
        }
        return nearest;
    }
    void MarkTargetsOutOfRange() override { log.push_back("mark targets out of range"); }

private:
    // Orders by column, then row, through std::pair's comparison.
    static std::pair<uint32_t, uint32_t> Key(TilePosition position)
    {
        return {position.column, position.row};
    }

    static std::string Text(float value)
    {
        char text[32];
        // %g drops trailing zeros, so 2.0 logs as "2" and 0.25 as "0.25".
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    static std::string Text(const Vector3& v)
    {
        return "(" + Text(v.x) + "," + Text(v.y) + "," + Text(v.z) + ")";
    }

    Vector3 WorldPosition(const Tile& tile) const
    {
        auto moved = movedTiles.find(tile.GetIndex());
        if (moved != movedTiles.end())
            return moved->second;
        // Default placement is column × 10 in x and row × 10 in z, e.g. column 3, row 1 sits at
        // (30, 0, 10).
        return Vector3{static_cast<float>(tile.GetPosition().column) * kSpacing, 0.0f,
                       static_cast<float>(tile.GetPosition().row) * kSpacing};
    }

    std::map<std::pair<uint32_t, uint32_t>, SharedPtr<RecordingTileVisual>> m_visuals;
    std::map<const TileVisual*, uint32_t> m_visualTiles;
};
