/*
 * Holds the presentation helpers that the tile, harvest, shell and move actions share: faction
 * lookups into fixed animation and name tables, the timing test for a power harvest's drop frames,
 * the camera glide profile, and the choice of a collapse variant. Randomness comes from a separate
 * generator kept in a function-local static, so drawing collapse variants and chain delays leaves
 * the match's own generator untouched. ChooseCollapseVariant reads and clears the match's gone
 * flags, so later calls in one chain see the gaps that earlier calls already used.
 */
#include "game/actions/board/BoardSteps.h"

#include <cmath>

#include "game/match/board/HexDirection.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/MatchFacade.h"
#include "platform/os/CrtRandom.h"

namespace
{
constexpr float kFramesPerSecond = 24.0f;

// The presentation's own sequence: collapse variants and delays never advance
// the generator that the match keeps in step between peers.
Platform::CrtRandomState& PresentationRandom()
{
    // Created on first use with seed 1 and shared by every caller, so each result depends on how
    // many draws came before it.
    static Platform::CrtRandomState state(1);
    return state;
}

int PresentationRandomInt(int low, int high)
{
    // Scales r from [0, 32768) onto high - low + 1 slots. With low 0, high 9 and r 16384, 16384 /
    // 32768 × 10 = 5. While r stays below 32768, the result stays within [low, high].
    const int r = PresentationRandom().Next();
    return low + static_cast<int>(static_cast<float>(r) / 32768.0f * static_cast<float>(high - low + 1));
}

// Rows: kangaroo, empire, pirates, cartel.
constexpr int32_t kDropTypes[4][2] = {{31, 32}, {27, 28}, {35, 36}, {23, 24}};
constexpr int32_t kPowerTypes[4][2] = {{33, 34}, {29, 30}, {37, 38}, {25, 26}};
// Seconds, each written as a frame count over 24, the same rate as kFramesPerSecond.
constexpr float kImpactTimes[4] = {59.0f / 24.0f, 61.0f / 24.0f, 37.0f / 24.0f, 49.0f / 24.0f};

bool IsFaction(int32_t faction)
{
    return faction >= 0 && faction < 4;
}

// The tiles of the wedge on side k of tile (directions a and b and the tile two
// steps out between them); returns how many were found.
uint32_t WedgeTiles(const MapGrid& grid, const Tile& tile, uint32_t side, Tile* out[3])
{
    // Each row names the two neighbour directions that bound one side. The outer tile is reached
    // by stepping a then b, or b then a when the first step leaves the board.
    static constexpr uint32_t kWedges[6][2] = {{0, 1}, {1, 2}, {3, 2}, {3, 4}, {5, 4}, {0, 5}};
    const uint32_t a = kWedges[side][0];
    const uint32_t b = kWedges[side][1];
    Tile* first = grid.GetNeighbour(&tile, a);
    Tile* second = grid.GetNeighbour(&tile, b);
    Tile* outer = first != nullptr ? grid.GetNeighbour(first, b)
                                   : (second != nullptr ? grid.GetNeighbour(second, a) : nullptr);
    // Missing tiles are dropped and the rest packed to the front of out, so count runs from 0 to
    // 3.
    uint32_t count = 0;
    for (Tile* found : {first, second, outer})
        if (found != nullptr)
            out[count++] = found;
    return count;
}
} // namespace

uint32_t OwnerFaction(const MatchFacade& match, const Tile& tile)
{
    // Gives 4 when the tile is unowned, its owner has no player, or the faction is outside 0-3.
    // FactionNamePrefix then gives "", and the drop functions fall back to their defaults.
    const Player* owner = tile.IsOwned() ? match.GetPlayer(static_cast<uint32_t>(tile.GetOwner())) : nullptr;
    return owner != nullptr && IsFaction(owner->GetFaction()) ? static_cast<uint32_t>(owner->GetFaction())
                                                              : 4u;
}

const char* FactionNamePrefix(uint32_t faction)
{
    static const char* const kPrefixes[4] = {"kangaroo", "empire", "pirates", "cartel"};
    return faction < 4 ? kPrefixes[faction] : "";
}

int32_t DropAnimationType(int32_t faction, bool neighbour)
{
    // Any faction outside 0-3, including the 4 from OwnerFaction, falls back to type 23.
    return IsFaction(faction) ? kDropTypes[faction][neighbour ? 1 : 0] : 23;
}

int32_t PowerHarvestAnimationType(int32_t faction, bool neighbour)
{
    return IsFaction(faction) ? kPowerTypes[faction][neighbour ? 1 : 0] : 25;
}

float DropImpactTime(int32_t faction)
{
    return IsFaction(faction) ? kImpactTimes[faction] : 0.0f;
}

bool IsInDropWindow(int32_t faction, float time, float length, float frameTime)
{
    // Each faction has up to three drop frames; -1 marks an unused slot.
    static constexpr float kFrames[4][3] = {{31, -1, -1}, {29, -1, -1}, {16, -1, -1}, {0, 13, 25}};
    if (!IsFaction(faction))
        return false;
    // A clip of no length has nothing to wait for, so the window counts as open.
    if (!(length > 0.0f))
        return true;
    // phase is the time folded into one loop of the clip, a floor-based modulo that stays
    // non-negative.
    const float phase = time - length * std::floor(time / length);
    for (float frame : kFrames[faction])
    {
        if (frame < 0.0f)
            continue;
        // The cartel's first frame counts only after the first second.
        if (frame == 0.0f && time <= 1.0f)
            continue;
        const float at = frame / kFramesPerSecond;
        // A clip shorter than its drop frame never shows that frame: the
        // window opens once the time has passed it, so the harvest never
        // waits on a frame that does not come.
        if (at >= length && time > at)
            return true;
        // True when the frame fell inside the last frameTime seconds. For frame 31, at is 31 / 24
        // ≈ 1.29 s. With phase 1.30 and frameTime 0.04, 1.30 > 1.29 and 1.26 < 1.29, so the window
        // is hit once.
        if (phase > at && phase - frameTime < at)
            return true;
    }
    return false;
}

