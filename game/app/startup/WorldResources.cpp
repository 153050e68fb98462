/*
 * Builds the world's resources step by step inside one root group. CreateGroup must run first,
 * because every creating step uses m_group, either dereferencing it for its id or passing it on as
 * the owner of new resources. Several steps return early when the scene renderer, the device or a
 * manager is absent. Each result is kept in a member, where the getters and the release methods
 * reach it.
 */
#include "game/app/startup/WorldResources.h"

#include "Collision/CollisionShapeManager.h"
#include "Content/ContentTargets.h"
#include "Core/StringId.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Scene/SceneManager.h"
#include "game/app/startup/BoardCollisionShapes.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/worldview/ArrowResources.h"

ResourceGroup* WorldResources::CreateGroup()
{
    // The group's id is derived from the name "Game", so later lookups by that id find this group.
    m_group = ResourceGroup::CreateRoot(MakeStringId("Game").GetValue());
    return m_group.Get();
}

GeometryGroup* WorldResources::FindOrCreateParticleGeometry()
{
    GeometryManager* manager = GetGeometryManager();
    if (manager == nullptr)
        return nullptr;
    const StringId name = MakeStringId("ParticleGeometryGroup");
    // A group already under this id from an earlier load is looked up first, so a reload does not
    // create a second one.
    GeometryGroup* geometry = manager->FindGroup(m_group->GetId(), name.GetValue());
    if (geometry == nullptr)
        geometry = CreateGeometryGroup(m_group.Get(), name, m_device);
    return geometry;
}

void WorldResources::LoadCameraSettings()
{
    // Fetched by its own type name; an object of another type counts as absent.
    m_cameraSettings =
        ReflectedCast<CameraSettings>(FetchContentObject(m_group.Get(), "CameraSettings", "CameraSettings"));
}

void WorldResources::SetUpFogAndShadows(SceneRenderer* sceneRenderer, const ColourRgb& fogColour)
{
    // Without a scene renderer, neither the fog nor the shadow bias is set.
    if (sceneRenderer == nullptr)
        return;
    // A texture the content lacks leaves the fog without one.
    const TextureRef fog =
        GetTexture(m_group.Get(), MakeStringId("Graphics/Textures/World/fog.tga"), StringId());
    sceneRenderer->SetFog(Vector3{fogColour.r, fogColour.g, fogColour.b}, fog, 0.0f,
                          GeneralProperties::GetFogPlaneTop(), GeneralProperties::GetFogPlaneBottom());
    // The fog planes and the shadow bias are read from the general properties once, at the time of
    // this call.
    sceneRenderer->SetShadowBias(GeneralProperties::GetShadowBias());
}

void WorldResources::CreatePostEffects()
{
    if (m_device == nullptr)
        return;
    // Both textures are fetched before the chain is made; if the chain cannot be made, they are
    // simply dropped.
    const TextureRef noise =
        GetTexture(m_group.Get(), MakeStringId("Graphics/Textures/PostEffects/noise.tga"), StringId());
    const TextureRef vignette =
        GetTexture(m_group.Get(), MakeStringId("Graphics/Textures/PostEffects/vignette.tga"), StringId());
    m_postEffects = CreatePostEffectChain(m_device);
    if (m_postEffects)
        m_postEffects->SetTextures(noise.Get(), vignette.Get());
}

void WorldResources::CreateGameScene()
{
    SceneManager* scenes = SceneManager::Get();
    if (scenes == nullptr)
        return;
    // The scope is looked up under the group's id. Without it no scene is made, and m_scene keeps
    // whatever it held before.
    SceneScope* scope = scenes->GetScope(m_group->GetId(), MakeStringId("RIRScope"));
    if (scope != nullptr)
        m_scene = scope->CreateScene(MakeStringId("RIRScene"), &GetParameterValueFactory(),
                                     GetContentTargets().particleSystems);
}

void WorldResources::CreateArrowResources()
{
    m_arrowGeometry = CreateArrowGeometry(m_group.Get(), m_device);
    m_arrowMaterial = CreateArrowMaterial(m_group.Get());
    m_redArrowMaterial = CreateRedArrowMaterial(m_group.Get());
}

void WorldResources::CreateCollisionShapes()
{
    CollisionShapeManager* shapes = CollisionShapeManager::Get();
    if (shapes == nullptr)
        return;
    // A fresh library under scope 0 of the group, found again as every other
    // user of the shapes finds it.
    shapes->CreateLibrary(m_group->GetId(), 0);
    // The library is looked up again after creation, and the board shapes are added only to one
    // that is found.
    if (CollisionShapeLibrary* library = shapes->FindLibrary(m_group->GetId(), 0))
        CreateBoardCollisionShapes(*library);
}

void WorldResources::ReleaseArrowResources()
{
    // Released in the reverse order of creation.
    m_redArrowMaterial.Reset();
    m_arrowMaterial.Reset();
    m_arrowGeometry.Reset();
}

void WorldResources::ReleaseGroupAndScene()
{
    // The group is reset first and the scene second; the header documents this order.
    m_group.Reset();
    m_scene.Release();
}
