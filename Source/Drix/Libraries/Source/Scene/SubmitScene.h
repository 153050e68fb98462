#pragma once

#include "Rendering/Texture.h"

class ModelNode;
class Scene;
class SceneNode;
class SceneSubmissionTarget;

// Hands one frame of the scene to the renderer: the active camera (when there
// is one), the root's world matrix, every light, one batch per drawable
// sub-mesh of every visible model, then the renderer's frame fitted to the
// root's bounds. Returns what the renderer's frame returns.
TextureRef SubmitScene(Scene& scene, SceneSubmissionTarget& renderer);
// The batches of one model: its world matrix, then per sub-mesh its material
// and part. A model without geometry, and a sub-mesh without material or
// part, add nothing.
void SubmitModel(SceneSubmissionTarget& renderer, ModelNode& model);
// SubmitModel for every visible model among the node's model children.
void SubmitModelChildren(SceneSubmissionTarget& renderer, const SceneNode& node);
