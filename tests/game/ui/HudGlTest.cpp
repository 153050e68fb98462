// The HUD's own movie over a small match, drawn offscreen at 1280 x 720:
// panels anchored to the edges, figures over their tiles' projected
// positions, the end-turn button's click and the hit test, and what must stay
// readable where pieces meet. Frames are saved in the build folder
// (hud_match.png, hud_move_indicator.png, hud_build_reason_and_price.png).

#include "fakes/FakeInputController.h"
#include "fakes/OffscreenGlBed.h"
#include "fakes/StringTableBed.h"
#include "game/match/MatchRulesFixture.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/BuildMenu.h"
#include "game/ui/Hud.h"
#include "game/ui/HudScene.h"
#include "game/ui/KitUiManager.h"
#include "game/ui/QueueIndicatorView.h"
#include "platform/uikit/UiMovieData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr uint32_t kScreenWidth = 1280;
constexpr uint32_t kScreenHeight = 720;

// The board laid out flat: columns to the right, rows down, odd columns half
// a row lower; offsets are ignored, so a figure sits on its tile's anchor.
class FlatBoard final : public HudScene
{
public:
    bool ProjectTile(const Tile& tile, const Vector3&, float& u, float& v) const override
    {
        const auto at = pinned.find(tile.GetIndex());
        if (at != pinned.end())
        {
            u = at->second.first / kScreenWidth;
            v = at->second.second / kScreenHeight;
            return true;
        }
        const uint32_t column = tile.GetIndex() / 4;
        const uint32_t row = tile.GetIndex() % 4;
        u = 0.30f + static_cast<float>(column) * 0.10f;
        v = 0.30f + static_cast<float>(row) * 0.14f + (column % 2 == 1 ? 0.07f : 0.0f);
        return true;
    }
    static void Stage(uint32_t index, float& x, float& y)
    {
        const uint32_t column = index / 4;
        const uint32_t row = index % 4;
        x = (0.30f + static_cast<float>(column) * 0.10f) * kScreenWidth;
        y = (0.30f + static_cast<float>(row) * 0.14f + (column % 2 == 1 ? 0.07f : 0.0f)) * kScreenHeight;
    }
    // Tiles placed at a stage point instead.
    std::map<uint32_t, std::pair<float, float>> pinned;
};

class ReleasedButtons final : public ButtonListener
{
public:
    void OnButton(const String& name) override { names.push_back(name.CStr()); }
    std::vector<std::string> names;
};

class HudGlTest : public MatchRulesFixture
{
protected:
    void SetUp() override
    {
        MatchRulesFixture::SetUp();
        ASSERT_TRUE(m_bed.Open("HUD test")) << "no OpenGL device: " << OffscreenGlBed::Failure();
        m_device = m_bed.Device();
        m_ui = MakeOwned<KitUiManager>(m_device, String(VANTORR_DATA_DIR), nullptr);
        ASSERT_TRUE(m_ui->Init(m_device));
        LoadEnglishHudTexts();
        m_ui->LoadHudMovie();
        ASSERT_TRUE(m_ui->IsHudMovieLoaded());
        m_hud = m_ui->GetHud();
        m_hud->SetScene(&m_scene);
        match->SetHud(m_hud);
    }
    void TearDown() override
    {
        match.Reset();
        m_ui.Reset();
        m_bed.Close();
    }

    // The authored English HUD texts, as the package's table holds them.
    void LoadEnglishHudTexts()
    {
        std::ifstream file(std::string(VANTORR_CONTENT_DIR) + "/strings/English/OnscreenText2.txt");
        std::string line;
        while (std::getline(file, line))
        {
            const size_t equals = line.find(" = ");
            if (line.empty() || line[0] == '#' || line[0] == '@' || equals == std::string::npos)
                continue;
            m_labels.push_back(line.substr(0, equals));
            m_texts.push_back(Platform::UiUtf8ToUtf16(line.substr(equals + 3)));
        }
        // The maps' short names, which the package makes from "Map = long | short".
        std::ifstream names(std::string(VANTORR_CONTENT_DIR) + "/levels/names/English.txt");
        while (std::getline(names, line))
        {
            const size_t equals = line.find(" = ");
            const size_t bar = line.find(" | ");
            if (line.empty() || line[0] == '#' || equals == std::string::npos || bar == std::string::npos)
                continue;
            m_labels.push_back("Level_" + line.substr(0, equals) + "_Short");
            m_texts.push_back(Platform::UiUtf8ToUtf16(line.substr(bar + 3)));
        }
        StringTableBed::Texts texts;
        for (size_t i = 0; i < m_labels.size(); ++i)
            texts.emplace_back(m_labels[i].c_str(), m_texts[i].c_str());
        m_tables.AddTable("Am-En-General, Onscreen Text2", texts);
        m_ui->LoadTextTables(m_tables.group.Get());
    }

