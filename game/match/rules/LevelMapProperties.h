#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"
#include "game/match/rules/LevelRecordInterface.h"
#include "game/match/rules/LevelTileProperties.h"

// LevelMapProperties: the "level_map_properties" content object behind a
// LevelRecordInterface. The level index is no key: the levels table sets it
// from the map's position. When its content has loaded, the map lists its
// tiles' start records and makes one all-zero start record per seat.
class LevelMapProperties : public SerialisableObject, public LevelRecordInterface
{
    DRIX_REFLECTED_TYPE(LevelMapProperties)

public:
    // The most seats a match has.
    static constexpr uint32_t kMaxSeats = 4;

    explicit LevelMapProperties(uint64_t id) : SerialisableObject(id) {}

    void OnLoaded(SerialisableScope* scope) override;

    int32_t GetIndex() const override { return m_index; }
    void SetIndex(int32_t index) override { m_index = index; }
    String GetName() const override { return m_name; }
    void SetName(const String& name) override { m_name = name; }
    int32_t GetNumColumns() const override { return m_numColumns; }
    void SetNumColumns(int32_t columns) override { m_numColumns = columns; }
    int32_t GetNumRows() const override { return m_numRows; }
    void SetNumRows(int32_t rows) override { m_numRows = rows; }
    int32_t GetNumPlayers() const override { return m_numPlayers; }
    void SetNumPlayers(int32_t players) override { m_numPlayers = players; }

    Vector<LevelRecordAccessors*>& GetTileRecords() override { return m_tileRecords; }
    const Vector<LevelRecordAccessors*>& GetTileRecords() const override { return m_tileRecords; }
    Vector<SharedPtr<LevelPlayerRecord>>& GetPlayerRecords() override { return m_playerRecords; }
    const Vector<SharedPtr<LevelPlayerRecord>>& GetPlayerRecords() const override { return m_playerRecords; }

    // The content's tile objects (an entry is null where the content named no
    // tile object).
    const Vector<LevelTileProperties*>& GetTileProperties() const { return m_tileProperties; }

private:
    friend void RegisterLevelMapProperties();

    int32_t m_index = 0;
    String m_name;
    int32_t m_numColumns = 0;
    int32_t m_numRows = 0;
    int32_t m_numPlayers = 0;
    Vector<LevelTileProperties*> m_tileProperties;
    Vector<LevelRecordAccessors*> m_tileRecords;
    Vector<SharedPtr<LevelPlayerRecord>> m_playerRecords;
};

// Registers the class's creator and, once per process, its keys.
void RegisterLevelMapProperties();
