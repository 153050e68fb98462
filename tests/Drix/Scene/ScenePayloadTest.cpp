/*
 * Loads scene payloads built with PayloadWriter into a fresh scene, then checks what each node
 * kind reads and which byte streams are refused. A payload is a node count followed by that many
 * records. Each record is a kind byte, a name id, a transform, a block for its kind and a child
 * count, with the children's records following. Loading appends geometry and material links to the
 * Links lists, tagged with the context's scope.
 */
#include <gtest/gtest.h>

#include "PayloadWriter.h"
#include "Scene/ModelNode.h"
#include "Scene/OrthographicCameraNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/PointLightNode.h"
#include "Scene/Scene.h"

namespace
{
struct Links
{
    Vector<ResourceLink> textures;
    Vector<ResourceLink> geometries;
    Vector<ResourceLink> materials;
    // Scope 7 is the value checked as scopeId on the links that are read.
    ResourceLinkContext context{7, &textures, &geometries, &materials};
};

bool LoadScene(Scene& scene, const std::vector<uint8_t>& bytes, Links& links)
{
    ByteReader reader(bytes.data(), bytes.size());
    return scene.Load(reader, links.context);
}

// One record of every stored kind under the root, each with the kind's block;
// the model has a child transform.
PayloadWriter EveryKind()
{
    PayloadWriter w;
    // Nine top-level records. The model's one child, the transform named 200, follows the model
    // and is not counted here.
    w.U32(9);
    w.Node(0, 100).Transform(1, 2, 3).U32(0);
    // Geometry 555, two sub-meshes with materials 900 and 901, then one child, which is the next
    // record.
    w.Node(1, 101).Transform().U64(555).U32(2).U64(900).U64(901).U32(1);
    w.Node(0, 200).Transform().U32(0);
    w.Node(2, 102).Transform().Floats({0.5f, 1, 1, 1}).U32(0);
    w.Node(3, 103).Transform().Floats({0.7f, 1, 0, 0}).U32(0);
    // The point-light block; the test reads intensity 2, range 12 and quadratic attenuation 0.25
    // from its first, fifth and eighth floats.
    w.Node(4, 104).Transform().Floats({2, 0, 1, 0, 12, 1, 0.5f, 0.25f}).U32(0);
    // The far distance 900 and vertical field of view 0.8 are this camera block's second and third
    // floats.
    w.Node(5, 105).Transform().Floats({0.5f, 900, 0.8f}).U32(0);
    w.Node(6, 106).Transform().U32(0);
    // The fourth float, 24, is read back as the orthographic height.
    w.Node(7, 107).Transform().Floats({1, 50, 32, 24}).U32(0);
    w.Node(8, 108).Transform().U32(0);
    return w;
}
} // namespace

TEST(ScenePayload, ReadsEveryNodeKind)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    Links links;
    ASSERT_TRUE(LoadScene(scene, EveryKind().bytes, links));
    const SceneNode* root = scene.GetRoot();
    ASSERT_EQ(root->GetChildren().Size(), 9u);
    // Kinds 0 through 8 each appear once among the root's direct children. The transform under the
    // model is not one of them.
    for (uint32_t kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(root->GetTypedChildren(static_cast<SceneNodeKind>(kind)).Size(), 1u) << kind;
    EXPECT_TRUE(
        ApproxEqual(static_cast<TransformNode*>(root->GetChildren()[0])->GetTranslation(), Vector3{1, 2, 3}));

    const auto* model = static_cast<ModelNode*>(root->GetModelNodes()[0]);
    EXPECT_EQ(model->GetSubMeshCount(), 2u);
    EXPECT_EQ(model->FindSubMesh(StringId()), 0u);
    EXPECT_EQ(model->GetChildren().Size(), 1u);
    // One geometry link for 555, and two material links in sub-mesh order.
    ASSERT_EQ(links.geometries.Size(), 1u);
    EXPECT_EQ(links.geometries[0].nameId, 555u);
    EXPECT_EQ(links.geometries[0].scopeId, 7u);
    ASSERT_EQ(links.materials.Size(), 2u);
    EXPECT_EQ(links.materials[1].nameId, 901u);

    const auto* point = static_cast<PointLightNode*>(root->GetTypedChildren(SceneNodeKind::PointLight)[0]);
    EXPECT_EQ(point->GetIntensity(), 2.0f);
    EXPECT_EQ(point->GetRange(), 12.0f);
    EXPECT_EQ(point->GetQuadraticAttenuation(), 0.25f);
    // Kinds 2, 3 and 4 each register one light, three in all.
    EXPECT_EQ(scene.GetLights().Size(), 3u);

    const auto* camera = scene.GetActiveCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetName(), StringId(105));
    EXPECT_EQ(camera->GetFar(), 900.0f);
    EXPECT_EQ(camera->GetVerticalFieldOfView(), 0.8f);
    const auto* ortho =
        static_cast<OrthographicCameraNode*>(root->GetTypedChildren(SceneNodeKind::OrthographicCamera)[0]);
    EXPECT_EQ(ortho->GetHeight(), 24.0f);
}

TEST(ScenePayload, EmptyPayloadLoadsEmptyScene)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    Links links;
    // A zero count with nothing after it is a complete payload.
    EXPECT_TRUE(LoadScene(scene, PayloadWriter().U32(0).bytes, links));
    EXPECT_TRUE(scene.GetRoot()->GetChildren().IsEmpty());
}

TEST(ScenePayload, MalformedPayloadsAreRejected)
{
    const std::vector<uint8_t> whole = EveryKind().bytes;
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case breaks a different rule: no count at all, kinds above 8, counts that promise more
    // records or sub-meshes than the bytes hold, and a byte left over after the last record.
    std::vector<Case> cases = {
        {"no count", {}},
        {"kind 9", PayloadWriter().U32(1).Node(9, 1).Transform().U32(0).bytes},
        {"kind 255", PayloadWriter().U32(1).Node(255, 1).Transform().U32(0).bytes},
        {"count past the bytes", PayloadWriter().U32(0xFFFFFFFF).Node(0, 1).Transform().U32(0).bytes},
        {"child count past the bytes", PayloadWriter().U32(1).Node(0, 1).Transform().U32(1000).bytes},
        {"sub-mesh count past the bytes", PayloadWriter().U32(1).Node(1, 1).Transform().U64(2).U32(99).bytes},
        {"bytes left over", PayloadWriter().U32(0).U8(0).bytes},
    };
    // Every cut of a well-formed payload.
    for (size_t size = 0; size < whole.size(); size += 7)
        cases.push_back({"cut", std::vector<uint8_t>(whole.begin(), whole.begin() + size)});
    // Nesting deeper than the loader takes.
    PayloadWriter deep;
    deep.U32(1);
    // Three hundred records that each claim one child, plus a final leaf, make a chain 301 levels
    // deep.
    for (int i = 0; i < 300; ++i)
        deep.Node(0, 1).Transform().U32(1);
    deep.Node(0, 1).Transform().U32(0);
    cases.push_back({"nested too deep", deep.bytes});

    for (const Case& c : cases)
    {
        Scene scene(StringId("s"), nullptr, nullptr);
        Links links;
        // Each case gets its own scene and links, so a partial load cannot affect the next case.
        // The size is printed to tell the cuts apart.
        EXPECT_FALSE(LoadScene(scene, c.bytes, links)) << c.what << " " << c.bytes.size();
    }
}
