/*
 * Declares the rendering interface RenderDeviceBase, its implementation RenderDevice, and the
 * plain structs passed through them. Renderers work through the base interface, and render targets
 * route their Begin and End calls to BeginRenderTarget, BindBackBuffer and EndRenderTarget.
 * StateSnapshot mirrors the device's cached render-state word, its eight sampler entries, its
 * attribute mask and its shader program, so a whole set of state can be captured and applied again
 * later. RenderDeviceOwner holds the device for its lifetime, and CreateRenderDevice is the
 * factory that builds one.
 */
#pragma once
// The engine's one render device: it owns the GPU layer, the back-buffer
// target, the state caches, the default textures, the device-owned pools and
// the listeners that are told when the device is lost and reset. Everything
// that draws goes through it; it sends a state only when it differs from the
// cached one.

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Colour.h"
#include "Math/Matrix4.h"
#include "Rendering/FramePassTimer.h"
#include "Rendering/RenderStateWord.h"
#include "Window/AppWindow.h"
#include "platform/gpu/GpuDevice.h"

#include <array>
#include <memory>

class BackBufferTarget;
class DeviceListener;
class GeometryGroup;
class GeometryPart;
class PooledRenderTarget;
class RenderTarget;
class RenderTargetPool;
class Texture;
class TextureTable;

// Requested window and presentation setup. Width, height and refreshRate start at zero and
// windowed starts true. The device's IsFullscreen and IsVerticalSync read the windowed and
// verticalSync fields back from its copy of these settings.
struct DeviceSettings
{
    String title;
    uint32_t width = 0;
    uint32_t height = 0;
    bool windowed = true;
    uint32_t backBufferCount = 1;
    bool verticalSync = false;
    uint32_t refreshRate = 0;
    uint32_t iconResourceId = 0;
};

// Desktop geometry used by ScreenRenderTarget::GetAspectRatio. When desktopWidth or desktopHeight
// is zero it falls back to the viewport's pixel aspect; otherwise it scales physicalAspect by how
// much of the desktop the viewport covers on each axis.
struct DisplayInfo
{
    float physicalAspect = 0.0f;
    uint32_t desktopWidth = 0;
    uint32_t desktopHeight = 0;
    uint32_t reserved = 0;
};

// A vertex and pixel shader pair with the vertex attributes it expects. The struct only points at
// the shaders and frees nothing; both pointers default to null.
struct ShaderProgram
{
    Platform::GpuShader* vertexShader = nullptr;
    Platform::GpuShader* pixelShader = nullptr;
    uint32_t attributeMask = 0;
};

// One texture stage's last sampler word and texture. A default entry holds kDefaultSamplerWord and
// no texture, so a fresh cache describes stages with default sampling and nothing bound.
struct SamplerCacheEntry
{
    SamplerWord word = kDefaultSamplerWord;
    Texture* texture = nullptr;
};

// Copies the fields the device caches (render-state word, eight sampler entries, attribute mask
// and shader program) and also owns a GPU state block.
struct StateSnapshot
{
    RenderStateWord renderState = 0;
    std::array<SamplerCacheEntry, 8> samplers{};
    uint32_t attributeMask = 0;
    ShaderProgram program;
    OwnerPtr<Platform::GpuStateBlock> block;
};

struct TextureSize
{
    uint32_t width = 0;
    uint32_t height = 0;
};

// The operations every renderer calls on the device.
class RenderDeviceBase
{
public:
    // Virtual, so deleting a device through a base pointer runs RenderDevice's destructor.
    virtual ~RenderDeviceBase() = default;
    virtual void BeginRenderTarget(RenderTarget* target) = 0;
    virtual void EndRenderTarget() = 0;
    virtual void BindBackBuffer(RenderTarget* target) = 0;
    virtual RenderTarget* GetBackBufferTarget() = 0;
    virtual bool HasCurrentTarget() const = 0;
    virtual RenderTarget* GetCurrentTarget() const = 0;
    virtual void SetRenderStateWord(RenderStateWord word) = 0;
    virtual void SetTexture(uint32_t stage, SamplerWord word, Texture* texture) = 0;
    virtual void SetVertexAttributes(uint32_t mask) = 0;
    virtual void DrawGeometryPart(GeometryPart* part) = 0;
    virtual void Clear(const Colour& colour, uint32_t flags) = 0;
    virtual Platform::GpuResult BeginScene() = 0;
    virtual Platform::GpuResult EndScene() = 0;
    virtual bool IsInScene() const = 0;
    virtual DisplayInfo GetDisplayInfo() = 0;
    // These are the only two operations with default bodies. RenderDevice does not override them,
    // so on it the query always returns false and the operation does nothing.
    virtual bool ReservedQuery() const { return false; }
    virtual void ReservedOperation(uint32_t) {}
    // Hands out a raw pointer; RenderDevice keeps its snapshots through shared pointers in
    // m_snapshots, and DeleteStateSnapshot reports its outcome as a bool.
    virtual StateSnapshot* CaptureStateSnapshot() = 0;
    virtual void ApplyStateSnapshot(StateSnapshot* snapshot) = 0;
    virtual bool DeleteStateSnapshot(StateSnapshot* snapshot) = 0;
    // These create and destroy the pools the three getters below return. RenderTargetPool::Create
    // uses the table from GetTextureTable without a null check, so the pools must exist before any
    // target is created.
    virtual void CreatePools() = 0;
    virtual void DestroyPools() = 0;
    virtual TextureTable* GetTextureTable() = 0;
    virtual RenderTargetPool* GetRenderTargetPool() = 0;
    virtual GeometryGroup* GetGeometryGroup() = 0;
    virtual Texture* GetDefaultTexture(uint32_t index) = 0;
    virtual void MakePerspectiveMatrix(Matrix4& out, float fovY, float aspect, float zNear, float zFar) = 0;
    virtual void MakeOrthographicMatrix(Matrix4& out, float width, float height, float zNear, float zFar) = 0;
};

