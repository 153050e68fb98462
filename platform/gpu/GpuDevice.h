#pragma once
// The GPU layer: the operations the render device needs of a graphics API,
// shaped after the fixed-function device it was written for (render states,
// sampler states, surfaces, managed and default-pool buffers, state blocks).
// One OpenGL implementation (GlGpuDevice) and, for tests, a recording fake.
//
// Conventions every implementation keeps, so that the engine above never
// sees a difference: clip-space depth runs 0..1, texture row 0 is the top of
// the image, culling is by on-screen winding, vertex colours are 32-bit
// 0xAARRGGBB words, and pixel centres sit at integer coordinates.

#include "platform/gpu/GpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Platform
{

// A 2D image the GPU can draw into or read from (a texture level, the back
// buffer, a multisampled colour surface, a depth-stencil surface).
class GpuSurface
{
public:
    virtual ~GpuSurface() = default;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    virtual GpuFormat GetFormat() const = 0;
    virtual uint32_t GetSamples() const = 0;
};

class GpuTexture
{
public:
    virtual ~GpuTexture() = default;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    virtual uint32_t GetLevelCount() const = 0;
    virtual GpuFormat GetFormat() const = 0;
    // The surface of one level; owned by the texture, valid while it lives.
    virtual GpuSurface* GetSurfaceLevel(uint32_t level) = 0;
};

class GpuBuffer
{
public:
    virtual ~GpuBuffer() = default;
    virtual uint32_t GetSize() const = 0;
};

class GpuShader
{
public:
    virtual ~GpuShader() = default;
};

class GpuVertexDeclaration
{
public:
    virtual ~GpuVertexDeclaration() = default;
    virtual uint32_t GetMask() const = 0;
};

// Everything but the render targets, captured when made.
class GpuStateBlock
{
public:
    virtual ~GpuStateBlock() = default;
};

class GpuDevice
{
public:
    virtual ~GpuDevice() = default;

    // --- Display and frame -------------------------------------------------
    virtual GpuResult GetCaps(GpuCaps& caps) = 0;
    virtual bool GetAdapterInfo(GpuAdapterInfo& info) = 0;
    virtual uint32_t GetModeCount(GpuFormat format) = 0;
    virtual GpuResult GetMode(GpuFormat format, uint32_t index, GpuDisplayMode& mode) = 0;
    virtual GpuResult GetCurrentMode(GpuDisplayMode& mode) = 0;
    virtual GpuScreenInfo GetScreenInfo() = 0;
    virtual bool CheckMultisample(GpuFormat format, bool windowed, uint32_t samples) = 0;
    // Size and full-screen state of the window (before a reset).
    virtual void SetWindowMode(uint32_t width, uint32_t height, bool fullscreen) = 0;
    virtual void EvictManagedResources() = 0;
    virtual GpuResult Reset(const GpuPresentParameters& parameters) = 0;
    // kGpuOk, kGpuDeviceLost or kGpuDeviceNotReset.
    virtual GpuResult TestCooperativeLevel() = 0;
    virtual GpuResult BeginScene() = 0;
    virtual GpuResult EndScene() = 0;
    virtual GpuResult Present() = 0;

    // --- Surfaces and targets ----------------------------------------------
    // The back buffer and its depth-stencil surface; owned by the device and
    // replaced by a reset.
    virtual GpuSurface* GetBackBuffer() = 0;
    virtual GpuSurface* GetDepthStencilSurface() = 0;
    // A null colour target draws into the depth-stencil surface alone (a
    // shadow map): no colour is written, and the viewport is the depth
    // surface's.
    virtual GpuResult SetRenderTarget(GpuSurface* surface) = 0;
    virtual GpuResult SetDepthStencilSurface(GpuSurface* surface) = 0;
    virtual GpuResult SetViewport(const GpuViewport& viewport) = 0;
    // Copies all of source onto all of destination (resolves multisampling).
    virtual GpuResult StretchRect(GpuSurface* source, GpuSurface* destination) = 0;
    // Clears the viewport rectangle of the bound targets whatever the write
    // masks are; colour is 0xAARRGGBB.
    virtual GpuResult Clear(uint32_t flags, uint32_t colour, float depth, uint32_t stencil) = 0;
    // Reads a surface back as RGBA floats, top row first (tests, screenshots).
    virtual GpuResult ReadSurface(GpuSurface* surface, std::vector<float>& rgba) = 0;

    // --- Resources ---------------------------------------------------------
    virtual GpuResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                    GpuFormat format, std::unique_ptr<GpuTexture>& texture) = 0;
    // Decodes TGA, JPEG or DDS bytes; sizes are raised to powers of two and
    // the texture gets a full mip chain. info (optional) gets the file's own size.
    virtual GpuResult CreateTextureFromFileInMemory(const void* data, size_t size,
                                                    std::unique_ptr<GpuTexture>& texture,
                                                    GpuImageInfo* info) = 0;
    // Replaces level 0 of an A8 or A8R8G8B8 texture with rows of texels
    // `pitch` bytes apart (A8: one byte each; A8R8G8B8: B, G, R, A bytes).
    virtual GpuResult WriteTexture(GpuTexture* texture, const void* data, uint32_t pitch) = 0;
    // Replaces the width x height texels of level 0 whose top-left corner is
    // (x, y), with the same rows as WriteTexture; the rest is kept.
    virtual GpuResult WriteTextureRect(GpuTexture* texture, uint32_t x, uint32_t y, uint32_t width,
                                       uint32_t height, const void* data, uint32_t pitch) = 0;
    virtual GpuResult CreateRenderTarget(uint32_t width, uint32_t height, GpuFormat format, uint32_t samples,
                                         std::unique_ptr<GpuSurface>& surface) = 0;
    virtual GpuResult CreateDepthStencilSurface(uint32_t width, uint32_t height, GpuFormat format,
                                                uint32_t samples, std::unique_ptr<GpuSurface>& surface) = 0;
    virtual GpuResult CreateVertexBuffer(uint32_t bytes, uint32_t usage,
                                         std::unique_ptr<GpuBuffer>& buffer) = 0;
    virtual GpuResult CreateIndexBuffer(uint32_t bytes, uint32_t usage,
                                        std::unique_ptr<GpuBuffer>& buffer) = 0;
    virtual GpuResult Lock(GpuBuffer* buffer, uint32_t offset, uint32_t size, uint32_t flags,
                           void** data) = 0;
    virtual GpuResult Unlock(GpuBuffer* buffer) = 0;
    // GLSL sources without a version line; the device adds its prelude.
    virtual GpuResult CreateVertexShader(const char* source, std::unique_ptr<GpuShader>& shader) = 0;
    virtual GpuResult CreatePixelShader(const char* source, std::unique_ptr<GpuShader>& shader) = 0;
    virtual GpuResult CreateVertexDeclaration(uint32_t mask,
                                              std::unique_ptr<GpuVertexDeclaration>& declaration) = 0;
    virtual GpuResult CreateStateBlock(std::unique_ptr<GpuStateBlock>& block) = 0;
    virtual GpuResult ApplyStateBlock(GpuStateBlock* block) = 0;

    // --- State and drawing -------------------------------------------------
    virtual void SetRenderState(GpuRenderState state, uint32_t value) = 0;
    virtual void SetSamplerState(uint32_t stage, GpuSamplerState state, uint32_t value) = 0;
    virtual void SetTexture(uint32_t stage, GpuTexture* texture) = 0;
    virtual void SetVertexDeclaration(GpuVertexDeclaration* declaration) = 0;
    virtual void SetVertexShader(GpuShader* shader) = 0;
    virtual void SetPixelShader(GpuShader* shader) = 0;
    virtual void SetVertexShaderConstantF(uint32_t reg, const float* values, uint32_t count) = 0;
    virtual void SetPixelShaderConstantF(uint32_t reg, const float* values, uint32_t count) = 0;
    virtual void SetVertexShaderConstantI(uint32_t reg, const int32_t* values, uint32_t count) = 0;
    virtual void SetPixelShaderConstantI(uint32_t reg, const int32_t* values, uint32_t count) = 0;
    virtual void SetStreamSource(GpuBuffer* buffer, uint32_t offset, uint32_t stride) = 0;
    virtual void SetIndices(GpuBuffer* buffer) = 0;
    // Indexed triangle list from the bound stream and index buffer.
    virtual GpuResult DrawIndexedPrimitive(int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
                                           uint32_t startIndex, uint32_t triangleCount) = 0;
    // Triangle list straight from memory.
    virtual GpuResult DrawPrimitiveUp(uint32_t triangleCount, const void* vertices, uint32_t stride) = 0;
    // On (the default), a draw sends only the states and constants that
    // changed since they were last sent; off, it sends all of them. Off only
    // serves as the baseline that measurements compare against; a device
    // without such caches ignores it.
    virtual void SetStateCaching(bool) {}
    // Waits until every command sent so far has been carried out (for
    // measuring where the time goes); a device that draws at once ignores it.
    virtual void Finish() {}
};

// Vertex stride in bytes of an attribute mask (colour1 stays on the CPU).
uint32_t GpuVertexStride(uint32_t mask);

// Window and context settings of the OpenGL device.
struct GlDeviceSettings
{
    std::string title;
    GpuPresentParameters present;
    // The window to draw in (made with OpenGL support), owned by the caller,
    // who also sizes it; null: the device makes and sizes a window of its own.
    SDL_Window* window = nullptr;
};

// Creates an OpenGL 3.3 core context on the window (making one if none is
// given) and the device. On failure returns null and tells why in result
// and error.
std::unique_ptr<GpuDevice> CreateGlGpuDevice(const GlDeviceSettings& settings, GpuResult& result,
                                             std::string& error);

} // namespace Platform
