#pragma once

#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Math/ColourRgb.h"
#include "Rendering/Geometry.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/PostEffects/PostEffectChain.h"
#include "Resources/ResourceGroup.h"
#include "Resources/ResourceHandle.h"

class CameraSettings;
class GeometryGroup;
class RenderDevice;
class SceneRenderer;

// The long-lived world resources the content load makes: the root group
// "Game" the package loads into, and, once it is in, the camera settings, the
// fog and shadow set-up, the post effects, the game scene, the move arrow's
// resources and the board's collision shapes. The application calls the
// steps in its own order and releases them in its own order, since other
// objects it owns hold on to some of them.
class WorldResources final
{
public:
    // device may be null (no rendering): the steps that need it do nothing.
    explicit WorldResources(RenderDevice* device) : m_device(device) {}

    // The empty root group the package loads into.
    ResourceGroup* CreateGroup();

    // The particle geometry group; one left from an earlier load of the group
    // is reused. Null without a geometry manager.
    GeometryGroup* FindOrCreateParticleGeometry();
    void LoadCameraSettings();
    void SetUpFogAndShadows(SceneRenderer* sceneRenderer, const ColourRgb& fogColour);
    void CreatePostEffects();
    void CreateGameScene();
    void CreateArrowResources();
    void CreateCollisionShapes();

    // The post effects, then the arrow's resources.
    void ReleasePostEffects() { m_postEffects.Reset(); }
    void ReleaseArrowResources();
    // The group, then the scene made in it.
    void ReleaseGroupAndScene();

    const ResourceGroup* GetGroup() const { return m_group.Get(); }
    ResourceGroup* GetGroup() { return m_group.Get(); }
    const CameraSettings* GetCameraSettings() const { return m_cameraSettings; }
    // The game scene "RIRScene"; null until made.
    const RefPtr<ResourceHandle>& GetScene() const { return m_scene; }
    PostEffectChain* GetPostEffects() const { return m_postEffects.Get(); }
    const GeometryRef& GetArrowGeometry() const { return m_arrowGeometry; }
    const MaterialResource& GetArrowMaterial() const { return m_arrowMaterial; }
    const MaterialResource& GetRedArrowMaterial() const { return m_redArrowMaterial; }

private:
    RenderDevice* m_device;
    OwnerPtr<ResourceGroup> m_group;
    RefPtr<ResourceHandle> m_scene;
    const CameraSettings* m_cameraSettings = nullptr;
    OwnerPtr<PostEffectChain> m_postEffects;
    GeometryRef m_arrowGeometry;
    MaterialResource m_arrowMaterial;
    MaterialResource m_redArrowMaterial;
};
