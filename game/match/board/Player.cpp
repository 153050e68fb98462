/*
 * Holds the per-seat record of a match and keeps credits and taxis within their limits by clamping
 * signed input.
 */
#include "game/match/board/Player.h"

#include "game/match/board/MapGrid.h"
#include "game/match/rules/SessionProperties.h"

namespace
{
// Clamps value to [0, maximum], treating a negative maximum as 0; credits 50 minus price 80 gives
// -30, stored as 0, while 1200 is stored as 999.
int64_t ClampToRange(int64_t value, int64_t maximum)
{
    if (maximum < 0)
        maximum = 0;
    if (value < 0)
        return 0;
    return value > maximum ? maximum : value;
}
} // namespace

Player::Player(int32_t id, const WString& name, int32_t faction, PlayerKind kind, bool onThisMachine,
               bool roomOwner, int32_t roomSlot)
    : m_id(id), m_name(name), m_faction(faction), m_kind(kind), m_onThisMachine(onThisMachine),
      m_roomOwner(roomOwner), m_roomSlot(roomSlot)
{
}

void Player::SetCredits(int64_t credits)
{
    m_credits = static_cast<uint32_t>(ClampToRange(credits, kMaximumCredits));
}

void Player::SetTaxis(int64_t taxis)
{
    // The cap is read from the session properties on every call.
    m_taxis = static_cast<uint32_t>(ClampToRange(taxis, SessionProperties::GetMaximumTaxies()));
}

RatingRecordSet Player::GetRatingRecord() const
{
    if (!m_ratingRecords)
        return RatingRecordSet();
    return *m_ratingRecords;
}

void Player::SetRatingRecord(const RatingRecordSet& records)
{
    m_ratingRecords.Reset(new RatingRecordSet(records));
}

void Player::CollectHarvesterTiles(const MapGrid& grid, Vector<Tile*>& out) const
{
    for (uint32_t column = 0; column < grid.GetWidth(); ++column)
    {
        for (uint32_t row = 0; row < grid.GetHeight(); ++row)
        {
            // Column and row stay within the grid, so TileAt never gives null here.
            Tile* tile = grid.TileAt(TilePosition{column, row});
            if (tile->IsOwned() && tile->GetOwner() == m_id && tile->HasHarvester())
                out.PushBack(tile);
        }
    }
}
