// Planning one computer turn on the largest room map for two, three and four
// players, at the start of the match and in a crowded mid-game position, for each
// difficulty. "Online" runs are bounded by the online check budget (1300 checks),
// "Offline" runs by the offline time limit (15 s); each reports the checks made,
// checks per second and the plan length.
#include "game/ai/AIPlanner.h"
#include "game/ai/AIWorld.h"
#include "game/ai/AiExport.h"
#include "game/ai/AiRules.h"
#include "game/ai/PlannerBudget.h"
#include "game/ai/PlannerListener.h"
#include "game/ai/TileSets.h"
#include "tests/game/ai/RoomSnapshot.h"
#include "tools/contentc/levels/LevelSetLoader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{

// Counts checks and applies the budget as the application does.
class BenchListener : public PlannerListener
{
public:
    explicit BenchListener(PlannerBudget& budget) : m_budget(budget) {}

    int32_t checks = 0;

    int32_t OnCheck(AIPlanner& planner) override
    {
        ++checks;
        if (m_budget.Check(planner.UpdateElapsed()))
        {
            planner.RequestStop();
        }
        return 1;
    }

private:
    PlannerBudget& m_budget;
};

using Position = RoomSnapshot;

// Plans one turn; returns the checks made.
int32_t PlanTurn(AIPlanner& planner, const AIWorld& world, bool online, size_t& planLength)
{
    PlannerBudget budget;
    budget.SetTimeLimit(online ? 1.0e9 : PlannerBudget::kOfflineTimeLimit);
    budget.Start(PlannerBudget::kOnlineTicks, online);
    BenchListener listener(budget);
    planner.SetListener(&listener);
    planner.Think(world);
    planner.SetListener(nullptr);
    planLength = planner.GetPlan().Size();
    return listener.checks;
}

// The start position after `rounds` rounds of expert play with the online budget:
// more soldiers, buildings and taken tiles, fewer layers.
Position MidGameOf(const ContentLevels::LevelMap& map, int rounds)
{
    Position position = RoomSnapshot::StartOf(map);
    AIWorld& world = position.world;
    AIPlanner planner;
    const int turns = rounds * map.players;
    for (int turn = 0; turn < turns && world.GetTileSets().GetPlayerList().Count() > 1; ++turn)
    {
        size_t length = 0;
        PlanTurn(planner, world, true, length);
        for (const AiAction& action : planner.GetPlan())
        {
            if (action.type != AiActionType::EndTurn)
            {
                ApplyAction(action, world);
            }
        }
        ApplyAction(AiAction{AiActionType::EndTurn, 1, 0, 0}, world);
    }
    return position;
}

const ContentLevels::LevelSet& Levels()
{
    static const ContentLevels::LevelSet levels = []
    {
        ContentLevels::Diagnostics errors;
        return ContentLevels::LevelSetLoader::Load(VANTORR_LEVELS_DIR, errors);
    }();
    return levels;
}

// The room map with the most tiles for a player count.
const ContentLevels::LevelMap& LargestRoom(int players)
{
    const ContentLevels::LevelMap* best = nullptr;
    int bestTiles = -1;
    for (const ContentLevels::RoomEntry& room : Levels().rooms)
    {
        const ContentLevels::LevelMap* map = Levels().FindMap(room.level);
        if (map == nullptr || map->players != players)
        {
            continue;
        }
        int tiles = 0;
        for (const ContentLevels::TileRecord& t : map->tiles)
        {
            tiles += t.IsPresent() ? 1 : 0;
        }
        if (tiles > bestTiles)
        {
            best = map;
            bestTiles = tiles;
        }
    }
    if (best == nullptr)
    {
        std::fprintf(stderr, "no %d-player room map under %s\n", players, VANTORR_LEVELS_DIR);
        std::exit(1);
    }
    return *best;
}

const Position& PositionFor(int players, bool midGame)
{
    static std::map<std::pair<int, bool>, Position> cache;
    const auto key = std::make_pair(players, midGame);
    auto it = cache.find(key);
    if (it == cache.end())
    {
        const ContentLevels::LevelMap& map = LargestRoom(players);
        it = cache.emplace(key, midGame ? MidGameOf(map, 4) : RoomSnapshot::StartOf(map)).first;
    }
    return it->second;
}

void PlanOneTurn(benchmark::State& state, int players, bool midGame, int difficulty, bool online)
{
    AIWorld world = PositionFor(players, midGame).world;
    world.Player(world.GetActivePlayer()).difficulty = difficulty;
    AIPlanner planner;
    int64_t checks = 0;
    size_t length = 0;
    for (auto _ : state)
    {
        checks += PlanTurn(planner, world, online, length);
    }
    state.counters["checks"] =
        benchmark::Counter(static_cast<double>(checks), benchmark::Counter::kAvgIterations);
    state.counters["checks/s"] = benchmark::Counter(static_cast<double>(checks), benchmark::Counter::kIsRate);
    state.counters["plan"] = static_cast<double>(length);
    state.counters["tiles"] =
        static_cast<double>(world.GetTileSets().Global(GlobalSetKind::TilesAlive).Count());
    state.SetLabel(LargestRoom(players).name);
}

const bool kRegistered = []
{
    const char* difficulties[] = {"Beginner", "Skilled", "Expert"};
    for (const bool online : {true, false})
    {
        for (const int players : {2, 3, 4})
        {
            for (const bool midGame : {false, true})
            {
                for (int d = 0; d < 3; ++d)
                {
                    const std::string name = std::string("PlanTurn/") + (online ? "Online" : "Offline") +
                                             "/" + std::to_string(players) + "p/" +
                                             (midGame ? "MidGame" : "Start") + "/" + difficulties[d];
                    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state)
                                                 { PlanOneTurn(state, players, midGame, d, online); })
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime()
                        ->Iterations(online ? 3 : 1);
                }
            }
        }
    }
    return true;
}();

} // namespace
