/*
 * Checks the order of calls SubmitScene makes on a batch renderer for a small scene. The order is
 * a leading world matrix, the lights, and then for each visible model its world matrix plus a
 * material and a batch per submittable sub-mesh. One render over the root's bounds comes last.
 * RecordingRenderer logs the calls that are submitted and does nothing in the pass methods.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rendering/Geometry.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/Renderer/BatchRenderer.h"
#include "Scene/AmbientLightNode.h"
#include "Scene/ModelNode.h"
#include "Scene/PointLightNode.h"
#include "Scene/Scene.h"
#include "Scene/SubmitScene.h"

namespace
{
// Records every call in order; draws nothing.
class RecordingRenderer final : public BatchRenderer
{
public:
    RecordingRenderer() : BatchRenderer(nullptr) {}

    void SetCamera(Camera*) override { calls.push_back("camera"); }
    void SetWorldMatrix(const Matrix4* world) override
    {
        calls.push_back("world");
        worlds.push_back(world);
    }
    void SetMaterial(Material* material) override
    {
        calls.push_back("material");
        materials.push_back(material);
    }
    void AddBatch(GeometryPart* part) override
    {
        calls.push_back("batch");
        parts.push_back(part);
    }
    void AddLight(AmbientLight*) override { calls.push_back("ambient"); }
    void AddShadowLight(DirectionalLight*) override { calls.push_back("directional"); }
    void AddPointLight(PointLight*) override { calls.push_back("point"); }
    // Saves the bounds for the final check and returns an empty texture reference.
    TextureRef Render(const Aabb& bounds) override
    {
        calls.push_back("render");
        renderedBounds = bounds;
        return TextureRef();
    }

    // The passes never run: Render is recorded instead.
    RenderContext* GetRenderContext() override { return nullptr; }
    void ClearShadowMap() override {}
    void BeginShadowCasterPass(Camera*, const Vector3&, float, float) override {}
    void EndShadowCasterPass() override {}
    void BeginDepthPass() override {}
    void EndDepthPass() override {}
    void BeginLightPass(Camera*, const Vector3&, Texture*, float, float, float, const FogSettings&) override
    {
    }
    void SetLights(const Vector<AmbientLight*>&, const Vector<DirectionalLight*>&, const Vector<PointLight*>&,
                   const Aabb&) override
    {
    }
    void EndLightPass() override {}
    void DrawShadowCasters(const BatchList&) override {}
    void DrawDepthBatches(const BatchList&) override {}
    void DrawLitBatches(const BatchList&) override {}
    void DrawItem(GeometryPart*) override {}
    RenderTargetRef GetShadowMapTarget() override { return RenderTargetRef(); }

    std::vector<std::string> calls;
    std::vector<const Matrix4*> worlds;
    std::vector<Material*> materials;
    std::vector<GeometryPart*> parts;
    Aabb renderedBounds;
};

// Wraps a resource the test owns in a new handle. The handles are cleared at the end of the test.
RefPtr<ResourceHandle> Hold(Resource* resource)
{
    return RefPtr<ResourceHandle>(new ResourceHandle(resource));
}
} // namespace

TEST(SubmitScene, HiddenModelTwoSubMeshesAndNoCamera)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    SceneNode* root = scene.GetRoot();
    root->CreateChildOfKind(2, StringId("ambient"));
    root->CreateChildOfKind(4, StringId("point"));

    Geometry geometry(StringId("g"), nullptr, OwnerPtr<VertexData>(), Aabb({0, 0, 0}, {1, 1, 1}));
    // Two index-data calls give the geometry two parts, one for each sub-mesh.
    geometry.CreateIndexData(1, 0, false);
    geometry.CreateIndexData(1, 0, false);
    RefPtr<ResourceHandle> geometryHandle = Hold(&geometry);
    Material first(StringId("a"));
    Material second(StringId("b"));
    RefPtr<ResourceHandle> firstHandle = Hold(&first);
    RefPtr<ResourceHandle> secondHandle = Hold(&second);

    // Each model gets two sub-meshes with materials a and b, then the shared geometry, which pairs
    // sub-mesh 0 with part 0 and sub-mesh 1 with part 1.
    auto makeModel = [&](const char* name)
    {
        auto* model = static_cast<ModelNode*>(root->CreateChildOfKind(1, StringId(name)));
        model->CreateSubMesh(StringId())->SetMaterial(firstHandle);
        model->CreateSubMesh(StringId())->SetMaterial(secondHandle);
        model->SetGeometry(geometryHandle);
        model->OnGeometryResolved();
        return model;
    };
    ModelNode* hidden = makeModel("hidden");
    // A hidden model adds no world, material or batch call.
    hidden->SetVisible(false);
    ModelNode* shown = makeModel("shown");
    shown->SetTranslation({5, 0, 0});
    // A model whose material link found nothing adds no batch for that sub-mesh.
    ModelNode* unresolved = makeModel("unresolved");
    // With sub-mesh 0's material cleared, only sub-mesh 1 is submitted, so this model adds one
    // material and one batch, for part 1.
    unresolved->SubMeshesBegin()[0]->SetMaterial(RefPtr<ResourceHandle>());
    scene.Update();

    RecordingRenderer renderer;
    SubmitScene(scene, renderer);
    // Traced: one world, the ambient and point lights, then shown's world with two material-batch
    // pairs, then unresolved's world with one pair, then render.
    const std::vector<std::string> expected = {"world",    "ambient",  "point",    "world",
                                               "material", "batch",    "material", "batch",
                                               "world",    "material", "batch",    "render"};
    EXPECT_EQ(renderer.calls, expected);
    // Index 0 is the leading world call; indices 1 and 2 belong to the two submitted models.
    EXPECT_EQ(renderer.worlds[1], shown->GetWorldMatrixAddress());
    EXPECT_EQ(renderer.worlds[2], unresolved->GetWorldMatrixAddress());
    EXPECT_EQ(renderer.materials[0], &first);
    EXPECT_EQ(renderer.materials[1], &second);
    EXPECT_EQ(renderer.parts[0], geometry.GetParts()[0].Get());
    EXPECT_EQ(renderer.parts[1], geometry.GetParts()[1].Get());
    EXPECT_EQ(renderer.parts[2], geometry.GetParts()[1].Get());
    EXPECT_EQ(renderer.renderedBounds, scene.GetRoot()->GetBounds());

    // The handles are cleared before the stack geometry and materials go out of scope.
    geometryHandle->Clear();
    firstHandle->Clear();
    secondHandle->Clear();
}