// Adds shader-constant, presentation, display-mode, capability and listener calls to the base
// interface. The cached state fields below are what the Set calls compare new values against.
class RenderDevice : public RenderDeviceBase
{
public:
    // Takes the GPU layer it drives (the OpenGL one from CreateRenderDevice,
    // a fake in tests) and the window it draws in (none in tests). A null
    // layer is the fatal "cannot create" case.
    RenderDevice(const DeviceSettings& settings, OwnerPtr<Platform::GpuDevice> gpu,
                 OwnerPtr<AppWindow> window = OwnerPtr<AppWindow>());
    ~RenderDevice() override;

    // PooledRenderTarget::Begin and End call this pair. ScreenRenderTarget::Begin calls
    // BindBackBuffer instead, and its End does nothing.
    void BeginRenderTarget(RenderTarget* target) override;
    void EndRenderTarget() override;
    void BindBackBuffer(RenderTarget* target) override;
    // Copies what pooled target `from` holds into `to`, a target of the same
    // size and format that is not being drawn into; false when it could not.
    bool CopyTargetContents(RenderTarget* from, RenderTarget* to);
    RenderTarget* GetBackBufferTarget() override;
    // The current target is a borrowed pointer. RenderTargetPool::Release checks it and calls
    // EndRenderTarget before it deletes that target.
    bool HasCurrentTarget() const override { return m_currentTarget != nullptr; }
    RenderTarget* GetCurrentTarget() const override { return m_currentTarget; }
    void SetRenderStateWord(RenderStateWord word) override;
    void SetTexture(uint32_t stage, SamplerWord word, Texture* texture) override;
    void SetVertexAttributes(uint32_t mask) override;
    void DrawGeometryPart(GeometryPart* part) override;
    void Clear(const Colour& colour, uint32_t flags) override;
    Platform::GpuResult BeginScene() override;
    Platform::GpuResult EndScene() override;
    bool IsInScene() const override { return m_inScene; }
    DisplayInfo GetDisplayInfo() override;
    StateSnapshot* CaptureStateSnapshot() override;
    void ApplyStateSnapshot(StateSnapshot* snapshot) override;
    bool DeleteStateSnapshot(StateSnapshot* snapshot) override;
    void CreatePools() override;
    void DestroyPools() override;
    // The device keeps ownership; callers get plain pointers to the pools it holds.
    TextureTable* GetTextureTable() override { return m_textureTable.Get(); }
    RenderTargetPool* GetRenderTargetPool() override { return m_renderTargetPool.Get(); }
    GeometryGroup* GetGeometryGroup() override { return m_geometryGroup.Get(); }
    Texture* GetDefaultTexture(uint32_t index) override;
    void MakePerspectiveMatrix(Matrix4& out, float fovY, float aspect, float zNear, float zFar) override;
    void MakeOrthographicMatrix(Matrix4& out, float width, float height, float zNear, float zFar) override;

    void SetShaderProgram(const ShaderProgram& program);
    Platform::GpuDevice* GetGpuDevice() const { return m_gpu.Get(); }
    const Platform::GpuPresentParameters& GetPresentParameters() const { return m_present; }
    void SetVertexShaderMatrix(uint32_t reg, const Matrix4& matrix);
    void SetVertexShaderVector(uint32_t reg, const float values[4]);
    void SetVertexShaderInteger(uint32_t reg, const int32_t values[4]);
    void SetPixelShaderMatrix(uint32_t reg, const Matrix4& matrix);
    void SetPixelShaderVector(uint32_t reg, const float values[4]);
    void SetPixelShaderInteger(uint32_t reg, const int32_t values[4]);
    void Reset();
    Platform::GpuResult Present();
    AppWindow* GetWindow() const { return m_window.Get(); }
    bool IsDeviceLost();
    bool CanReset();
    void SetDisplayMode(uint32_t width, uint32_t height, uint32_t fullscreen, uint32_t verticalSync);
    // Both flags come from m_settings (windowed inverted, and verticalSync) rather than from a
    // query to the GPU.
    bool IsFullscreen() const { return !m_settings.windowed; }
    bool IsVerticalSync() const { return m_settings.verticalSync; }
    bool IsDisplayModeListed(uint32_t width, uint32_t height) const;
    bool SupportsD24X8DepthTexture() const { return m_d24x8DepthTextures; }
    bool SupportsDF24DepthTexture() const { return m_df24DepthTextures; }
    bool SupportsNonPow2Textures() const { return m_nonPow2Textures; }
    TextureSize GetMaxTextureSize() const { return {m_maxTextureWidth, m_maxTextureHeight}; }
    bool SupportsAntialiasing(uint32_t level);
    // A registered listener receives the device's lost and reset callbacks. BackBufferTarget, for
    // example, drops its surface pointers on loss and takes them again from the GPU device on
    // reset.
    void AddListener(DeviceListener* listener);
    void RemoveListener(DeviceListener* listener);
    // Each returns a newly owned pool; the getters above expose only the instances the device
    // stores in its own fields.
    OwnerPtr<TextureTable> CreateTextureTable();
    OwnerPtr<RenderTargetPool> CreateRenderTargetPool();
    OwnerPtr<GeometryGroup> CreateGeometryGroup();