    // 12 soldiers on tile 1, 7 on tile 2 and a cannon with 2 shells on 13.
    void StockTiles()
    {
        T(1).SetTotalSoldiers(12);
        T(1).SetActiveSoldiers(12);
        T(2).SetTotalSoldiers(7);
        T(2).SetActiveSoldiers(7);
        T(13).AddCannon();
        T(13).SetTotalShells(2);
        T(13).SetActiveShells(2);
    }

    std::vector<float> DrawFrame(float seconds, const char* imageName, UiMovie* overlay = nullptr)
    {
        return m_bed.Draw(
            Colour{0.16f, 0.24f, 0.20f, 1.0f},
            [&]
            {
                if (overlay != nullptr)
                    overlay->Display();
                else
                    m_hud->Draw(context, seconds);
            },
            imageName);
    }

    OffscreenGlBed m_bed{kScreenWidth, kScreenHeight};
    RenderDevice* m_device = nullptr;
    StringTableBed m_tables;
    std::vector<std::string> m_labels;
    std::vector<std::u16string> m_texts;
    OwnerPtr<KitUiManager> m_ui;
    Hud* m_hud = nullptr;
    FlatBoard m_scene;
};

float Brightness(const std::vector<float>& rgba, uint32_t x, uint32_t y)
{
    const float* p = &rgba[(y * kScreenWidth + x) * 4];
    return (p[0] + p[1] + p[2]) / 3.0f;
}

// Pixels brighter than 0.8 in the box around (x, y).
uint32_t BrightPixels(const std::vector<float>& rgba, float x, float y, int32_t radius)
{
    uint32_t count = 0;
    for (int32_t dy = -radius; dy <= radius; ++dy)
        for (int32_t dx = -radius; dx <= radius; ++dx)
        {
            const float px =
                std::clamp(x + static_cast<float>(dx), 0.0f, static_cast<float>(kScreenWidth - 1));
            const float py =
                std::clamp(y + static_cast<float>(dy), 0.0f, static_cast<float>(kScreenHeight - 1));
            count += Brightness(rgba, static_cast<uint32_t>(px), static_cast<uint32_t>(py)) > 0.8f ? 1 : 0;
        }
    return count;
}

// The box of the pixels that differ from `base` inside a region of the frame.
struct PixelBox
{
    int32_t left = INT32_MAX;
    int32_t top = INT32_MAX;
    int32_t right = -1;
    int32_t bottom = -1;
    bool Empty() const { return right < 0; }
    bool Overlaps(const PixelBox& other) const
    {
        return !Empty() && !other.Empty() && left <= other.right && other.left <= right &&
               top <= other.bottom && other.top <= bottom;
    }
};

