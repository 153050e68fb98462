#pragma once

#include <cstdint>

// LevelPlayerRecord: the start values of one seat of a level map, all zero
// when created (no content key fills them): credits, the starting-player flag,
// faction, taxis, taxis available and taxis bought this turn.
class LevelPlayerRecord
{
public:
    int32_t GetCredits() const { return m_credits; }
    void SetCredits(int32_t credits) { m_credits = credits; }
    bool IsStartingPlayer() const { return m_startingPlayer; }
    void SetStartingPlayer(bool starting) { m_startingPlayer = starting; }
    int32_t GetFaction() const { return m_faction; }
    void SetFaction(int32_t faction) { m_faction = faction; }
    int32_t GetTaxis() const { return m_taxis; }
    void SetTaxis(int32_t taxis) { m_taxis = taxis; }
    int32_t GetTaxisAvailable() const { return m_taxisAvailable; }
    void SetTaxisAvailable(int32_t taxis) { m_taxisAvailable = taxis; }
    int32_t GetTaxisBoughtThisTurn() const { return m_taxisBoughtThisTurn; }
    void SetTaxisBoughtThisTurn(int32_t taxis) { m_taxisBoughtThisTurn = taxis; }

private:
    int32_t m_credits = 0;
    bool m_startingPlayer = false;
    int32_t m_faction = 0;
    int32_t m_taxis = 0;
    int32_t m_taxisAvailable = 0;
    int32_t m_taxisBoughtThisTurn = 0;
};