    const DeviceSettings& GetSettings() const { return m_settings; }
    const Vector<Platform::GpuDisplayMode>& GetDisplayModes() const { return m_displayModes; }
    const Vector<DeviceListener*>& GetListeners() const { return m_listeners; }
    uint32_t GetCurrentAttributeMask() const { return m_currentAttributeMask; }
    // Where a frame's time goes (off unless a developer switches it on).
    FramePassTimer& GetPassTimer() { return m_passTimer; }

private:
    void BuildDisplayModes();
    void SetWindowMode();
    void BuildPresentParameters();
    void ApplyDefaultStates();
    void ApplyBlendMode(uint32_t mode);
    void ApplyDepthMode(uint32_t mode, uint32_t blend);
    void SetRenderState(Platform::GpuRenderState state, uint32_t value);
    Platform::GpuVertexDeclaration* GetVertexDeclaration(uint32_t mask);
    void CreateDefaultTextures();
    // Runs the given call once for every registered listener, so one helper serves every lost and
    // reset notification.
    template <typename Call> void TellListeners(Call call);

    bool m_inScene = false;
    bool m_renderTargetActive = false;
    OwnerPtr<TextureTable> m_textureTable;
    OwnerPtr<RenderTargetPool> m_renderTargetPool;
    OwnerPtr<GeometryGroup> m_geometryGroup;
    DeviceSettings m_settings;
    Platform::GpuPresentParameters m_present;
    // The last values sent to the GPU. They are laid out like StateSnapshot's fields, so a
    // snapshot can be filled from them and applied back onto them.
    RenderStateWord m_renderStateCache = 0;
    std::array<SamplerCacheEntry, 8> m_samplerCache{};
    uint32_t m_currentAttributeMask = 0;
    ShaderProgram m_currentProgram;
    // Borrowed pointers: listeners are added and removed through AddListener and RemoveListener,
    // and the vector frees nothing.
    Vector<DeviceListener*> m_listeners;
    // Optional: the constructor's default argument leaves it empty, so GetWindow can return null.
    OwnerPtr<AppWindow> m_window;
    OwnerPtr<Platform::GpuDevice> m_gpu;
    OwnerPtr<BackBufferTarget> m_backBufferTarget;
    OwnerPtr<Platform::GpuVertexDeclaration> m_declarations[64];
    // The device holds every snapshot through a shared pointer here; callers see only the raw
    // pointer CaptureStateSnapshot returns.
    Vector<SharedPtr<StateSnapshot>> m_snapshots;
    // Three owned textures behind GetDefaultTexture, built by CreateDefaultTextures.
    OwnerPtr<Texture> m_defaultTextures[3];
    // Starts null, so HasCurrentTarget is false until a target is begun.
    RenderTarget* m_currentTarget = nullptr;
    uint32_t m_reserved = 0;
    bool m_lost = false;
    Vector<Platform::GpuDisplayMode> m_displayModes;
    bool m_d24x8DepthTextures = false;
    bool m_df24DepthTextures = false;
    bool m_nonPow2Textures = false;
    bool m_stretchFromTextures = false;
    // Both start at zero; GetMaxTextureSize returns them together as one TextureSize.
    uint32_t m_maxTextureWidth = 0;
    uint32_t m_maxTextureHeight = 0;
    FramePassTimer m_passTimer;
};

// Creates the device over OpenGL with its pools; deleting the owner destroys
// the pools and then the device.
class RenderDeviceOwner
{
public:
    // Takes ownership of a device that has already been built.
    explicit RenderDeviceOwner(OwnerPtr<RenderDevice> device);
    ~RenderDeviceOwner();
    RenderDevice* Get() const { return m_device.Get(); }

private:
    OwnerPtr<RenderDevice> m_device;
};

// Opens the window and the GPU device; fatal error 1000 and null when the
// device cannot be made.
OwnerPtr<RenderDeviceOwner> CreateRenderDevice(const DeviceSettings& settings);
