#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "game/match/board/RatingRecordSet.h"

class MapGrid;
class Tile;

// Who plays a seat.
enum PlayerKind : int32_t
{
    kPlayerLocal = 0,    // a person at this machine
    kPlayerRemote = 1,   // a person on another machine of an online match
    kPlayerComputer = 2, // a computer player
};

// The strength of a computer player; kAiNone for a person.
enum AiDifficulty : int32_t
{
    kAiBeginner = 0,
    kAiSkilled = 1,
    kAiExpert = 2,
    kAiNone = 3,
};

// Player: one seat of a running match: who sits there, its name, faction,
// credits and taxis, its standing, and the selection its interface mode is
// building up. A plain record with accessors; the rules live elsewhere.
//
// Credits stay within 0-999 and taxis within 0 and the session's maximum.
// Their setters take a signed 64-bit value and their getters give a signed
// one, so "credits minus price" computed by a caller that cannot pay comes out
// negative and is stored as 0, never wrapped round to a large number that the
// cap would turn into 999.
class Player
{
public:
    static constexpr int32_t kMaximumCredits = 999;
    static constexpr int32_t kNoTitle = 26;
    static constexpr int32_t kFocusCleared = 5;
    static constexpr int32_t kEliminationCauseNone = 2;

    Player(int32_t id, const WString& name, int32_t faction, PlayerKind kind, bool onThisMachine,
           bool roomOwner, int32_t roomSlot);

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    int32_t GetId() const { return m_id; }
    const WString& GetName() const { return m_name; }
    int32_t GetFaction() const { return m_faction; }

    int32_t GetCredits() const { return static_cast<int32_t>(m_credits); }
    // Stores credits clamped to [0, 999].
    void SetCredits(int64_t credits);

    bool IsEliminated() const { return m_eliminated; }
    void SetEliminated(bool eliminated) { m_eliminated = eliminated; }
    bool IsRemoved() const { return m_removed; }
    void MarkRemoved() { m_removed = true; }
    int32_t GetPlace() const { return m_place; }
    void SetPlace(int32_t place) { m_place = place; }

    int32_t GetTaxis() const { return static_cast<int32_t>(m_taxis); }
    // Stores taxis clamped to [0, the session's "maximum_taxies"].
    void SetTaxis(int64_t taxis);
    uint32_t GetTaxisAvailable() const { return m_taxisAvailable; }
    void SetTaxisAvailable(uint32_t taxis) { m_taxisAvailable = taxis; }
    uint32_t GetTaxisBoughtThisTurn() const { return m_taxisBoughtThisTurn; }
    void SetTaxisBoughtThisTurn(uint32_t taxis) { m_taxisBoughtThisTurn = taxis; }

    bool HasFocusTile() const { return m_focusTile != nullptr; }
    Tile* GetFocusTile() const { return m_focusTile; }
    int32_t GetFocusType() const { return m_focusType; }
    // Sets tile and type together; clearing passes null and kFocusCleared.
    void SetFocusTile(Tile* tile, int32_t focusType)
    {
        m_focusTile = tile;
        m_focusType = focusType;
    }

    bool HasMoveSource() const { return m_moveSource != nullptr; }
    Tile* GetMoveSource() const { return m_moveSource; }
    const Tile* GetMoveSourceConst() const { return m_moveSource; }
    void SetMoveSource(Tile* tile) { m_moveSource = tile; }
    bool HasMoveTarget() const { return m_moveTarget != nullptr; }
    Tile* GetMoveTarget() const { return m_moveTarget; }
    const Tile* GetMoveTargetConst() const { return m_moveTarget; }
    void SetMoveTarget(Tile* tile) { m_moveTarget = tile; }

