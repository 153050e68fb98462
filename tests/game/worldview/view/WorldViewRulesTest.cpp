// The world view's rules that need no scene: where tiles sit, the
// notification queue, the faction names and the graphics options.

#include "fakes/FakeGameContext.h"
#include "fakes/FakeMatchApplication.h"
#include "fakes/RecordingMatchHud.h"
#include "game/match/board/Tile.h"
#include "game/worldview/view/FactionMaterials.h"
#include "game/worldview/view/WorldNotifications.h"
#include "game/worldview/view/WorldViewImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(WorldViewTilePositionTest, ColumnsAcrossRowsBackOddColumnsHalfARowFurther)
{
    const struct
    {
        uint32_t column;
        uint32_t row;
        float x;
        float z;
    } cases[] = {
        {0, 0, 0.0f, 0.0f},   {1, 0, 23.3f, -13.5f}, {2, 0, 46.6f, 0.0f},
        {0, 3, 0.0f, -81.0f}, {1, 3, 23.3f, -94.5f}, {5, 2, 116.5f, -67.5f},
    };
    for (const auto& c : cases)
    {
        const Tile tile(0, TilePosition{c.column, c.row}, kTileStatePresent);
        const Vector3 p = WorldViewImpl::GetTilePosition(tile);
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.column << "," << c.row;
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_NEAR(p.z, c.z, 1e-4f) << c.column << "," << c.row;
    }
    EXPECT_EQ(std::string(WorldViewImpl::TileLocationName(3, 7).CStr()), "TN_TileLocation_3_7");

    // The tile container centres the board on the origin: a 1 x 1 board's
    // only tile lies half a tile left of it and half a row in front.
    const struct
    {
        uint32_t width;
        uint32_t height;
        Vector3 at;
    } boards[] = {{1, 1, Vector3(-11.65f, 0.0f, 13.5f)}, {11, 11, Vector3(-128.15f, 0.0f, 148.5f)}};
    for (const auto& b : boards)
    {
        const Vector3 p = WorldViewImpl::GetTileContainerPosition(b.width, b.height);
        EXPECT_NEAR(p.x, b.at.x, 1e-3f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_NEAR(p.z, b.at.z, 1e-3f);
    }
}

TEST(WorldNotificationsTest, ThreeTextsShowFourSecondsEachThenTheDialogGoes)
{
    WorldNotifications queue;
    RecordingMatchMenu menu;
    for (const char16_t* text : {u"First", u"Second", u"Third"})
        queue.Queue(WString(text));

    // Half-second frames: each text is shown on its first frame and dropped
    // once its 4 s have run out; the queue stays pending in between.
    std::vector<std::string> shown;
    int frames = 0;
    while (queue.IsPending() && frames < 100)
    {
        const size_t before = menu.calls.size();
        queue.Update(0.5f, menu);
        ++frames;
        for (size_t i = before; i < menu.calls.size(); ++i)
            shown.push_back(std::to_string(frames) + " " + menu.calls[i]);
    }
    const std::vector<std::string> expected = {"1 dialog 4 $First", "11 dialog 4 $Second",
                                               "21 dialog 4 $Third", "30 hide dialog"};
    EXPECT_EQ(shown, expected);

    // With a menu page open over the match the page keeps the dialog.
    menu.calls.clear();
    menu.active = true;
    queue.Queue(WString(u"Title won"));
    for (int i = 0; i < 10; ++i)
        queue.Update(1.0f, menu);
    EXPECT_FALSE(queue.IsPending());
    EXPECT_EQ(menu.calls, std::vector<std::string>{"dialog 4 $Title won"});
}

TEST(FactionNamesTest, NamesByFactionAndKind)
{
    const struct
    {
        uint32_t faction;
        uint32_t kind;
        const char* inactive;
        const char* label;
        const char* trail;
    } cases[] = {
        {1, kBuildingCannon, "Graphics/Textures/Empire/empire_cannon_inactive.tga", "Label_Empire",
         "Canon_Trail_Empire"},
        {3, kBuildingTaxi, "Graphics/Textures/Cartel/cartel_taxi_inactive.tga", "Label_Cartel",
         "Canon_Trail_Kartel"},
        {0, kBuildingCannonBarrack, "Graphics/Textures/Kangaroo/kangaroo_cannonbarrack_inactive.tga",
         "Label_Freemen", "Canon_Trail_Kangaroo"},
        // No faction: empty folder and prefix.
        {4, kBuildingCannon, "_cannon_inactive.tga", "", "Canon_Trail_Neutral"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(InactiveTextureName(c.kind, c.faction).CStr(), c.inactive);
        EXPECT_STREQ(FactionLabelKey(c.faction), c.label);
        EXPECT_STREQ(FormatWithFactionName("Canon_Trail_{0}", c.faction).CStr(), c.trail);
        const ParticleConfigurationKey key = FactionEffectRef("Canon_Trail_{0}", c.faction);
        EXPECT_EQ(key.name, StringId(c.trail));
        EXPECT_EQ(key.scope, StringId(c.trail));
    }
}

// An application without scene, renderer or device.
class BareApplication final : public WorldViewApplication
{
public:
    RefPtr<ResourceHandle> GetScene() const override { return {}; }
    SceneRenderer* GetSceneRenderer() const override { return nullptr; }
    RenderDevice* GetRenderDevice() const override { return nullptr; }
    PooledRenderTarget* GetSceneTarget() const override { return nullptr; }
    PostEffectChain* GetPostEffects() const override { return nullptr; }
    void SetFogColour(const ColourRgb&) override {}
    ColourRgb GetFogColour() const override { return {}; }
    Colour GetClearColour() const override { return {}; }
    void SetAntialiasing(uint32_t) override {}
    uint32_t GetVisualTheme() const override { return 0; }
    bool AreCloudsEnabled() const override { return false; }
    bool AreBirdKeysHeld() const override { return false; }
    WorldGraphicsSettings GetGraphicsSettings() const override { return {}; }
    MatchAudio* GetMatchAudio() const override { return nullptr; }
};

TEST(WorldViewOptionsTest, OnlyTheValueOneSwitchesAntialiasingAndPostEffectsOn)
{
    FakeGameContext context;
    RecordingMatchHud hud;
    BareApplication app;
    WorldViewImpl view(context, hud, app);
    const struct
    {
        int32_t set;
        int32_t on;
    } cases[] = {{1, 1}, {2, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        view.SetAntialiasing(c.set);
        view.SetPostEffects(c.set);
        EXPECT_EQ(view.IsAntialiasingOn(), c.on) << c.set;
        EXPECT_EQ(view.ArePostEffectsOn(), c.on) << c.set;
    }
    // Before a level is set up the view has nothing to show and stands at
    // the start of the day with its intro over.
    EXPECT_EQ(view.GetTimeOfDay(), 0.0f);
    EXPECT_TRUE(view.IsIntroCameraFinished());
    const Tile tile(0, TilePosition{1, 0}, kTileStatePresent);
    EXPECT_FALSE(view.HasVisualTile(tile));
    EXPECT_NEAR(view.GetTileAnchorPosition(tile).z, -13.5f, 1e-4f);
}

} // namespace
