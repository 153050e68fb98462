/*
 * Sends a scene to the batch renderer in this order: the active camera if one is set, the root's
 * world matrix, every light, then each visible model's drawable submeshes. It finally renders with
 * the root's bounds.
 */
#include "Scene/SubmitScene.h"

#include "Rendering/Renderer/BatchRenderer.h"
#include "Scene/LightNode.h"
#include "Scene/ModelNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"

void SubmitModel(BatchRenderer& renderer, ModelNode& model)
{
    if (!model.CheckDrawable(nullptr))
        return;
    // The model's matrix is set once, by address, and shared by all of its batches.
    renderer.SetWorldMatrix(model.GetWorldMatrixAddress());
    for (SubMesh* const* it = model.SubMeshesBegin(); it != model.SubMeshesEnd(); ++it)
    {
        SubMesh* subMesh = *it;
        // A submesh that fails the check is skipped while the rest of the model is still drawn.
        if (!model.CheckDrawable(subMesh))
            continue;
        // The reference keeps the material alive while the batch is added.
        const RefPtr<ResourceHandle> material = subMesh->GetMaterialHandle();
        renderer.SetMaterial(subMesh->GetMaterial());
        renderer.AddBatch(subMesh->GetPart());
    }
}

void SubmitModelChildren(BatchRenderer& renderer, const SceneNode& node)
{
    // Only direct model children are visited, not deeper descendants.
    for (SceneNode* child : node.GetModelNodes())
    {
        ModelNode* model = static_cast<ModelNode*>(child);
        if (model->IsVisible())
            SubmitModel(renderer, *model);
    }
}

TextureRef SubmitScene(Scene& scene, BatchRenderer& renderer)
{
    if (PerspectiveCameraNode* camera = scene.GetActiveCamera())
        renderer.SetCamera(camera->GetCamera());
    renderer.SetWorldMatrix(scene.GetRoot()->GetWorldMatrixAddress());
    for (LightNode* light : scene.GetLights())
        light->Submit(renderer);
    for (ModelNode* model : scene.GetModels())
    {
        if (model->IsVisible())
            SubmitModel(renderer, *model);
    }
    return RenderAndResetBatches(renderer, scene.GetRoot()->GetBounds());
}
