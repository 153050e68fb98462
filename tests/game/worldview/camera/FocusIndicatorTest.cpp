/*
 * Checks the player focus indicator and the arrow mesh against a fake host. The host's scene has a
 * tile container offset to (10, 5, 0); the host records every model name it is asked to clone and
 * hands out one arrow model and two arrow materials. The first test builds an indicator over a
 * focused tile and checks its variants, arrow visibility and position. The second runs the arrow
 * between two registered tile nodes and cycles its colour. The third calls BuildArrowMesh directly
 * and checks its tip, curve, texture coordinates and two-sided layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rendering/Geometry.h"
#include "Scene/ModelNode.h"
#include "Scene/Scene.h"
#include "Scene/SubMesh.h"
#include "Scene/TransformNode.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/worldview/ArrowResources.h"
#include "game/worldview/camera/ArrowMesh.h"
#include "game/worldview/camera/PlayerFocusIndicator.h"

namespace
{
// Vertex count of one face of the arrow; the mesh test expects the back face's copies to start at
// this index.
constexpr uint32_t kSide = kArrowSideVertices;

// A vertex store like the "Arrow" geometry's.
VertexData MakeArrowVertices()
{
    // Each call returns a fresh store, so one mesh build cannot carry over into the next case or
    // the next host.
    return VertexData(StringId("Arrow"), kArrowVertices, 15, 1, true);
}

// The scene of the indicators: a tile container moved off the origin, one
// "TN_Tile" node per test tile, models cloned as a node holding a model of
// the same name, and the arrow model.
class FakeIndicatorHost : public FocusIndicatorHost
{
public:
    FakeIndicatorHost()
    {
        // The container's offset lets the tests tell container-space positions from world ones:
        // neither expected position below includes (10, 5, 0).
        container =
            static_cast<TransformNode*>(scene.GetRoot()->CreateChildOfKind(0, StringId("TN_Container")));
        container->SetTranslation(Vector3{10.0f, 5.0f, 0.0f});
        // The geometry holds a copy of a fresh vertex store, and GeometryRef is made from the raw
        // pointer, so mesh must live at least as long as the ref and the arrow model.
        mesh = OwnerPtr<Geometry>(new Geometry(
            StringId("Arrow"), nullptr, OwnerPtr<VertexData>(new VertexData(MakeArrowVertices())), Aabb()));
        geometry = GeometryRef::Make(mesh.Get());
        // The arrow hangs under the container with the normal material; the arrow test reads its
        // vertices back through geometry after ShowArrow.
        arrow = CreateArrowModel(container, geometry, normal, normal);
    }

    // Registers the tile by address, so GetTileNode finds this node only for the very same Tile
    // object, never for an equal copy.
    TransformNode* AddTileNode(const Tile& tile, const Vector3& at)
    {
        auto* node = static_cast<TransformNode*>(container->CreateChildOfKind(0, StringId("TN_Tile")));
        node->SetTranslation(at);
        tileNodes.emplace_back(&tile, node);
        return node;
    }

    // Creates a node named after the model with a model child of the same name; VariantShown
    // relies on that shape, and the recorded names let the first test check the clone order.
    void InstantiateVisualSceneNode(TransformNode* parent, const String& name) override
    {
        cloned.emplace_back(name.CStr());
        SceneNode* node = parent->CreateChildOfKind(0, StringId(name));
        node->CreateChildOfKind(static_cast<uint8_t>(SceneNodeKind::Model), StringId(name));
    }
    ModelNode* GetArrowModel() override { return arrow; }
    // Colour 0 gives normal, 1 gives red, and any other value gives an empty material, whose null
    // handle the arrow test expects for colour 2.
    MaterialResource GetArrowMaterial(uint32_t colour) override
    {
        return colour == 0 ? normal : colour == 1 ? red : MaterialResource();
    }
    // Linear search over the registered pairs; a tile that was never added yields null.
    TransformNode* GetTileNode(const Tile& tile) override
    {
        for (const auto& [t, node] : tileNodes)
            if (t == &tile)
                return node;
        return nullptr;
    }
    TransformNode* GetTileContainer() override { return container; }

    OwnerPtr<Geometry> mesh; // outlives the scene's arrow model
    // Declared after mesh, so it is destroyed before mesh, and the arrow model never outlives its
    // geometry.
    Scene scene{StringId("app"), nullptr, nullptr};
    TransformNode* container = nullptr;
    GeometryRef geometry;
    MaterialResource normal{RefPtr<ResourceHandle>(new ResourceHandle())};
    MaterialResource red{RefPtr<ResourceHandle>(new ResourceHandle())};
    ModelNode* arrow = nullptr;
    std::vector<std::string> cloned;
    std::vector<std::pair<const Tile*, TransformNode*>> tileNodes;
};

// Finds the indicator child named name and reports its first model's visibility; a missing child
// fails the test through ADD_FAILURE even where the caller expects false.
bool VariantShown(const PlayerFocusIndicator& indicator, const String& name)
{
    for (SceneNode* child : indicator.GetNode()->GetChildNodes())
        if (child->GetName() == StringId(name))
            return static_cast<ModelNode*>(child->GetModelNodes()[0])->IsVisible();
    ADD_FAILURE() << "no model " << name.CStr();
    return false;
}

// Compares axis by axis; a tolerance of 0 demands exact equality, as the mesh test's back-face
// check uses.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(PlayerFocusIndicatorTest, IndicatorsLoadTheirLookHiddenAndHoverOverTheFocusedTile)
{
    // The local player clones the plain goal model first; computer and remote players clone the
    // waiting-mode one first.
    const struct
    {
        PlayerKind kind;
        const char* first;
    } cases[] = {{kPlayerLocal, "cannon_shot_goal"},
                 {kPlayerComputer, "cannon_shot_goal_waiting_mode"},
                 {kPlayerRemote, "cannon_shot_goal_waiting_mode"}};
    for (const auto& c : cases)
    {
        FakeIndicatorHost host;
        Tile focus(7, TilePosition{5, 2}, kTileStatePresent);
        focus.SetLayers(2);
        Player player(0, WString(), 1, c.kind, c.kind != kPlayerRemote, false, 0);
        // The focus is set before the indicator exists, so the constructor itself must place the
        // node over it.
        player.SetFocusTile(&focus, 0);
        // Shown beforehand, so the check below proves that the constructor hides the arrow.
        host.arrow->SetVisible(true);

        PlayerFocusIndicator indicator(host, player, host.container);
        ASSERT_EQ(host.cloned.size(), kIndicatorVariantCount);
        EXPECT_EQ(host.cloned.front(), c.first);
        for (uint32_t v = 0; v < kIndicatorVariantCount; ++v)
        {
            const String name =
                PlayerFocusIndicator::VariantName(static_cast<IndicatorVariant>(v), c.kind == kPlayerLocal);
            EXPECT_FALSE(VariantShown(indicator, name)) << name.CStr();
        }
        EXPECT_FALSE(host.arrow->IsVisible());
        // Column 5 at 23.3 apart gives x 116.5, and row 2 at 27 apart plus 13.5 for an odd column
        // gives z -67.5. The translation is relative to the container, so its offset does not
        // appear.
        ExpectNear(indicator.GetNode()->GetTranslation(), Vector3{116.5f, 12.1f, -67.5f});

        // Only the height moves, from 12.1 to 21.1; x and z stay on the focused tile.
        indicator.PlaceOnTile(3, 0.5f);
        ExpectNear(indicator.GetNode()->GetTranslation(), Vector3{116.5f, 21.1f, -67.5f});
        indicator.SetVariantVisible(IndicatorVariant::MoveWin, true);
        EXPECT_TRUE(VariantShown(
            indicator, PlayerFocusIndicator::VariantName(IndicatorVariant::MoveWin, c.kind == kPlayerLocal)));
    }
}

TEST(PlayerFocusIndicatorTest, TheArrowRunsFromTileToTileInItsColour)
{
    FakeIndicatorHost host;
    Tile from(0, TilePosition{0, 0}, kTileStatePresent);
    Tile to(1, TilePosition{1, 0}, kTileStatePresent);
    host.AddTileNode(from, Vector3{0.0f, 6.0f, 0.0f});
    host.AddTileNode(to, Vector3{23.3f, 6.0f, -13.5f});
    // Refreshes the transforms of the whole scene, tile nodes included, before the arrow is built
    // between them.
    host.scene.GetRoot()->UpdateSubtree(Matrix4::kIdentity);
    Player player(0, WString(), 1, kPlayerLocal, true, false, 0);
    PlayerFocusIndicator indicator(host, player, host.container);

    indicator.ShowArrow(from, to);
    // ShowArrow rewrites the arrow geometry's own vertex store in place, so the result is read
    // back from there.
    VertexData& vertices = *host.geometry->GetVertexData();
    // Vertex 1 is the tip, which BuildArrowMesh puts at the to point: here the to node's (23.3, 6,
    // -13.5) with y raised by 15 to 21.
    ASSERT_EQ(vertices.GetCount(), kArrowVertices);
    // In the tile container's space, 15 above the to tile's node.
    ExpectNear(vertices.GetPositions()[1], Vector3{23.3f, 21.0f, -13.5f});

    const struct
    {
        uint32_t colour;
        ResourceHandle* material;
    } colours[] = {{1, host.red.GetObject()}, {0, host.normal.GetObject()}, {2, nullptr}};
    for (const auto& c : colours)
    {
        indicator.SetArrowColour(c.colour);
        // Every submesh of the arrow must carry the same material.
        for (SubMesh* const* it = host.arrow->SubMeshesBegin(); it != host.arrow->SubMeshesEnd(); ++it)
            EXPECT_EQ((*it)->GetMaterialHandle().Get(), c.material) << c.colour;
    }
    indicator.SetArrowVisible(true);
    EXPECT_TRUE(host.arrow->IsVisible());
}

TEST(ArrowMeshTest, TipApexAndTextureAlongNearAndFarArrows)
{
    const struct
    {
        Vector3 from;
        Vector3 to;
    } cases[] = {
        {{0.0f, 15.0f, 0.0f}, {23.3f, 15.0f, -13.5f}},    // neighbours
        {{0.0f, 15.0f, 0.0f}, {186.4f, 15.0f, -108.0f}},  // far apart
        {{50.0f, 33.0f, 10.0f}, {-60.0f, 21.0f, 200.0f}}, // different heights
    };
    for (const auto& c : cases)
    {
        // A fresh store per case, so no case sees another's output.
        VertexData vertices = MakeArrowVertices();
        BuildArrowMesh(vertices, c.from, c.to, kArrowSegments);
        ASSERT_EQ(vertices.GetCount(), kArrowVertices);
        const Vector3* positions = vertices.GetPositions();
        const TexCoord* uv = vertices.GetTexCoords(0);
        // Vertex 1 is the tip and lands on the to point.
        ExpectNear(positions[1], c.to);

        // The curve's middle stands 25 off the chord's middle (straight up
        // between tiles of one height), its ends on the chord.
        const ArrowCurve curve(c.to, c.from);
        // The curve is built from to towards from, so parameter 0.5 is its middle and parameter 1
        // must land on from, as checked below.
        const Vector3 middle = (c.from + c.to) * 0.5f;
        const Vector3 bend = curve.GetPoint(0.5f) - middle;
        // The bend is 25 long whatever the distance or height difference between the ends.
        EXPECT_NEAR(Sqrt(Dot(bend, bend)), 25.0f, 1e-3f);
        if (c.from.y == c.to.y)
            ExpectNear(bend, Vector3{0.0f, 25.0f, 0.0f});
        ExpectNear(curve.GetPoint(1.0f), c.from);

        // The last pair sits at the from tile and ends the picture.
        const Vector3 chord = c.from - c.to;
        const float length = Sqrt(Dot(chord, chord));
        // (1 - 7 / length) * length is length - 7, so one segment spans (length - 7) /
        // kArrowSegments units of the chord, turned into u by kArrowUPerUnit.
        const float segmentU = (1.0f - 7.0f / length) / kArrowSegments * length * kArrowUPerUnit;
        // Two vertices per segment put the final pair at index 2 * kArrowSegments + 3 and the one
        // before it two indices earlier.
        const uint32_t last = 2 * kArrowSegments + 3;
        // The end u is the same for near and far arrows, and stepping back one pair lowers it by
        // exactly one segment's share.
        EXPECT_NEAR(uv[last].u, 0.966797f, 1e-5f);
        EXPECT_NEAR(uv[last + 1].u, 0.966797f, 1e-5f);
        EXPECT_NEAR(uv[last - 2].u, 0.966797f - segmentU, 1e-5f);
        // Vertex 3's u is fixed too, whatever the arrow's length.
        EXPECT_NEAR(uv[3].u, 0.248047f, 1e-6f);
        ExpectNear((positions[last] + positions[last + 1]) * 0.5f, c.from);

        // The back copies the front with the normals turned round.
        for (uint32_t i = 0; i < kSide; ++i)
        {
            ExpectNear(positions[kSide + i], positions[i], 0.0f);
            ExpectNear(vertices.GetNormals()[kSide + i], -vertices.GetNormals()[i], 0.0f);
            EXPECT_EQ(uv[kSide + i].u, uv[i].u);
        }
    }
}
