#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/RecordingUiMovie.h"
#include "game/match/MatchRulesFixture.h"
#include "game/match/board/Tile.h"
#include "game/ui/Hud.h"
#include "game/ui/HudScene.h"
#include "game/ui/HudTitleTexts.h"
#include "game/ui/HudViewSource.h"

// Hands the HUD a recording movie as its view.
class RecordingHudViewSource final : public HudViewSource
{
public:
    bool IsHudReady() const override { return ready; }
    SharedPtr<UiMovie> CreateHudView() override
    {
        movie = SharedPtr<RecordingUiMovie>(new RecordingUiMovie());
        return SharedPtr<UiMovie>(movie);
    }
    const LanguageTextTables* GetHudTextTables() const override { return tables; }

    bool ready = true;
    // The texts the HUD composes; none by default.
    const LanguageTextTables* tables = nullptr;
    SharedPtr<RecordingUiMovie> movie;
};

// Places a tile at (column, row) / 10 of the screen plus the offset's x and
// z in hundredths.
class GridHudScene final : public HudScene
{
public:
    bool ProjectTile(const Tile& tile, const Vector3& offset, float& u, float& v) const override
    {
        u = static_cast<float>(tile.GetIndex() / 4) / 10.0f + offset.x / 100.0f;
        v = static_cast<float>(tile.GetIndex() % 4) / 10.0f + offset.z / 100.0f;
        return true;
    }
};

// The player's name backwards, so a test sees which text went where.
class ReversedNameTitles final : public HudTitleTexts
{
public:
    WString BuildPlayerTitleText(GameContext&, const Player& player) override
    {
        std::u16string name(player.GetName().CStr());
        std::reverse(name.begin(), name.end());
        return WString(name.c_str());
    }
};

// The HUD over the small board of MatchRulesFixture, its view a recording
// movie.
class HudFixture : public MatchRulesFixture
{
protected:
    void SetUp() override
    {
        MatchRulesFixture::SetUp();
        ui.SetScene(&scene);
        ui.SetTitleTexts(&titles);
        match->SetHud(&ui);
    }

    // The match goes before the HUD it shows on.
    void TearDown() override { match.Reset(); }

    RecordingUiMovie& Movie() { return *source.movie; }

    // The calls made since the last Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(Movie().calls);
        Movie().records.clear();
        return calls;
    }

    std::vector<std::string> CallsTo(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& call : Movie().calls)
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call);
        return found;
    }

    RecordingHudViewSource source;
    GridHudScene scene;
    ReversedNameTitles titles;
    Hud ui{source};
};