float CameraMoveDistance(float t, float duration, float startSpeed, float endSpeed, float length)
{
    // A degenerate glide is already at its end; a negative length gives 0.
    if (!(duration > 0.0f) || !(length > 0.0f) || (startSpeed <= 0.0f && endSpeed <= 0.0f))
        return length > 0.0f ? length : 0.0f;
    t = std::fmin(std::fmax(t, 0.0f), duration);
    float distance = 0.0f;
    if (endSpeed == startSpeed)
    {
        // Equal speeds give uniform motion along the whole length.
        distance = length * t / duration;
    }
    else if (endSpeed < startSpeed)
    {
        // When slowing down, constant is how long startSpeed holds so that the linear ramp after
        // it ends on length. With duration 2, startSpeed 4, endSpeed 2 and length 7: (7 - 6) / 1 =
        // 1 s. At t 1.5 the distance is 4 + 2 - 0.25 = 5.75, and it reaches 7 at t 2.
        const float constant =
            (length - (startSpeed + endSpeed) * duration / 2.0f) / ((startSpeed - endSpeed) / 2.0f);
        const float l = std::fmin(std::fmax(constant, 0.0f), duration);
        distance = startSpeed * std::fmin(t, l);
        if (duration - l > 0.0f && t > l)
        {
            const float u = t - l;
            distance += startSpeed * u + ((endSpeed - startSpeed) / (duration - l)) * u * u / 2.0f;
        }
    }
    else
    {
        // When speeding up, the ramp comes first over m seconds and endSpeed holds for the rest.
        // With duration 2, startSpeed 2, endSpeed 4 and length 7, m is 1, and at t 2 the distance
        // is 3 + 4 = 7.
        const float ramp = duration - (length - (startSpeed + endSpeed) * duration / 2.0f) /
                                          ((endSpeed - startSpeed) / 2.0f);
        const float m = std::fmin(std::fmax(ramp, 0.0f), duration);
        distance = endSpeed * std::fmax(t - m, 0.0f);
        if (m > 0.0f)
        {
            const float r = std::fmin(t, m);
            distance += startSpeed * r + ((endSpeed - startSpeed) / m) * r * r / 2.0f;
        }
    }
    // At the end the result is exactly length, free of rounding; before it the distance is clamped
    // to [0, length].
    if (t >= duration)
        return length;
    return std::fmin(std::fmax(distance, 0.0f), length);
}

CollapseVariant ChooseCollapseVariantWith(MatchFacade& match, const Tile& tile, uint32_t rotationSector,
                                          int (*draw)(int low, int high))
{
    const MapGrid* grid = match.GetMapGrid();
    uint32_t open[6];
    uint32_t openCount = 0;
    // With no grid the loop does not run, no side is open, and only plain collapses can be drawn.
    for (uint32_t side = 0; grid != nullptr && side < 6; ++side)
    {
        Tile* wedge[3];
        const uint32_t count = WedgeTiles(*grid, tile, side, wedge);
        bool isOpen = true;
        // A side is open when every tile found for its wedge is flagged gone and is no longer
        // present. A side with no tiles at all, beyond the board's edge, also counts as open.
        for (uint32_t i = 0; i < count; ++i)
            isOpen = isOpen && match.IsGoneFlagSet(wedge[i]->GetIndex()) &&
                     wedge[i]->GetState() != kTileStatePresent;
        if (isOpen)
            open[openCount++] = side;
    }
    // With an open side, rolls 4-9 (six of ten) choose a side collapse; without one the roll is
    // 0-3 and always plain. draw must stay within [low, high], because the side branch indexes
    // open with its result.
    const int roll = draw(0, openCount == 0 ? 3 : 9);
    CollapseVariant variant;
    if (roll < 4)
    {
        variant.model = roll;
        variant.asset = roll + kFirstAssetCollapse;
        return variant;
    }
    // A second draw picks among the open sides with equal chance.
    const uint32_t side = open[draw(0, static_cast<int>(openCount) - 1)];
    Tile* wedge[3];
    const uint32_t count = WedgeTiles(*grid, tile, side, wedge);
    // Clearing the gap's gone flags closes it for the rest of the chain.
    for (uint32_t i = 0; i < count; ++i)
        match.ClearGoneFlag(wedge[i]->GetIndex());
    variant.asset = kFirstAssetCollapse + kFirstSideCollapse + static_cast<int32_t>(side);
    // The asset index keeps the board side, while the model index is turned back by the model's
    // rotation. Side 1 with rotation sector 3 gives (1 + 6 - 3) % 6 = 4, so model 8 and asset 15.
    variant.model = kFirstSideCollapse + static_cast<int32_t>((side + 6 - rotationSector % 6) % 6);
    return variant;
}

CollapseVariant ChooseCollapseVariant(MatchFacade& match, const Tile& tile, uint32_t rotationSector)
{
    return ChooseCollapseVariantWith(match, tile, rotationSector, PresentationRandomInt);
}

float PresentationRandomFloat(float low, float high)
{
    // Divides by 32767, so an r of 32767 gives exactly high, whereas PresentationRandomInt divides
    // by 32768.
    return low + static_cast<float>(PresentationRandom().Next()) / 32767.0f * (high - low);
}