PixelBox ChangedBox(const std::vector<float>& base, const std::vector<float>& frame, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1)
{
    PixelBox box;
    for (int32_t y = std::max(y0, 0); y < std::min(y1, static_cast<int32_t>(kScreenHeight)); ++y)
        for (int32_t x = std::max(x0, 0); x < std::min(x1, static_cast<int32_t>(kScreenWidth)); ++x)
        {
            const size_t at = (static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)) * 4;
            float change = 0.0f;
            for (size_t c = 0; c < 3; ++c)
                change = std::max(change, std::abs(frame[at + c] - base[at + c]));
            if (change < 0.08f)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

std::string Describe(const PixelBox& box)
{
    return "[" + std::to_string(box.left) + ", " + std::to_string(box.top) + " - " +
           std::to_string(box.right) + ", " + std::to_string(box.bottom) + "]";
}

TEST_F(HudGlTest, DrawsAMatchHudAndTakesTheEndTurnClick)
{
    StockTiles();
    T(9).SetTotalSoldiers(3);
    T(9).SetActiveSoldiers(1);
    P(0).SetCredits(145);
    P(1).SetCredits(80);
    context.turnTimeType = 1;

    m_hud->Init(context);
    UiMovie& movie = *m_hud->GetMovie();
    ASSERT_TRUE(movie.IsLoaded());
    BuildMenu& menu = match->GetBuildMenu();
    menu.SetActive(true);
    menu.SetOpened(true);
    for (uint32_t item : {1u, 4u, 7u})
        menu.SetButtonState(item, 1);
    m_hud->SetCurrentPlayer(0);
    m_hud->Update(context);
    movie.Invoke("_root.generalMenu.btnEndTurn.gotoAndStop", UiMovieValue("NotSet"));
    SharedPtr<ReleasedButtons> released(new ReleasedButtons());
    const SharedPtr<ButtonListener> listener(released);
    m_hud->ConnectButtonReleased(listener);

    const std::vector<float> rgba = DrawFrame(0.0f, "hud_match.png");
    ASSERT_EQ(rgba.size(), kScreenWidth * kScreenHeight * 4);

    // Player 0's panel in the top-left corner with its faction's orange
    // stripe; the timer at the top-right edge; the end-turn button at the
    // bottom-right edge.
    const float* stripe = &rgba[(40 * kScreenWidth + 15) * 4];
    EXPECT_GT(stripe[0], 0.7f);
    EXPECT_GT(stripe[0], stripe[2] + 0.4f);
    EXPECT_GT(BrightPixels(rgba, 40.0f, 30.0f, 14), 5u) << "the name in the panel";
    EXPECT_GT(BrightPixels(rgba, 1230.0f, 50.0f, 30), 10u) << "the seconds on the timer disc";
    EXPECT_GT(BrightPixels(rgba, 1180.0f, 678.0f, 40), 20u) << "the end-turn label";

    // The soldier figure over tile 1's projected position; nothing over a
    // tile without soldiers.
    float x = 0.0f;
    float y = 0.0f;
    FlatBoard::Stage(1, x, y);
    EXPECT_GT(BrightPixels(rgba, x, y, 14), 15u) << "12 over tile 1";
    FlatBoard::Stage(0, x, y);
    EXPECT_EQ(BrightPixels(rgba, x, y, 14), 0u) << "tile 0 has no soldiers";

    // The hit test finds the buttons, not the figures.
    FlatBoard::Stage(1, x, y);
    EXPECT_FALSE(movie.HitTest(x, y, UiHitTestKind::ButtonEvents));
    EXPECT_TRUE(movie.HitTest(1180.0f, 678.0f, UiHitTestKind::ButtonEvents));

    movie.HandleMouseEvent(UiMouseEventKind::Move, 1180.0f, 678.0f);
    movie.HandleMouseEvent(UiMouseEventKind::Down, 1180.0f, 678.0f);
    movie.HandleMouseEvent(UiMouseEventKind::Up, 1180.0f, 678.0f);
    DrawFrame(0.0f, nullptr);
    EXPECT_EQ(released->names, std::vector<std::string>{"btnEndTurn"});
    m_hud->DisconnectButtonReleased(listener);
}

// A tile's figure goes with its last soldier and comes back with the next:
// an empty tile's figure is no longer placed, so left up it would float where
// the tile last stood on screen.
TEST_F(HudGlTest, ATilesFigureGoesWithItsLastSoldier)
{
    T(2).SetTotalSoldiers(7);
    T(2).SetActiveSoldiers(7);
    m_hud->Init(context);
    ASSERT_TRUE(m_hud->GetMovie()->IsLoaded());
    m_hud->SetCurrentPlayer(0);
    float x = 0.0f;
    float y = 0.0f;
    FlatBoard::Stage(2, x, y);
    struct Step
    {
        uint32_t soldiers;
        bool shown;
    } steps[] = {{7, true}, {0, false}, {3, true}};
    for (const Step& step : steps)
    {
        T(2).SetTotalSoldiers(step.soldiers);
        T(2).SetActiveSoldiers(step.soldiers);
        m_hud->SetTileActiveSoldiers(2, step.soldiers);
        m_hud->SetTileTotalSoldiers(2, step.soldiers);
        m_hud->SetTileInfoVisible(2, true); // as a move onto the tile does
        m_hud->Update(context);
        const std::vector<float> rgba = DrawFrame(0.0f, nullptr);
        ASSERT_EQ(rgba.size(), kScreenWidth * kScreenHeight * 4);
        if (step.shown)
            EXPECT_GT(BrightPixels(rgba, x, y, 14), 5u) << step.soldiers << " soldiers";
        else
            EXPECT_EQ(BrightPixels(rgba, x, y, 14), 0u) << "no soldiers";
    }
}

TEST_F(HudGlTest, AComputerOnlyMatchSetsUpAndDrawsItsHud)
{
    match = MakeOwned<MatchFacade>(&context, 3, audio, progress);
    context.match = match.Get();
    for (uint32_t i = 0; i < 3; ++i)
        match->AddPlayer(i, WString(u"cpu"), static_cast<int32_t>(i), kPlayerComputer, true, false,
                         static_cast<int32_t>(i));
    BuildBoard();
    match->SetHud(m_hud);
    T(5).SetTotalSoldiers(4);
    context.turnTimeType = kTurnTimeUnlimited;

    m_hud->Init(context);
    ASSERT_TRUE(m_hud->HasMovie());
    for (uint32_t player = 1; player < 3; ++player)
    {
        m_hud->SetCurrentPlayer(player);
        m_hud->Update(context);
        const std::vector<float> rgba = DrawFrame(0.5f, player == 2 ? "hud_computer_match.png" : nullptr);
        ASSERT_EQ(rgba.size(), kScreenWidth * kScreenHeight * 4);
        // Three panels down the left edge.
        for (uint32_t panel = 0; panel < 3; ++panel)
            EXPECT_GT(BrightPixels(rgba, 40.0f, 30.0f + 74.0f * panel, 14), 5u) << panel;
        float x = 0.0f;
        float y = 0.0f;
        FlatBoard::Stage(5, x, y);
        EXPECT_GT(BrightPixels(rgba, x, y, 14), 5u) << "4 over tile 5";
    }
}

// The indicators the player sets (soldiers to move, soldiers and shells to
// build) stand over the same tile as its soldier or cannon figure, and must
// leave the figure readable. The board here ignores the offsets, so an
// indicator and its figure share one anchor: the closest they can come.
TEST_F(HudGlTest, IndicatorsLeaveTheirTilesFiguresReadable)
{
    T(1).SetTotalSoldiers(12);
    T(1).SetActiveSoldiers(12);
    T(13).AddCannon();
    T(13).SetTotalShells(2);
    T(13).SetActiveShells(2);
    m_hud->Init(context);
    UiMovie& movie = *m_hud->GetMovie();
    enum Kind
    {
        kMove,
        kSoldiers,
        kShells,
    };
    // Shows or hides one indicator over a tile, as the selection actions do.
    const auto Show = [this](Kind kind, Tile* tile, bool visible)
    {
        if (kind == kMove)
        {
            m_hud->SetMoveIndicatorTile(tile);
            m_hud->SetMoveIndicatorNumUnits(5);
            m_hud->SetMoveIndicatorVisible(visible);
        }
        else if (kind == kSoldiers)
        {
            m_hud->SetBuildWalkerIndicatorTile(tile);
            m_hud->SetBuildWalkerIndicatorAmount(5);
            m_hud->SetBuildWalkerIndicatorVisible(visible);
        }
        else
        {
            m_hud->SetBuildAmmoIndicatorTile(tile);
            m_hud->SetBuildAmmoIndicatorAmount(5);
            m_hud->SetBuildAmmoIndicatorVisible(visible);
        }
    };
    struct Case
    {
        const char* name;
        Kind kind;
        uint32_t tile;
    };
    const Case cases[] = {
        {"move", kMove, 1}, {"build soldiers", kSoldiers, 1}, {"build shells", kShells, 13}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        float y = 0.0f;
        FlatBoard::Stage(c.tile, x, y);
        const int32_t x0 = static_cast<int32_t>(x) - 120;
        const int32_t y0 = static_cast<int32_t>(y) - 120;
        const int32_t x1 = static_cast<int32_t>(x) + 120;
        const int32_t y1 = static_cast<int32_t>(y) + 120;
        const std::string figure = "_root.tiles.t" + std::to_string(c.tile) + "._visible";

        m_hud->Update(context);
        movie.SetVariable(figure.c_str(), UiMovieValue(false));
        const std::vector<float> bare = DrawFrame(0.0f, nullptr);
        ASSERT_EQ(bare.size(), kScreenWidth * kScreenHeight * 4);
        movie.SetVariable(figure.c_str(), UiMovieValue(true));
        const std::vector<float> withFigure = DrawFrame(0.0f, nullptr);

        Show(c.kind, &T(c.tile), true);
        m_hud->Update(context);
        const std::vector<float> withIndicator =
            DrawFrame(0.0f, c.kind == kMove ? "hud_move_indicator.png" : nullptr);
        Show(c.kind, nullptr, false);

        const PixelBox figureBox = ChangedBox(bare, withFigure, x0, y0, x1, y1);
        const PixelBox indicatorBox = ChangedBox(withFigure, withIndicator, x0, y0, x1, y1);
        ASSERT_FALSE(figureBox.Empty());
        ASSERT_FALSE(indicatorBox.Empty());
        EXPECT_FALSE(figureBox.Overlaps(indicatorBox))
            << "figure " << Describe(figureBox) << ", indicator " << Describe(indicatorBox);
    }
}

// The build panel's line shows why the item under the pointer cannot be
// bought and, beside it, its price: the longest reason of each language
// leaves the price clear of it.
TEST_F(HudGlTest, TheLongestReasonLeavesTheBuildPanelsPriceReadable)
{
    m_hud->Init(context);
    BuildMenu& menu = match->GetBuildMenu();
    menu.SetActive(true);
    menu.SetOpened(true);
    m_hud->SetCurrentPlayer(0);
    m_hud->Update(context);
    UiMovie& movie = *m_hud->GetMovie();
    // The line above the items, across the panel.
    const auto LineBox = [](const std::vector<float>& base, const std::vector<float>& frame)
    { return ChangedBox(base, frame, 240, 596, 1040, 634); };
    const std::vector<float> bare = DrawFrame(0.0f, nullptr);
    ASSERT_EQ(bare.size(), kScreenWidth * kScreenHeight * 4);

    for (const char* language : {"English", "French", "German", "Spanish"})
    {
        SCOPED_TRACE(language);
        std::u16string reason;
        std::u16string price;
        std::ifstream file(std::string(VANTORR_CONTENT_DIR) + "/strings/" + language + "/OnscreenText2.txt");
        for (std::string line; std::getline(file, line);)
        {
            const size_t equals = line.find(" = ");
            if (equals == std::string::npos)
                continue;
            const std::u16string text = Platform::UiUtf8ToUtf16(line.substr(equals + 3));
            if (line.rfind("Label_Error", 0) == 0 && text.size() > reason.size())
                reason = text;
            if (line.rfind("Label_Price ", 0) == 0)
                price = text.substr(0, text.find(u"[amount]")) + u"50";
        }
        ASSERT_FALSE(reason.empty());
        ASSERT_FALSE(price.empty());

        const UiMovieValue highlight[2] = {UiMovieValue(3u), UiMovieValue((u"$" + reason).c_str())};
        movie.Invoke("_root.actionFrame.SetHighlight", highlight, 2);
        const std::vector<float> withReason = DrawFrame(0.0f, nullptr);
        const UiMovieValue noReason[2] = {UiMovieValue(3u), UiMovieValue("")};
        movie.Invoke("_root.actionFrame.SetHighlight", noReason, 2);
        movie.SetVariable("actionFrame.txtPrice.text", UiMovieValue((u"$" + price).c_str()));
        movie.SetVariable("actionFrame.txtPrice._visible", UiMovieValue(true));
        const std::vector<float> withPrice = DrawFrame(0.0f, nullptr);
        movie.Invoke("_root.actionFrame.SetHighlight", highlight, 2);
        DrawFrame(0.0f, std::string(language) == "German" ? "hud_build_reason_and_price.png" : nullptr);
        movie.SetVariable("actionFrame.txtPrice._visible", UiMovieValue(false));

        // The highlight frame shows with a reason: the line's own rows only.
        const PixelBox reasonBox = LineBox(bare, withReason);
        const PixelBox priceBox = LineBox(bare, withPrice);
        ASSERT_FALSE(reasonBox.Empty());
        ASSERT_FALSE(priceBox.Empty());
        EXPECT_LT(reasonBox.right + 12, priceBox.left)
            << "reason " << Describe(reasonBox) << ", price " << Describe(priceBox);
    }
}

// A figure whose tile lies under one of the HUD's panels (the build menu at
// the bottom, the player panels down the left, the end-turn button) would be
// drawn beneath it: it moves clear of the panel and stays on screen.
TEST_F(HudGlTest, FiguresUnderThePanelsMoveClearOfThem)
{
    struct Case
    {
        const char* name;
        uint32_t tile;
        float x;
        float y;
        PixelBox panel;
    };
    const Case cases[] = {
        {"soldiers under the build menu", 1, 640.0f, 690.0f, {254, 600, 1026, 712}},
        {"soldiers under the first player panel", 2, 100.0f, 40.0f, {12, 12, 262, 78}},
        {"a cannon under the end-turn button", 13, 1180.0f, 680.0f, {1092, 648, 1268, 708}},
    };
    StockTiles();
    for (const Case& c : cases)
        m_scene.pinned[c.tile] = {c.x, c.y};
    m_hud->Init(context);
    UiMovie& movie = *m_hud->GetMovie();
    BuildMenu& menu = match->GetBuildMenu();
    menu.SetActive(true);
    menu.SetOpened(true);
    m_hud->SetCurrentPlayer(0);
    // The figures are placed every frame, the first time before the build
    // menu shows.
    m_hud->Update(context);
    m_hud->Update(context);
    DrawFrame(0.0f, "hud_figures_clear_of_panels.png");

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string figure = "_root.tiles.t" + std::to_string(c.tile) + "._visible";
        movie.SetVariable(figure.c_str(), UiMovieValue(false));
        const std::vector<float> bare = DrawFrame(0.0f, nullptr);
        ASSERT_EQ(bare.size(), kScreenWidth * kScreenHeight * 4);
        movie.SetVariable(figure.c_str(), UiMovieValue(true));
        const std::vector<float> shown = DrawFrame(0.0f, nullptr);
        const int32_t x = static_cast<int32_t>(c.x);
        const int32_t y = static_cast<int32_t>(c.y);
        const PixelBox box = ChangedBox(bare, shown, x - 200, y - 200, x + 200, y + 200);
        ASSERT_FALSE(box.Empty()) << "the figure is hidden";
        EXPECT_FALSE(box.Overlaps(c.panel)) << "figure " << Describe(box) << ", panel " << Describe(c.panel);
        EXPECT_LT(std::abs((box.left + box.right) / 2 - x) + std::abs((box.top + box.bottom) / 2 - y), 160)
            << "near its tile: " << Describe(box);
    }
}

