/*
 * Checks that a tile's collapse is reported to the listener with the tile and event type of the
 * nearest harvest or shell in the causing action's ancestry. A fake action holds its ancestor
 * events in a list, nearest first, and answers ancestor lookups from it. A recording listener
 * stores each destroyed-tile call so it can be compared with the expected report. A chain with no
 * origin event must produce no report.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakeGameContext.h"
#include "game/match/events/AutoHarvestEvent.h"
#include "game/match/events/EventRegistration.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/ManualHarvestEvent.h"
#include "game/match/events/SequencedCollapseEvent.h"
#include "game/match/events/TileCrackEvent.h"
#include "game/match/turns/CollapseReport.h"

namespace
{
// An action with its chain of ancestors' events, nearest first.
class ChainAction : public Action
{
public:
    std::vector<SharedPtr<GameEvent>> ancestors;

    // The outer loop runs over the ancestors, so the nearest event of any listed type wins. The
    // order of the types does not matter. An empty pointer means no match.
    SharedPtr<GameEvent> FindAncestorEvent(const int32_t* types, size_t count) const override
    {
        for (const SharedPtr<GameEvent>& event : ancestors)
            for (size_t i = 0; i < count; ++i)
                if (event->GetEventType() == types[i])
                    return event;
        return {};
    }
};

struct Report
{
    uint32_t tile;
    uint32_t originTile;
    int32_t originType;
    uint32_t player;

    bool operator==(const Report& other) const
    {
        return tile == other.tile && originTile == other.originTile && originType == other.originType &&
               player == other.player;
    }
};

class RecordingListener : public GameEventListener
{
public:
    std::vector<Report> reports;

    void OnTileDestroyed(uint32_t tile, uint32_t originTile, int32_t originType, uint32_t player) override
    {
        reports.push_back({tile, originTile, originType, player});
    }
};

class CollapseReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterEventProperties();
        m_context.listener = &m_listener;
    }

    FakeGameContext m_context;
    RecordingListener m_listener;
    ChainAction m_action;
};

TEST_F(CollapseReportTest, ReportsTheOriginTileOfTheNearestHarvestOrShell)
{
    struct Case
    {
        SharedPtr<GameEvent> origin;
        Report expected;
    };
    // The expected report is tile 5 and player 2, as passed in, with the origin event's tile and
    // type number.
    const Case cases[] = {
        {SharedPtr<GameEvent>(new AutoHarvestEvent(11)), {5, 11, 1, 2}},
        {SharedPtr<GameEvent>(new FireShellEvent(0, 3, 12)), {5, 12, 31, 2}},
        {SharedPtr<GameEvent>(new ManualHarvestEvent(13)), {5, 13, 37, 2}},
    };
    for (const Case& c : cases)
    {
        m_listener.reports.clear();
        // Collapse steps between the origin and the collapsing tile's action.
        m_action.ancestors = {SharedPtr<GameEvent>(new SequencedCollapseEvent(4, false, 0.5f)),
                              SharedPtr<GameEvent>(new TileCrackEvent(4, false, 0.0f, 1)), c.origin,
                              SharedPtr<GameEvent>(new ManualHarvestEvent(99))};
        ReportCollapseToListener(m_context, m_action, 5, 2);
        EXPECT_EQ(std::vector<Report>{c.expected}, m_listener.reports);
    }
}

TEST_F(CollapseReportTest, ChainWithoutAnOriginReportsNothing)
{
    // Only a crack step is in the chain, with no harvest or shell before it.
    m_action.ancestors = {SharedPtr<GameEvent>(new TileCrackEvent(4, false, 0.0f, 1))};
    ReportCollapseToListener(m_context, m_action, 5, 2);
    EXPECT_TRUE(m_listener.reports.empty());
}
} // namespace
