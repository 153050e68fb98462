/*
 * Stands in for a tile visual in tests. Each call, Update included, appends one line prefixed by
 * the visual's name to a CallLog the test owns, so several visuals can share one log and their
 * order be checked. Build-range calls add the target tile's index, and nothing is drawn.
 */
#pragma once

#include <string>
#include <utility>

#include "fakes/CallLog.h"
#include "game/match/board/Tile.h"
#include "game/match/play/TileVisual.h"

// A tile visual that writes "<name> <operation>[ <target tile index>]" to a
// shared log.
class RecordingTileVisual : public TileVisual
{
public:
    RecordingTileVisual(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}

    void Update() override { Write("update"); }
    void ShowCannonBuildRange(const Tile& target) override
    {
        Write("cannon build range " + std::to_string(target.GetIndex()));
    }
    void ShowHarvesterBuildRange(const Tile& target) override
    {
        Write("harvester build range " + std::to_string(target.GetIndex()));
    }
    void ShowSelfDestructDamage() override { Write("self destruct damage"); }
    void ShowCannonRangeUnavailable() override { Write("cannon range unavailable"); }
    void ShowShellDamage() override { Write("shell damage"); }

    const std::string& GetName() const { return m_name; }

private:
    void Write(const std::string& what) { m_log.push_back(m_name + " " + what); }

    std::string m_name;
    // Held by reference, so the test's log must outlive this visual.
    CallLog& m_log;
};