// The matchmaking overlay's ready prompt shows the room's map on its minimap
// (its number and name, as the room's map cells do); a level the minimap has
// no frame for leaves it blank rather than showing an earlier room's map.
TEST_F(HudGlTest, TheReadyPromptsMinimapShowsTheRoomsMap)
{
    FakeInputController input;
    QueueIndicatorView view(*m_ui, input, m_device);
    UiMovie& movie = *view.GetMovie();
    ASSERT_TRUE(movie.IsLoaded());
    view.SetPanelMode(1);
    view.Open();
    view.SetTimeText(30);
    view.SetTimeVisible(true);
    view.SetMessage(2);
    view.Update(1.0f);
    const std::vector<float> closed = DrawFrame(0.0f, nullptr, &movie);
    ASSERT_EQ(closed.size(), kScreenWidth * kScreenHeight * 4);

    movie.Invoke("_root.indicator.indicatorPanel.minimap.gotoAndStop", UiMovieValue("TWINPEAKS"));
    view.Update(0.0f);
    const std::vector<float> shown = DrawFrame(0.0f, "queue_overlay_minimap.png", &movie);
    view.ShowMinimap(0); // the fixture's only level, "Duel", is no room map
    view.Update(0.0f);
    const std::vector<float> blank = DrawFrame(0.0f, nullptr, &movie);
    ASSERT_EQ(blank.size(), kScreenWidth * kScreenHeight * 4);

    // The minimap's square, left of the countdown.
    const auto MinimapBox = [](const std::vector<float>& base, const std::vector<float>& frame)
    { return ChangedBox(base, frame, 940, 136, 1070, 266); };
    const PixelBox map = MinimapBox(closed, shown);
    ASSERT_FALSE(map.Empty());
    EXPECT_GT(map.right - map.left, 100) << Describe(map);
    EXPECT_GT(BrightPixels(shown, 1005.0f, 212.0f, 40), 30u) << "the map's name";
    EXPECT_TRUE(MinimapBox(closed, blank).Empty()) << Describe(MinimapBox(closed, blank));
}

} // namespace
