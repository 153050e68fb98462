#pragma once
// The scene renderer's interface. Each frame the scene code sets a camera, a
// world matrix and a material, adds the geometry parts to draw as batches and
// the lights, then calls Render: it sorts the batches, draws the shadow map,
// a depth pre-pass and the lit pass, and returns a texture holding the
// scene's depth. This class holds the frame logic (lists, sort keys, sorting,
// pass order, pooled depth targets); the passes themselves are drawn by the
// concrete renderer.

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Math/Vector3.h"
#include "Rendering/RenderTarget.h"
#include "Rendering/Renderer/ShadowPassTally.h"
#include "Rendering/Texture.h"

class AmbientLight;
class Camera;
class DirectionalLight;
class GeometryPart;
class Material;
class OrthographicCamera;
class PointLight;
class RenderContext;
class RenderDevice;
class ShadowCasterCache;
class ShadowCasterSelection;
class ShadowMapContents;
enum class ShadowMapChange;

struct FogSettings
{
    Vector3 colour{1.0f, 1.0f, 1.0f};
    TextureRef texture;
    float fallOffV = 0.0f;
    float rangeStart = -1.0e30f;
    float rangeEnd = -1.0e30f;
};

// One geometry part to draw with the camera, world matrix and material that
// were current when it was added. The world matrix is not copied: it must
// stay valid until Render returns.
struct Batch
{
    GeometryPart* item = nullptr;
    Camera* camera = nullptr;
    const Matrix4* world = nullptr;
    Matrix4 worldViewProjection;
    Material* material = nullptr;
    uint32_t key = 0;
};

using BatchList = Vector<Batch*>;

// Unsigned keys that order like the view depths they come from.
uint32_t MakeDepthSortKey(float depth);
// Stable radix sorts of a batch list: by key (ascending), and by material
// (the batches of one material end up adjacent, their order kept).
void SortBatchesByKey(BatchList& batches);
void SortBatchesByMaterial(BatchList& batches);

class BatchRenderer
{
public:
    explicit BatchRenderer(RenderDevice* device);
    virtual ~BatchRenderer();
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    virtual void ReleasePooledTargets();
    virtual void ReleasePooledTarget(uint32_t width, uint32_t height);
    virtual void SetShadowsEnabled(bool enabled) { m_shadowsEnabled = enabled; }
    virtual bool GetShadowsEnabled() const { return m_shadowsEnabled; }
    // Stored and returned only.
    virtual void SetReservedFlag(bool flag) { m_reservedFlag = flag; }
    virtual bool GetReservedFlag() const { return m_reservedFlag; }
    virtual void SetReservedScale(float scale) { m_reservedScale = scale; }
    virtual float GetReservedScale() const { return m_reservedScale; }
    virtual void SetShadowBias(float bias) { m_shadowBias = bias; }
    virtual float GetShadowBias() const { return m_shadowBias; }
    virtual void SetShadowMapOverlay(bool overlay) { m_shadowMapOverlay = overlay; }
    virtual bool GetShadowMapOverlay() const { return m_shadowMapOverlay; }
    // An override replaces the shadow camera and switches its fitting off.
    virtual void SetShadowCameraOverride(Camera* camera) { m_shadowCameraOverride = camera; }
    virtual Camera* GetShadowCameraOverride() const { return m_shadowCameraOverride; }
    virtual void ClearShadowCameraOverride() { m_shadowCameraOverride = nullptr; }
    virtual bool HasShadowCameraOverride() const { return m_shadowCameraOverride != nullptr; }
    virtual OrthographicCamera* GetShadowCamera() const { return m_shadowCamera.Get(); }
    virtual void SetFog(const Vector3& colour, const TextureRef& texture, float fallOffV, float rangeStart,
                        float rangeEnd);
    virtual void SetCamera(Camera* camera) { m_currentCamera = camera; }
    virtual void SetWorldMatrix(const Matrix4* world) { m_currentWorld = world; }
    virtual void SetMaterial(Material* material) { m_currentMaterial = material; }
    virtual void AddLight(AmbientLight* light) { m_ambientLights.PushBack(light); }
    virtual void AddPointLight(PointLight* light) { m_pointLights.PushBack(light); }
    virtual void AddShadowLight(DirectionalLight* light) { m_directionalLights.PushBack(light); }
    // Adds a batch with the current camera, world matrix and material; a
    // material that blends goes to the transparent list (back to front).
    virtual void AddBatch(GeometryPart* item);
    // Draws the frame into the device's current target; returns the texture
    // whose red channel holds the depth (z / w) of the nearest opaque
    // surface, 1 where nothing was drawn.
    virtual TextureRef Render(const Aabb& sceneBounds);
    // Drops the batches and lights; camera, world matrix and material stay.
    virtual void ResetFrame();
    virtual void SetReservedWord(uint32_t word) { m_reservedWord = word; }
    // The measuring baseline: opaque batches drawn in the order they were
    // added (no depth or material sort) and, in the concrete renderer, every
    // state and constant sent on every draw. Off by default.
    virtual void SetReferenceMode(bool on) { m_referenceMode = on; }
    bool GetReferenceMode() const { return m_referenceMode; }