    // What the player asked for, and the same clamped to what the rules allow.
    void SetMoveRequest(uint32_t count) { m_moveRequest = count; }
    uint32_t GetMoveRequest() const { return m_moveRequest; }
    void SetSoldierBuildRequest(uint32_t count) { m_soldierBuildRequest = count; }
    uint32_t GetSoldierBuildRequest() const { return m_soldierBuildRequest; }
    void SetShellBuildRequest(uint32_t count) { m_shellBuildRequest = count; }
    uint32_t GetShellBuildRequest() const { return m_shellBuildRequest; }
    void SetMoveCount(uint32_t count) { m_moveCount = count; }
    uint32_t GetMoveCount() const { return m_moveCount; }
    void SetSoldiersToBuildClamped(uint32_t count) { m_soldiersToBuild = count; }
    uint32_t GetSoldiersToBuildClamped() const { return m_soldiersToBuild; }
    void SetShellsToBuildClamped(uint32_t count) { m_shellsToBuild = count; }
    uint32_t GetShellsToBuildClamped() const { return m_shellsToBuild; }

    PlayerKind GetKind() const { return m_kind; }
    bool IsLocal() const { return m_kind == kPlayerLocal; }
    bool IsRemote() const { return m_kind == kPlayerRemote; }
    bool IsComputer() const { return m_kind == kPlayerComputer; }

    uint64_t GetNetworkId() const { return m_networkId; }
    void SetNetworkId(uint64_t id) { m_networkId = id; }
    bool IsOnThisMachine() const { return m_onThisMachine; }

    // Whether the seat's room member brought rating records.
    bool HasRatingRecord() const { return static_cast<bool>(m_ratingRecords); }
    // A copy of the stored set; three default records when none was stored.
    RatingRecordSet GetRatingRecord() const;
    // Stores a copy of records, replacing the previous set.
    void SetRatingRecord(const RatingRecordSet& records);

    int32_t GetTitle() const { return m_title; }
    void SetTitle(int32_t title) { m_title = title; }
    bool HasTitle() const { return m_title != kNoTitle; }

    AiDifficulty GetAiDifficulty() const { return m_aiDifficulty; }
    void SetAiDifficulty(AiDifficulty difficulty) { m_aiDifficulty = difficulty; }

    bool IsDropped() const { return m_dropped; }
    void MarkDropped() { m_dropped = true; }
    bool HasLeft() const { return m_left; }
    void MarkLeft() { m_left = true; }
    bool IsRoomOwner() const { return m_roomOwner; }
    void SetRoomOwner(bool owner) { m_roomOwner = owner; }
    int32_t GetRoomSlot() const { return m_roomSlot; }
    int32_t GetEliminationCause() const { return m_eliminationCause; }
    void SetEliminationCause(int32_t cause) { m_eliminationCause = cause; }

    // Appends every tile of grid that this player owns and that carries a
    // harvester, column by column; the tile state is not tested, so a
    // collapsing harvester tile is included.
    void CollectHarvesterTiles(const MapGrid& grid, Vector<Tile*>& out) const;

private:
    int32_t m_id;
    WString m_name;
    int32_t m_faction;
    uint32_t m_credits = 0;
    bool m_eliminated = false;
    bool m_removed = false;
    int32_t m_place = 0;
    uint32_t m_taxis = 0;
    uint32_t m_taxisAvailable = 0;
    Tile* m_focusTile = nullptr;
    Tile* m_moveSource = nullptr;
    Tile* m_moveTarget = nullptr;
    uint32_t m_moveRequest = 1;
    uint32_t m_soldierBuildRequest = 1;
    uint32_t m_shellBuildRequest = 1;
    uint32_t m_moveCount = 0;
    uint32_t m_soldiersToBuild = 0;
    uint32_t m_shellsToBuild = 0;
    PlayerKind m_kind;
    uint32_t m_taxisBoughtThisTurn = 0;
    uint64_t m_networkId = 0;
    bool m_onThisMachine;
    OwnerPtr<RatingRecordSet> m_ratingRecords;
    int32_t m_title = kNoTitle;
    AiDifficulty m_aiDifficulty = kAiNone;
    bool m_dropped = false;
    bool m_left = false;
    bool m_roomOwner;
    int32_t m_roomSlot;
    int32_t m_eliminationCause = kEliminationCauseNone;
    int32_t m_focusType = kFocusCleared;
};
