#pragma once

class Tile;

// TileVisual: what the match's presentation routines ask of one tile's visual
// in the world view (its VisualTile). The world view implements it.
//
// Every Show operation first clears the tile's build-highlight flag, so that
// the build highlight leaves the tile alone, and then shows exactly one
// highlight state.
class TileVisual
{
public:
    virtual ~TileVisual() = default;

    // The visual's step of one frame: animations, buildings, walkers and their
    // collision objects.
    virtual void Update() = 0;

    // "action_build_cannon_range_available" when the build menu's cannon item
    // is usable and a cannon may be built on target, else "..._unavailable".
    virtual void ShowCannonBuildRange(const Tile& target) = 0;
    // The same for a harvester ("action_build_harvester_range_...").
    virtual void ShowHarvesterBuildRange(const Tile& target) = 0;
    // "action_self_destruct_damage".
    virtual void ShowSelfDestructDamage() = 0;
    // "action_build_cannon_range_unavailable".
    virtual void ShowCannonRangeUnavailable() = 0;
    // "action_self_destruct_damage", for the tiles a shell would bring down.
    virtual void ShowShellDamage() = 0;
};
