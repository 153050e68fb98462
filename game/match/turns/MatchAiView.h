#pragma once

#include "game/ai/AiMatchView.h"

class MatchFacade;

// MatchAiView: the running match as the computer player reads it: the board's
// tiles by position with their level names, the players and the match values.
// It holds the match only while it is used.
class MatchAiView final : public AiMatchView
{
public:
    explicit MatchAiView(const MatchFacade& match) : m_match(match) {}

    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    String GetTileName(uint32_t column, uint32_t row) const override;
    AiMatchTile GetTile(uint32_t column, uint32_t row) const override;
    bool HasNeighbour(uint32_t column, uint32_t row, uint32_t direction) const override;
    void GetNeighbour(uint32_t column, uint32_t row, uint32_t direction, uint32_t& neighbourColumn,
                      uint32_t& neighbourRow) const override;

    uint64_t GetSeed() const override;
    float GetGameTime() const override;
    int32_t GetRound() const override;
    uint32_t GetCurrentPlayer() const override;
    uint32_t GetPlayerCount() const override;
    AiMatchPlayer GetPlayer(uint32_t order) const override;

private:
    const MatchFacade& m_match;
};
