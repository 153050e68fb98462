#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "game/match/rules/LevelPlayerRecord.h"
#include "game/match/rules/LevelRecordAccessors.h"

// LevelRecordInterface: one level map as the rest of the game reads it: its
// position in the levels table, name, size, number of seats, the start records
// of its tiles and the start records of its seats.
class LevelRecordInterface
{
public:
    virtual ~LevelRecordInterface() = default;

    virtual int32_t GetIndex() const = 0;
    virtual void SetIndex(int32_t index) = 0;
    virtual String GetName() const = 0;
    virtual void SetName(const String& name) = 0;
    virtual int32_t GetNumColumns() const = 0;
    virtual void SetNumColumns(int32_t columns) = 0;
    virtual int32_t GetNumRows() const = 0;
    virtual void SetNumRows(int32_t rows) = 0;
    virtual int32_t GetNumPlayers() const = 0;
    virtual void SetNumPlayers(int32_t players) = 0;

    // The tiles' start records, in the order of the content.
    virtual Vector<LevelRecordAccessors*>& GetTileRecords() = 0;
    virtual const Vector<LevelRecordAccessors*>& GetTileRecords() const = 0;

    // One start record per seat.
    virtual Vector<SharedPtr<LevelPlayerRecord>>& GetPlayerRecords() = 0;
    virtual const Vector<SharedPtr<LevelPlayerRecord>>& GetPlayerRecords() const = 0;
};
