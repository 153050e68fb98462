#pragma once

#include "Rendering/Texture.h"

class BatchRenderer;
class ModelNode;
class Scene;
class SceneNode;

// Hands one frame of the scene to the renderer: the active camera (when there
// is one), the root's world matrix, every light, one batch per drawable
// sub-mesh of every visible model, then the renderer's frame fitted to the
// root's bounds, after which its lists are emptied. Returns the frame's depth
// texture.
TextureRef SubmitScene(Scene& scene, BatchRenderer& renderer);
// The batches of one model: its world matrix, then per sub-mesh its material
// and part. A model without geometry, and a sub-mesh without material or
// part, add nothing.
void SubmitModel(BatchRenderer& renderer, ModelNode& model);
// SubmitModel for every visible model among the node's model children.
void SubmitModelChildren(BatchRenderer& renderer, const SceneNode& node);
