/*
 * Tests that DescribeEvent turns a game event and its match into an EventDescription: a display
 * name, a verb, a noun, up to two tile names and a count. The fixture builds a 3 x 3 board whose
 * tile names encode their index, plus two seats, so each tile index an event carries can be
 * checked by name. The cases cover command events that name their tiles, move-unit events that
 * read the seat's pending move, and event types that give an all-empty description.
 */
#include <gtest/gtest.h>

#include "fakes/FakeGameContext.h"
#include "game/match/events/AutoHarvestEvent.h"
#include "game/match/events/BuildBarrackEvent.h"
#include "game/match/events/BuildCannonEvent.h"
#include "game/match/events/BuildHarvesterEvent.h"
#include "game/match/events/BuildShellEvent.h"
#include "game/match/events/BuildSoldierEvent.h"
#include "game/match/events/BuildTaxiEvent.h"
#include "game/match/events/EndTurnEvent.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/MoveUnitsEvent.h"
#include "game/match/events/StartTurnEvent.h"
#include "game/match/turns/EventDescription.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullMatchAudio.h"
#include "game/match/turns/NullProgressReader.h"

namespace
{
// A 3 x 3 board whose tiles are named "tile_001" ... "tile_009" by index + 1,
// with two players.
class EventDescriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterEventProperties();
        auto grid = MakeOwned<MapGrid>(3u, 3u, nullptr);
        for (uint32_t i = 0; i < 9; ++i)
        {
            char name[16];
            // "%03u" pads to three digits, so index 0 is named "tile_001" and index 8 "tile_009";
            // an expected name is always the tile index plus one.
            std::snprintf(name, sizeof name, "tile_%03u", i + 1);
            grid->TileByIndex(i)->SetName(String(name));
        }
        // The cast moves ownership of the grid into the match, so the local grid must not be used
        // after this line.
        m_match.SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));
        m_match.AddPlayer(0, WString(), 0, kPlayerLocal, true, true, 0);
        // Seat 1 is the computer seat that the move-unit test reads back with GetPlayer(1).
        m_match.AddPlayer(1, WString(), 1, kPlayerComputer, true, false, 1);
    }

    FakeGameContext m_context;
    NullMatchAudio m_audio;
    NullProgressReader m_progress;
    // Members are built in declaration order, so the context, audio and progress objects exist
    // before the match is handed a pointer or reference to them.
    MatchFacade m_match{&m_context, 2, m_audio, m_progress};
};

// Each text field is compared with == and its actual value is printed through CStr on failure, so
// a mismatch shows what DescribeEvent produced.
void ExpectDescription(const EventDescription& d, const char* name, const char* verb, const char* noun,
                       const char* first, const char* second, int32_t count)
{
    EXPECT_TRUE(d.name == name) << d.name.CStr();
    EXPECT_TRUE(d.verb == verb) << d.verb.CStr();
    EXPECT_TRUE(d.noun == noun) << d.noun.CStr();
    EXPECT_TRUE(d.firstTileName == first) << d.firstTileName.CStr();
    EXPECT_TRUE(d.secondTileName == second) << d.secondTileName.CStr();
    EXPECT_EQ(count, d.count);
}

TEST_F(EventDescriptionTest, CommandsNameTheirTiles)
{
    struct Case
    {
        OwnerPtr<GameEvent> event;
        const char* name;
        const char* verb;
        const char* noun;
        const char* first;
        const char* second;
    };
    // The display name can differ from the noun (barrack under "Build factory"). Tile arguments
    // index the board: BuildShellEvent(4, 5) and BuildSoldierEvent(0, 5, 2) expect tile_005 and
    // tile_006, FireShellEvent(1, 6, 8) names both ends, tile_007 and tile_009, and StartTurnEvent
    // is described as "End turn".
    Case cases[] = {
        {MakeOwned<BuildBarrackEvent>(0, 1), "Build factory", "build", "barrack", "tile_002", ""},
        {MakeOwned<BuildCannonEvent>(0, 2), "Build cannon", "build", "cannon", "tile_003", ""},
        {MakeOwned<BuildHarvesterEvent>(0, 3), "Build refinery", "build", "harvester", "tile_004", ""},
        {MakeOwned<BuildShellEvent>(4, 5), "Build shell", "build", "shell", "tile_005", ""},
        {MakeOwned<BuildSoldierEvent>(0, 5, 2), "Build unit", "build", "unit", "tile_006", ""},
        {MakeOwned<BuildTaxiEvent>(1), "Build zeppelin", "build", "zeppelin", "", ""},
        {MakeOwned<FireShellEvent>(1, 6, 8), "Fire shell", "move", "shell", "tile_007", "tile_009"},
        {MakeOwned<ManualHarvestEvent>(0), "Manual harvest", "manual", "harvester", "tile_001", ""},
        {MakeOwned<StartTurnEvent>(), "End turn", "", "", "", ""},
        // Tiles off the board have no name.
        {MakeOwned<FireShellEvent>(1, -1, 9), "Fire shell", "move", "shell", "", ""},
    };
    for (const Case& c : cases)
    {
        // Labels any failure with the case's name, so the failing row can be told apart inside the
        // loop.
        SCOPED_TRACE(c.name);
        // The count is expected to be 0 for every command case; only the move-unit event reports
        // one.
        ExpectDescription(DescribeEvent(*c.event, m_match), c.name, c.verb, c.noun, c.first, c.second, 0);
    }
}

TEST_F(EventDescriptionTest, MoveUnitsNamesThePlayersPendingMove)
{
    Player* player = m_match.GetPlayer(1);
    player->SetMoveCount(6);
    // With only a move count set, the seat has no source or target tile, so the names are empty
    // but the count 6 still comes through.
    ExpectDescription(DescribeEvent(MoveUnitsEvent(1, false), m_match), "Move units", "move", "unit", "", "",
                      6);

    // Indices 4 and 7 are expected back as tile_005 and tile_008, in source then target order.
    player->SetMoveSource(m_match.GetMapGrid()->TileByIndex(4));
    player->SetMoveTarget(m_match.GetMapGrid()->TileByIndex(7));
    ExpectDescription(DescribeEvent(MoveUnitsEvent(1, false), m_match), "Move units", "move", "unit",
                      "tile_005", "tile_008", 6);

    // A player the match does not have gives no tiles and no count.
    ExpectDescription(DescribeEvent(MoveUnitsEvent(7, false), m_match), "Move units", "move", "unit", "", "",
                      0);
}

TEST_F(EventDescriptionTest, OtherTypesGiveAnEmptyDescription)
{
    // EndTurnEvent gives an empty description even though StartTurnEvent is described as "End
    // turn".
    ExpectDescription(DescribeEvent(EndTurnEvent(), m_match), "", "", "", "", "", 0);
    ExpectDescription(DescribeEvent(AutoHarvestEvent(3), m_match), "", "", "", "", "", 0);
}
} // namespace