    virtual RenderContext* GetRenderContext() = 0;
    virtual void DrawShadowMapOverlay() {}
    virtual void ClearShadowMap() = 0;
    virtual void BeginShadowCasterPass(Camera* camera, const Vector3& eye, float worldScale, float bias) = 0;
    virtual void EndShadowCasterPass() = 0;
    virtual void BeginDepthPass() = 0;
    virtual void EndDepthPass() = 0;
    virtual void BeginLightPass(Camera* camera, const Vector3& eye, Texture* shadowTexture, float worldScale,
                                float texelSize, float bias, const FogSettings& fog) = 0;
    virtual void SetLights(const Vector<AmbientLight*>& ambient, const Vector<DirectionalLight*>& directional,
                           const Vector<PointLight*>& point, const Aabb& sceneBounds) = 0;
    virtual void EndLightPass() = 0;
    virtual void DrawShadowCasters(const BatchList& batches) = 0;
    virtual void DrawDepthBatches(const BatchList& batches) = 0;
    virtual void DrawLitBatches(const BatchList& batches) = 0;
    virtual void DrawItem(GeometryPart* item) = 0;
    virtual RenderTargetRef GetShadowMapTarget() = 0;
    // A map of the shadow map's size and format that keeps the static
    // casters' depths between frames; none (the default) draws every
    // caster into the shadow map whenever it changes.
    virtual RenderTargetRef GetStaticShadowMapTarget() { return RenderTargetRef(); }

    const BatchList& GetOpaqueBatches() const { return m_opaque; }
    const BatchList& GetTransparentBatches() const { return m_transparent; }
    const FogSettings& GetFog() const { return m_fog; }
    uint32_t GetReservedWord() const { return m_reservedWord; }
    size_t GetPooledTargetCount() const { return m_pooledTargets.Size(); }
    RenderDevice* GetDevice() const { return m_device; }
    // What the shadow passes did since the last call; starts a new tally.
    ShadowPassTally TakeShadowPassTally();

protected:
    // The shadow camera of this frame: the override, else the own camera.
    Camera* GetActiveShadowCamera() const;
    // Places the own shadow camera for the first directional light; keeps
    // its placement when the bounds or the direction give no placement.
    void FitShadowCamera(const Aabb& sceneBounds);
    // Eye position of the shadow camera and the world scale of the passes.
    void GetShadowEye(const Aabb& sceneBounds, Vector3& eye, float& worldScale) const;
    // Draws the shadow map unless it already holds what this frame would
    // draw; draws only the casters whose shadow can fall where the cameras
    // see (not in the reference mode, which draws every caster every frame).
    // With a static map, static casters are drawn only into that, and the
    // shadow map is its copy with the dynamic casters drawn over it; while
    // the light moves, the casters are drawn straight into the shadow map.
    void ShadowMapPass(const Aabb& sceneBounds);
    // The shadow maps were made anew or lost: their next pass draws them
    // whatever they held.
    void ForgetShadowMapContents();
    // Counts a drawn shadow map of `casters` casters, and why it was drawn.
    void CountShadowMapDrawn(ShadowMapChange why, size_t casters);
    // The lit pass; `depthLaidDown` when a pre-pass already holds the depth
    // of every opaque batch.
    void LightPass(const Aabb& sceneBounds, bool depthLaidDown);
    // True while the lit pass draws the opaque batches over a depth the
    // pre-pass already holds in full (not in the reference mode, nor over a
    // target whose depth is a texture): those draws test depth without
    // writing it.
    bool IsDepthLaidDown() const { return m_depthLaidDown; }
    // Disposing a pooled target: out of the texture table and the pool, then released.
    static void DisposePooledTarget(RenderDevice* device, RenderTargetRef& target);

