#pragma once

#include <gtest/gtest.h>

#include "Core/OwnerPtr.h"
#include "RuleContent.h"
#include "fakes/MatchTestContext.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingMatchHud.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullProgressReader.h"

// A match over a small board with the playable rules loaded (prices:
// harvester 5, barrack 10, cannon 25, shell 20, soldier 2, taxi 50; 16
// soldiers per tile, 8 per turn, 9 shells, 3 taxis). The walking range and
// the cannon ring are the fixture's to choose before SetUp.
//
// The board, 5 columns x 4 rows (index = column x 4 + row), all tiles two
// layers high except the one-layer tiles 6, 7, 14, 15, 19; tiles 8 and 11 are
// gone. Player 0 (a person here) owns 1, 5, 9 and 13; player 1 (a computer
// player) owns 2, 3 and 17; the rest is neutral. Neighbours:
//   0: 4 1          5: 4 9 10 6 2 1      10: 9 13 14 11 6 5   15: 14 19 11
//   1: 0 4 5 2      6: 5 10 11 7 3 2     11: 10 14 15 7 6     16: 17 12
//   2: 1 5 6 3      7: 6 11 3            12: 16 17 13 9 8     17: 16 18 13 12
//   3: 2 6 7        8: 12 9 4            13: 12 17 18 14 10 9 18: 17 19 14 13
//   4: 8 9 5 1 0    9: 8 12 13 10 5 4    14: 13 18 19 15 11 10 19: 18 15 14
class MatchRulesFixture : public ::testing::Test
{
public:
    Tile& T(uint32_t index) { return *match->GetMapGrid()->TileByIndex(index); }
    Player& P(uint32_t index) { return *match->GetPlayer(index); }

protected:
    static constexpr uint32_t kWidth = 5;
    static constexpr uint32_t kHeight = 4;

    void SetUp() override
    {
        content.AddPlayableContent();
        SetInt(content.Staged("soldier", "SoldierProperties"), "free_roaming_range", freeRoamingRange);
        SetInt(content.Staged("cannon", "CannonProperties"), "minimum_range", cannonMinimum);
        SetInt(content.Staged("cannon", "CannonProperties"), "maximum_range", cannonMaximum);
        ASSERT_EQ(content.Load(), ReadResult::Ok);
        String failure;
        ASSERT_TRUE(TryLoadGameRules(content.Group(), failure)) << failure.CStr();
        MakeMatch(2);
        BuildBoard();
    }

    // A new match of playerCount players (0 a person here, the others
    // computer players) without a board.
    void MakeMatch(uint32_t playerCount)
    {
        match = MakeOwned<MatchFacade>(&context, playerCount, audio, progress);
        match->SetHud(&hud);
        context.match = match.Get();
        for (uint32_t i = 0; i < playerCount; ++i)
            match->AddPlayer(i, WString(u"p"), static_cast<int32_t>(i),
                             i == 0 ? kPlayerLocal : kPlayerComputer, i == 0, i == 0,
                             static_cast<int32_t>(i));
    }

    // The board described above.
    void BuildBoard()
    {
        auto grid = MakeOwned<MapGrid>(kWidth, kHeight, nullptr);
        for (uint32_t i = 0; i < kWidth * kHeight; ++i)
        {
            Tile* tile = grid->TileByIndex(i);
            char name[16];
            std::snprintf(name, sizeof name, "tile_%03u", i + 1);
            tile->SetName(String(name));
            tile->SetState(kTileStatePresent);
            tile->SetLayers(2);
        }
        for (uint32_t i : {6u, 7u, 14u, 15u, 19u})
            grid->TileByIndex(i)->SetLayers(1);
        for (uint32_t i : {8u, 11u})
            grid->TileByIndex(i)->Remove();
        for (uint32_t i : {1u, 5u, 9u, 13u})
            grid->TileByIndex(i)->SetOwner(0);
        for (uint32_t i : {2u, 3u, 17u})
            grid->TileByIndex(i)->SetOwner(1);
        match->SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
    }

    int32_t freeRoamingRange = 3;
    int32_t cannonMinimum = 2;
    int32_t cannonMaximum = 3;

    RuleContent content;
    MatchTestContext context;
    RecordingMatchAudio audio;
    RecordingMatchHud hud;
    NullProgressReader progress;
    OwnerPtr<MatchFacade> match;
};
