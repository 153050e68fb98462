#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "game/match/board/BarrackState.h"
#include "game/match/board/CannonState.h"
#include "game/match/board/HarvesterState.h"
#include "game/match/board/TilePosition.h"
#include "game/match/board/TileState.h"

// Tile: the logical state of one hex of the board: whether it is still there,
// its layers, its owner, the soldiers on it and its buildings with their
// per-turn state. A plain record; the game rules live elsewhere. The MapGrid
// creates every tile and owns it.
//
// The building accessors (IsBarrackActive ... SetShellsBuiltThisTurn) need the
// building to exist: callers test HasBarrack, HasHarvester or HasCannon first.
class Tile
{
public:
    Tile(uint32_t index, TilePosition position, TileState state);

    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    uint32_t GetIndex() const { return m_index; }
    TilePosition GetPosition() const { return m_position; }

    TileState GetState() const { return m_state; }
    void SetState(TileState state) { m_state = state; }
    void MarkCollapsing() { m_state = kTileStateCollapsing; }

    uint32_t GetLayers() const { return m_layers; }
    void SetLayers(uint32_t layers) { m_layers = layers; }

    // The owner is meaningful only while the tile is owned; a neutral tile
    // reports owner 0.
    bool IsOwned() const { return m_owned; }
    int32_t GetOwner() const { return m_owner; }
    int32_t SetOwner(int32_t playerIndex);

    uint32_t GetTotalSoldiers() const { return m_totalSoldiers; }
    uint32_t SetTotalSoldiers(uint32_t soldiers) { return m_totalSoldiers = soldiers; }
    uint32_t GetActiveSoldiers() const { return m_activeSoldiers; }
    uint32_t SetActiveSoldiers(uint32_t soldiers) { return m_activeSoldiers = soldiers; }
    uint32_t GetSoldiersBuiltThisTurn() const { return m_soldiersBuiltThisTurn; }
    void SetSoldiersBuiltThisTurn(uint32_t soldiers) { m_soldiersBuiltThisTurn = soldiers; }

    bool IsDestructible() const { return m_destructible; }
    void SetDestructible(bool destructible) { m_destructible = destructible; }
    bool IsInCollapseChain() const { return m_inCollapseChain; }
    void SetInCollapseChain(bool inChain) { m_inCollapseChain = inChain; }
    bool GetHarvestMark() const { return m_harvestMark; }
    void SetHarvestMark() { m_harvestMark = true; }

    String GetName() const { return m_name; }
    void SetName(const String& name) { m_name = name; }

    bool HasBarrack() const { return static_cast<bool>(m_barrack); }
    bool HasHarvester() const { return static_cast<bool>(m_harvester); }
    bool HasCannon() const { return static_cast<bool>(m_cannon); }

    // Each puts a new, inactive building on the tile; one of the same kind that
    // stood there is deleted (a re-added cannon starts without shells).
    void AddBarrack();
    void AddHarvester();
    void AddCannon();

    // Each deletes that building; nothing happens when there is none.
    void RemoveBarrack() { m_barrack.Reset(); }
    void RemoveHarvester() { m_harvester.Reset(); }
    void RemoveCannon() { m_cannon.Reset(); }

    bool IsBarrackActive() const { return Barrack().IsActive(); }
    void SetBarrackActive(bool active) { Barrack().SetActive(active); }
    bool IsHarvesterActive() const { return Harvester().IsActive(); }
    void SetHarvesterActive(bool active) { Harvester().SetActive(active); }
    bool IsCannonActive() const { return Cannon().IsActive(); }
    void SetCannonActive(bool active) { Cannon().SetActive(active); }
    uint32_t GetTotalShells() const { return Cannon().GetTotalShells(); }
    void SetTotalShells(uint32_t shells) { Cannon().SetTotalShells(shells); }
    uint32_t GetActiveShells() const { return Cannon().GetActiveShells(); }
    void SetActiveShells(uint32_t shells) { Cannon().SetActiveShells(shells); }
    uint32_t GetShellsBuiltThisTurn() const { return Cannon().GetShellsBuiltThisTurn(); }
    void SetShellsBuiltThisTurn(uint32_t shells) { Cannon().SetShellsBuiltThisTurn(shells); }

    // The tile leaves the game: no layers, buildings, soldiers or owner, state
    // gone. The built-this-turn count, the flags, the marks and the name stay.
    void Remove();

    // The tile stays on the board as a neutral, empty tile: buildings, soldiers
    // and owner go; layers and state stay.
    void ClearContents();

private:
    BarrackState& Barrack() const;
    HarvesterState& Harvester() const;
    CannonState& Cannon() const;

    TileState m_state;
    uint32_t m_layers = 0;
    int32_t m_owner = 0;
    bool m_owned = false;
    uint32_t m_index;
    TilePosition m_position;
    uint32_t m_totalSoldiers = 0;
    uint32_t m_activeSoldiers = 0;
    uint32_t m_soldiersBuiltThisTurn = 0;
    bool m_destructible = true;
    bool m_inCollapseChain = false;
    bool m_harvestMark = false;
    String m_name;
    OwnerPtr<BarrackState> m_barrack;
    OwnerPtr<HarvesterState> m_harvester;
    OwnerPtr<CannonState> m_cannon;
};