    const Vector<AmbientLight*>& GetAmbientLights() const { return m_ambientLights; }
    const Vector<DirectionalLight*>& GetDirectionalLights() const { return m_directionalLights; }
    const Vector<PointLight*>& GetPointLights() const { return m_pointLights; }

private:
    struct PooledDepthTarget
    {
        uint32_t width = 0;
        uint32_t height = 0;
        RenderTargetRef target;
    };

    // The shadow map pass with a static map: draws it again when needed,
    // then copies it and draws the dynamic casters over the copy. While the
    // light moves from frame to frame, the static map would be drawn every
    // frame and copied: the casters go straight into the shadow map instead,
    // and the static map is drawn again once the light holds still.
    void CachedShadowMapPass(const Aabb& sceneBounds, const Matrix4& viewProjection,
                             const BatchList& selected, PooledRenderTarget* shadowMap,
                             PooledRenderTarget* staticMap);
    // Draws `casters` into `target` with the shadow camera, over what it
    // holds or, with `clear`, over a cleared map.
    void DrawShadowMap(const Aabb& sceneBounds, PooledRenderTarget* target, const BatchList& casters,
                       bool clear = true);
    void ComputeMatrices(BatchList& batches);
    RenderTargetRef GetPooledDepthTarget(uint32_t width, uint32_t height, uint32_t multisampleLevel);
    // Writes the scene's depth values into the red channel of `into`.
    void CopyDepthValues(Texture* sceneDepth, PooledRenderTarget* into);
    void DrawDepth();

    RenderDevice* m_device;
    bool m_depthLaidDown = false;
    BatchList m_opaque;
    BatchList m_transparent;
    Camera* m_currentCamera = nullptr;
    const Matrix4* m_currentWorld = nullptr;
    Material* m_currentMaterial = nullptr;
    Vector<AmbientLight*> m_ambientLights;
    Vector<DirectionalLight*> m_directionalLights;
    Vector<PointLight*> m_pointLights;
    bool m_shadowsEnabled = true;
    bool m_reservedFlag = true;
    float m_reservedScale = 1.0f;
    bool m_shadowMapOverlay = false;
    Camera* m_shadowCameraOverride = nullptr;
    OwnerPtr<OrthographicCamera> m_shadowCamera;
    FogSettings m_fog;
    float m_shadowBias = 0.0005f;
    Vector<PooledDepthTarget> m_pooledTargets;
    uint32_t m_reservedWord = 0;
    uint32_t m_lastMultisampleLevel = 0;
    bool m_referenceMode = false;
    OwnerPtr<ShadowCasterSelection> m_casterSelection;
    // What the shadow map holds when drawn whole, and when composed over
    // the static map: one of the two is known at a time.
    OwnerPtr<ShadowMapContents> m_shadowMapContents;
    OwnerPtr<ShadowMapContents> m_dynamicContents;
    OwnerPtr<ShadowCasterCache> m_casterCache;
    BatchList m_noCasters;
    ShadowPassTally m_shadowTally;
    // The shadow camera of the last cached shadow pass, and whether that
    // pass drew every caster straight into the shadow map because the light
    // moved.
    Matrix4 m_lastShadowViewProjection;
    bool m_lightWasMoving = false;
};

// Render, then ResetFrame; returns Render's texture.
TextureRef RenderAndResetBatches(BatchRenderer& renderer, const Aabb& sceneBounds);
