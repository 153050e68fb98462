/*
 * Builds the opening AI world of a parsed room map by way of a fake match, so the tests and a
 * benchmark start from identical state. StartOf first copies each map tile into the match, then
 * adds one player per seat. It then builds the tile graph from the match's tile names and exports
 * the match into an AIWorld bound to that graph. ReadMap supplies the parsed map that StartOf
 * consumes. A map whose names cannot form a graph ends the process instead of producing a
 * snapshot.
 */
#pragma once

#include "game/ai/AIWorld.h"
#include "game/ai/AiExport.h"
#include "game/ai/TileGraph.h"
#include "tests/fakes/FakeAiMatch.h"
#include "tools/contentc/levels/LevelMapParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// A room map's opening position as the computer player sees it: every seat a
// computer player with 20 credits, seat 1 to move. Shared by the planner's game
// tests and its benchmark so both start from the same snapshot.
struct RoomSnapshot
{
    // Held jointly with the world built over it, so copies of the world keep the graph alive.
    SharedPtr<TileGraph> graph;
    // Starts with an empty graph pointer. StartOf replaces the world with one bound to the built
    // graph.
    AIWorld world{SharedPtr<TileGraph>()};

    static RoomSnapshot StartOf(const ContentLevels::LevelMap& map)
    {
        FakeAiMatch match(static_cast<uint32_t>(map.columns), static_cast<uint32_t>(map.rows));
        for (int c = 0; c < map.columns; ++c)
        {
            for (int r = 0; r < map.rows; ++r)
            {
                const ContentLevels::TileRecord* record = map.TileAt(c, r);
                const int index = map.LinearIndex(c, r);
                match.SetName(static_cast<uint32_t>(c), static_cast<uint32_t>(r),
                              ContentLevels::LevelMapParser::TileName(index).c_str());
                AiMatchTile& tile = match.Tile(static_cast<uint32_t>(c), static_cast<uint32_t>(r));
                // Resets the tile first, so an absent position keeps only its index and default
                // state.
                tile = AiMatchTile();
                tile.index = static_cast<uint32_t>(index);
                // Absent or missing records are skipped only after the name and index are set, so
                // the graph can still number every position.
                if (record == nullptr || !record->IsPresent())
                {
                    continue;
                }
                tile.layers = static_cast<uint32_t>(record->layers);
                tile.owned = record->owner > 0;
                // Map owners count from 1, with 0 meaning unowned, while match seats count from 0.
                // So owner 1 becomes seat 0, and an unowned tile stores 0 with owned false.
                tile.owner = record->owner > 0 ? static_cast<uint32_t>(record->owner - 1) : 0;
                tile.totalSoldiers = static_cast<uint32_t>(record->totalSoldiers);
                tile.activeSoldiers = static_cast<uint32_t>(record->activeSoldiers);
                tile.hasHarvester = record->hasHarvester;
                tile.harvesterActive = record->harvesterActive;
                tile.hasBarrack = record->hasBarrack;
                tile.barrackActive = record->barrackActive;
                tile.hasCannon = record->hasCannon;
                tile.cannonActive = record->cannonActive;
                tile.totalShells = static_cast<uint32_t>(record->totalShells);
                tile.activeShells = static_cast<uint32_t>(record->activeShells);
            }
        }
        for (int p = 0; p < map.players; ++p)
        {
            AiMatchPlayer player;
            player.id = static_cast<uint32_t>(p);
            player.credits = 20;
            match.players.push_back(player);
        }
        // A fixed seed keeps the exported world identical on every run.
        match.seed = 0x5eed;
        RoomSnapshot snapshot;
        snapshot.graph = MakeShared<TileGraph>();
        Vector<uint32_t> table;
        // The board-to-graph index table is filled here but not kept.
        if (!BuildTileGraph(*snapshot.graph, match, table).IsOk())
        {
            std::fprintf(stderr, "map %s: no board graph\n", map.name.c_str());
            // Ends the whole process, so no caller ever receives a snapshot without a graph.
            std::exit(1);
        }
        snapshot.world = AIWorld(snapshot.graph);
        ExportMatchToAiWorld(snapshot.world, match);
        return snapshot;
    }

    // Reads and parses one ".map" file; nothing when it is missing or malformed.
    static std::optional<ContentLevels::LevelMap> ReadMap(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        if (!in)
        {
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        ContentLevels::Diagnostics errors;
        // Parse diagnostics go into a local list that is discarded. Only the empty optional
        // signals a parse failure.
        return ContentLevels::LevelMapParser::Parse(text.str(), file.string(), errors);
    }
};
