#pragma once
// The one concrete batch renderer: its shadow-map, depth and lit passes draw
// with the scene shader programs, two packed lights, an ambient colour,
// height fog and the shadow map of the current shadow level.

#include "Core/OwnerPtr.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/Renderer/BatchRenderer.h"

class ShaderSet;

// Sets a pass's per-batch constants; an operation a pass does not need does nothing.
class PassBinder
{
public:
    virtual ~PassBinder() = default;
    virtual void SetWorld(const Matrix4&) {}
    virtual void SetView(const Matrix4&) {}
    virtual void SetWorldViewProjection(const Matrix4&) {}
};

// The shadow-map size and format of a shadow level on a device.
struct ShadowMapFormat
{
    uint32_t size = 0;
    TextureFormat format = kTextureD16;
    uint32_t depthFlag = 0;
};
ShadowMapFormat ChooseShadowMapFormat(uint32_t shadowLevel, bool nonPow2Textures, bool d24x8DepthTexture,
                                      bool df24DepthTexture, TextureSize maxTextureSize);

class SceneRenderer : public BatchRenderer
{
public:
    explicit SceneRenderer(RenderDevice* device);
    ~SceneRenderer() override;

    RenderContext* GetRenderContext() override { return m_context.Get(); }
    void DrawShadowMapOverlay() override;
    void ClearShadowMap() override;
    void BeginShadowCasterPass(Camera* camera, const Vector3& eye, float worldScale, float bias) override;
    void EndShadowCasterPass() override { m_currentBinder = nullptr; }
    void BeginDepthPass() override;
    void EndDepthPass() override { m_currentBinder = nullptr; }
    void BeginLightPass(Camera* camera, const Vector3& eye, Texture* shadowTexture, float worldScale,
                        float texelSize, float bias, const FogSettings& fog) override;
    void SetLights(const Vector<AmbientLight*>& ambient, const Vector<DirectionalLight*>& directional,
                   const Vector<PointLight*>& point, const Aabb& sceneBounds) override;
    void EndLightPass() override;
    void DrawShadowCasters(const BatchList& batches) override;
    void DrawDepthBatches(const BatchList& batches) override;
    void DrawLitBatches(const BatchList& batches) override;
    void DrawItem(GeometryPart* item) override;
    RenderTargetRef GetShadowMapTarget() override { return m_shadowMap; }
    RenderTargetRef GetStaticShadowMapTarget() override { return m_staticShadowMap; }
    virtual void ResetDevice();
    void SetReferenceMode(bool on) override;

    // Called every frame by the world view with the player's settings.
    void SetShadowLevel(uint32_t level);
    uint32_t GetShadowLevel() const { return m_shadowLevel; }
    void SetLightingLevel(uint32_t level) { m_lightingLevel = level; }
    uint32_t GetLightingLevel() const { return m_lightingLevel; }
    ShaderSet* GetShaderSet() const { return m_shaders.Get(); }

    // The depth bias of the shadow lookup: -0.003 until a light pass runs at
    // shadow level 1, -0.0035 from then on.
    static float GetShadowDepthBias();

private:
    class Listener : public DeviceListener
    {
    public:
        Listener(RenderDevice* device, SceneRenderer& owner) : DeviceListener(device), m_owner(owner) {}
        void OnDeviceLost(RenderDevice*) override;
        void OnDeviceReset(RenderDevice*) override;

    private:
        SceneRenderer& m_owner;
    };

    void CreateShadowMap();
    void DisposeShadowMap();
    // The lit program for a material's draws (not in the reference mode).
    void BindLitProgram(const Material* material);

    Listener m_listener;
    uint32_t m_shadowLevel = 1;
    uint32_t m_lightingLevel = 1;
    RenderDevice* m_device;
    OwnerPtr<RenderContext> m_context;
    OwnerPtr<ShaderSet> m_shaders;
    OwnerPtr<PassBinder> m_depthBinder;
    OwnerPtr<PassBinder> m_lightBinder;
    OwnerPtr<PassBinder> m_shadowCasterBinder;
    PassBinder* m_currentBinder = nullptr;
    RenderTargetRef m_shadowMap;
    // Depth maps only: a colour map would need its depth surface copied too.
    RenderTargetRef m_staticShadowMap;
};

OwnerPtr<SceneRenderer> CreateSceneRenderer(RenderDevice* device);
