/*
 * Holds one tile record of a level map as a reflected serialisable object whose fields back the
 * LevelRecordAccessors overrides. Code written against those accessors reads and writes these
 * fields directly. Every getter returns its field by value and every setter overwrites it
 * unchecked. RegisterLevelTileProperties binds the content keys to these same pairs, so loaded
 * values arrive through the setters.
 */
#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Reflection/SerialisableObject.h"
#include "game/match/rules/LevelRecordAccessors.h"

// LevelTileProperties: the "tile_properties" content object behind one tile's
// LevelRecordAccessors; one field per key, in key order.
class LevelTileProperties : public SerialisableObject, public LevelRecordAccessors
{
    // Supplies StaticType(), the descriptor to which RegisterLevelTileProperties adds the keys.
    DRIX_REFLECTED_TYPE(LevelTileProperties)

public:
    // The id goes to SerialisableObject; every field keeps its default until a setter runs.
    explicit LevelTileProperties(uint64_t id) : SerialisableObject(id) {}

    // Returns a copy of the stored String, so a caller cannot change the record through the
    // result.
    String GetName() const override { return m_name; }
    // No check is made here; the level-table loading reads the tile number from this name's last
    // three characters.
    void SetName(const String& value) override { m_name = value; }
    int32_t GetColumn() const override { return m_column; }
    void SetColumn(int32_t value) override { m_column = value; }
    int32_t GetRow() const override { return m_row; }
    void SetRow(int32_t value) override { m_row = value; }
    int32_t GetNumLayers() const override { return m_numLayers; }
    void SetNumLayers(int32_t value) override { m_numLayers = value; }
    int32_t GetNumTotalSoldiers() const override { return m_numTotalSoldiers; }
    void SetNumTotalSoldiers(int32_t value) override { m_numTotalSoldiers = value; }
    int32_t GetNumActiveSoldiers() const override { return m_numActiveSoldiers; }
    void SetNumActiveSoldiers(int32_t value) override { m_numActiveSoldiers = value; }
    // Presence and activity of the harvester, barrack and cannon are int32_t, so any integer the
    // content gives is kept, not just 0 or 1.
    int32_t GetHasHarvester() const override { return m_hasHarvester; }
    void SetHasHarvester(int32_t value) override { m_hasHarvester = value; }
    int32_t GetIsHarvesterActive() const override { return m_isHarvesterActive; }
    void SetIsHarvesterActive(int32_t value) override { m_isHarvesterActive = value; }
    int32_t GetHasBarrack() const override { return m_hasBarrack; }
    void SetHasBarrack(int32_t value) override { m_hasBarrack = value; }
    int32_t GetIsBarrackActive() const override { return m_isBarrackActive; }
    void SetIsBarrackActive(int32_t value) override { m_isBarrackActive = value; }
    int32_t GetHasCannon() const override { return m_hasCannon; }
    void SetHasCannon(int32_t value) override { m_hasCannon = value; }
    int32_t GetIsCannonActive() const override { return m_isCannonActive; }
    void SetIsCannonActive(int32_t value) override { m_isCannonActive = value; }
    int32_t GetNumTotalShells() const override { return m_numTotalShells; }
    void SetNumTotalShells(int32_t value) override { m_numTotalShells = value; }
    int32_t GetNumActiveShells() const override { return m_numActiveShells; }
    void SetNumActiveShells(int32_t value) override { m_numActiveShells = value; }
    int32_t GetFaction() const override { return m_faction; }
    void SetFaction(int32_t value) override { m_faction = value; }

private:
    // Starts empty; a record whose content gives no name keeps it empty.
    String m_name;
    // All numeric fields start at 0, so a key missing from the content leaves 0 there.
    int32_t m_column = 0;
    int32_t m_row = 0;
    int32_t m_numLayers = 0;
    int32_t m_numTotalSoldiers = 0;
    int32_t m_numActiveSoldiers = 0;
    int32_t m_hasHarvester = 0;
    int32_t m_isHarvesterActive = 0;
    int32_t m_hasBarrack = 0;
    int32_t m_isBarrackActive = 0;
    int32_t m_hasCannon = 0;
    int32_t m_isCannonActive = 0;
    int32_t m_numTotalShells = 0;
    int32_t m_numActiveShells = 0;
    int32_t m_faction = 0;
};

// Registers the class's creator and, once per process, its keys.
void RegisterLevelTileProperties();
