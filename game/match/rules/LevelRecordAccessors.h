#pragma once

#include <cstdint>

#include "Core/String.h"

// LevelRecordAccessors: the start state of one tile of a level map, as match
// set-up reads it: name, position, layers, soldiers, buildings with their
// active flags, shells, and the owner ("faction": 0 neutral, n >= 1 the player
// in seat n - 1). The flags are integers used as bools (non-zero: set).
class LevelRecordAccessors
{
public:
    virtual ~LevelRecordAccessors() = default;

    virtual String GetName() const = 0;
    virtual void SetName(const String& value) = 0;
    virtual int32_t GetColumn() const = 0;
    virtual void SetColumn(int32_t value) = 0;
    virtual int32_t GetRow() const = 0;
    virtual void SetRow(int32_t value) = 0;
    virtual int32_t GetNumLayers() const = 0;
    virtual void SetNumLayers(int32_t value) = 0;
    virtual int32_t GetNumTotalSoldiers() const = 0;
    virtual void SetNumTotalSoldiers(int32_t value) = 0;
    virtual int32_t GetNumActiveSoldiers() const = 0;
    virtual void SetNumActiveSoldiers(int32_t value) = 0;
    virtual int32_t GetHasHarvester() const = 0;
    virtual void SetHasHarvester(int32_t value) = 0;
    virtual int32_t GetIsHarvesterActive() const = 0;
    virtual void SetIsHarvesterActive(int32_t value) = 0;
    virtual int32_t GetHasBarrack() const = 0;
    virtual void SetHasBarrack(int32_t value) = 0;
    virtual int32_t GetIsBarrackActive() const = 0;
    virtual void SetIsBarrackActive(int32_t value) = 0;
    virtual int32_t GetHasCannon() const = 0;
    virtual void SetHasCannon(int32_t value) = 0;
    virtual int32_t GetIsCannonActive() const = 0;
    virtual void SetIsCannonActive(int32_t value) = 0;
    virtual int32_t GetNumTotalShells() const = 0;
    virtual void SetNumTotalShells(int32_t value) = 0;
    virtual int32_t GetNumActiveShells() const = 0;
    virtual void SetNumActiveShells(int32_t value) = 0;
    virtual int32_t GetFaction() const = 0;
    virtual void SetFaction(int32_t value) = 0;
};
