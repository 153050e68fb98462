#pragma once

#include <string>
#include <vector>

#include "game/match/board/Tile.h"
#include "game/match/events/CameraMoveEvent.h"
#include "game/match/play/WorldView.h"

// The camera, indicator, highlight and tile calls the actions make of the
// view, as lines ("highlight 3 7", "focus 0 place 2"); a camera move to a
// player goes from the origin to x = 10.
class RecordingWorldView : public WorldView
{
public:
    std::vector<Vector3> rig;
    std::vector<std::string> calls;

    // The developer drawings, as plain flags.
    bool fps = false;
    bool tileCount = false;
    bool collisionDebug = false;
    bool IsFpsVisible() const override { return fps; }
    void SetFpsVisible(bool visible) override { fps = visible; }
    bool IsTileCountVisible() const override { return tileCount; }
    void SetTileCountVisible(bool visible) override { tileCount = visible; }
    bool IsCollisionDebugVisible() const override { return collisionDebug; }
    void SetCollisionDebugVisible(bool visible) override { collisionDebug = visible; }

    void SetupLevelScene(uint32_t, float) override {}
    // Every tile's anchor is the origin, so positions built from anchors start at zero.
    Vector3 GetTileAnchorPosition(const Tile&) const override { return Vector3(); }
    // Always finished, so code waiting for the intro camera goes on without waiting.
    bool IsIntroCameraFinished() const override { return true; }
    void SkipIntro() override {}
    void Update() override {}
    void ShowMemberLeftNotice(uint64_t) override {}
    // The player id is ignored: each call builds a new event with the same path, whoever the
    // player.
    SharedPtr<GameEvent> MakeCameraMoveToPlayerEvent(uint32_t) override
    {
        return SharedPtr<GameEvent>(new CameraMoveEvent(Vector3(), Vector3(10.0f, 0.0f, 0.0f)));
    }
    void SetCameraRigPosition(const Vector3& position) override { rig.push_back(position); }
    void UpdateCameraControl(uint32_t) override {}
    // Mode 2 with value 5 logs "indicator 2 5".
    void SetHudIndicator(uint32_t mode, uint32_t value) override { Add("indicator", mode, value); }
    void ClearHudIndicator() override { calls.push_back("clear indicator"); }
    void ClearSelection() override { calls.push_back("clear selection"); }
    void ClearTileHighlights() override { calls.push_back("clear highlights"); }
    void ClearRangeHighlights() override { calls.push_back("clear ranges"); }
    void OnTurnStarted() override { calls.push_back("turn started"); }
    void RebuildTile(const Tile& tile) override { Add("rebuild", tile.GetIndex()); }
    void UpdateWalkerModel(const Tile& tile) override { Add("walker", tile.GetIndex()); }
    void ShowBuildHighlight(const Tile& tile, uint32_t kind) override
    {
        Add("highlight", tile.GetIndex(), kind);
    }
    // The bool widens through Add, so locking tile 3 logs "lock 3 1" and unlocking it logs "lock 3
    // 0".
    void SetHighlightLock(const Tile& tile, bool locked) override { Add("lock", tile.GetIndex(), locked); }
    void RefreshBuildHighlight(const Tile& tile) override { Add("refresh", tile.GetIndex()); }
    // Takes a tile index, not a Tile; kind is signed, so kind -1 for tile 4 and player 0 logs
    // "range 4 -1 0".
    void ShowRange(uint32_t tile, int32_t kind, uint32_t player) override
    {
        calls.push_back("range " + std::to_string(tile) + " " + std::to_string(kind) + " " +
                        std::to_string(player));
    }
    // Only whether lift is non-zero reaches the log: 0.5 and 2.0 both add " lifted".
    void PlaceFocusIndicator(uint32_t player, uint32_t layers, float lift) override
    {
        calls.push_back("focus " + std::to_string(player) + " place " + std::to_string(layers) +
                        (lift != 0.0f ? " lifted" : ""));
    }
    void SetFocusIndicatorVisible(uint32_t player, bool visible) override
    {
        calls.push_back("focus " + std::to_string(player) + (visible ? " shown" : " hidden"));
    }
    void ShowFocusArrow(uint32_t player, const Tile& source, const Tile& target) override
    {
        calls.push_back("focus " + std::to_string(player) + " arrow " + std::to_string(source.GetIndex()) +
                        " " + std::to_string(target.GetIndex()));
    }
    void SetFocusMoveLook(uint32_t player, uint32_t look) override
    {
        calls.push_back("focus " + std::to_string(player) + " look " + std::to_string(look));
    }
    // The tile is not recorded and only the sum is kept: 2 layers with lift 0.5 records 2.5.
    void SetTileHeight(const Tile&, uint32_t layers, float lift) override
    {
        heights.push_back(static_cast<float>(layers) + lift);
    }

    // The heights set (layers + lift), in order.
    std::vector<float> heights;

    // True when some logged line equals the text exactly, wherever it is; how many times and in
    // what order are not checked.
    bool Has(const std::string& line) const
    {
        for (const std::string& call : calls)
            if (call == line)
                return true;
        return false;
    }

private:
    // Indices, kinds and bools all widen to long long, so one pair of overloads formats them:
    // Add("highlight", 3, 7) gives "highlight 3 7".
    void Add(const char* name, long long a) { calls.push_back(std::string(name) + " " + std::to_string(a)); }
    void Add(const char* name, long long a, long long b)
    {
        calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};
