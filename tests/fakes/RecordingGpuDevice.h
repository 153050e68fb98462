/*
 * The GpuDevice calls that only set state or draw are written to log as short text lines, which
 * TakeLog hands back and clears. Targets, viewport, stretches, the last present parameters and
 * shader constants go to public fields instead, for direct checks. Creation calls return the
 * nested Surface, Texture, Buffer, Shader, Declaration and Block types through unique_ptr outputs,
 * so the caller owns them. The back buffer and depth surface are members of the fake, handed out
 * by pointer and resized by Reset.
 */
#pragma once
// A GPU layer that records the state calls it receives (render states,
// sampler states, textures, shaders, declarations) and answers everything
// else with small in-memory objects. Tests steer its results: the
// cooperative level, what Present returns, the display modes, the caps.

#include "platform/gpu/GpuDevice.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RecordingGpuDevice : public Platform::GpuDevice
{
public:
    // A plain size, format and sample record whose fields are public, so Reset and tests can
    // change its dimensions in place.
    struct Surface : Platform::GpuSurface
    {
        Surface(uint32_t w, uint32_t h, Platform::GpuFormat f, uint32_t s)
            : width(w), height(h), format(f), samples(s)
        {
        }
        uint32_t GetWidth() const override { return width; }
        uint32_t GetHeight() const override { return height; }
        Platform::GpuFormat GetFormat() const override { return format; }
        uint32_t GetSamples() const override { return samples; }
        uint32_t width, height;
        Platform::GpuFormat format;
        uint32_t samples;
    };
    struct Texture : Platform::GpuTexture
    {
        // Only the top level is modelled: the level count is stored, but GetSurfaceLevel returns
        // nullptr for any level above 0, and the top surface is always single-sampled.
        Texture(uint32_t w, uint32_t h, uint32_t l, Platform::GpuFormat f) : top(w, h, f, 1), levels(l) {}
        uint32_t GetWidth() const override { return top.width; }
        uint32_t GetHeight() const override { return top.height; }
        uint32_t GetLevelCount() const override { return levels; }
        Platform::GpuFormat GetFormat() const override { return top.format; }
        Platform::GpuSurface* GetSurfaceLevel(uint32_t level) override { return level == 0 ? &top : nullptr; }
        Surface top;
        uint32_t levels;
    };
    struct Buffer : Platform::GpuBuffer
    {
        // The bytes start zeroed and Lock returns pointers into them, so data written through a
        // lock can be read back from bytes.
        explicit Buffer(uint32_t size) : bytes(size) {}
        uint32_t GetSize() const override { return static_cast<uint32_t>(bytes.size()); }
        std::vector<uint8_t> bytes;
    };
    struct Shader : Platform::GpuShader
    {
    };
    struct Declaration : Platform::GpuVertexDeclaration
    {
        // The mask is kept so that SetVertexDeclaration can log it.
        explicit Declaration(uint32_t m) : mask(m) {}
        uint32_t GetMask() const override { return mask; }
        uint32_t mask;
    };
    struct Block : Platform::GpuStateBlock
    {
    };

    // The back buffer and depth surface start at 800x600 and keep that size until Reset gives them
    // the presented width and height.
    RecordingGpuDevice()
        : m_backBuffer(800, 600, Platform::GpuFormat::A8R8G8B8, 1),
          m_depth(800, 600, Platform::GpuFormat::D24S8, 1)
    {
        // GetCurrentMode reports the first entry. Two entries share 1024x768 and differ only in
        // refresh rate.
        modes = {{1024, 768, 60, Platform::GpuFormat::X8R8G8B8},
                 {800, 600, 60, Platform::GpuFormat::X8R8G8B8},
                 {1024, 768, 75, Platform::GpuFormat::X8R8G8B8}};
        caps.maxTextureWidth = caps.maxTextureHeight = 4096;
        caps.vertexShaderVersion = caps.pixelShaderVersion = 0x300;
    }

    // --- What the tests read and steer ------------------------------------
    std::vector<std::string> log;
    std::vector<Platform::GpuDisplayMode> modes;
    Platform::GpuCaps caps;
    // GetAdapterInfo copies this out and always reports success.
    Platform::GpuAdapterInfo adapter{0x10DE, true, false};
    // TestCooperativeLevel returns this unchanged, so a test can give the code under test any
    // result for its device-state check.
    Platform::GpuResult cooperativeLevel = Platform::kGpuOk;
    // Present returns this unchanged.
    Platform::GpuResult presentResult = Platform::kGpuOk;
    // Reset returns this, but it applies the new parameters and size whatever this holds.
    Platform::GpuResult resetResult = Platform::kGpuOk;
    // What shader and texture creation answer (no object unless Ok).
    Platform::GpuResult vertexShaderResult = Platform::kGpuOk;
    Platform::GpuResult pixelShaderResult = Platform::kGpuOk;
    // Read only by CreateTexture; CreateTextureFromFileInMemory succeeds whatever this holds.
    Platform::GpuResult textureResult = Platform::kGpuOk;
    int texturesMade = 0; // by CreateTexture and CreateTextureFromFileInMemory
    // CheckMultisample accepts any count up to and including this, so with the default 4 passes
    // and 8 fails.
    uint32_t maxSamples = 4;
    // Counts Reset calls, failed ones included.
    int resets = 0;
    // Every float register as last set, by register number.
    std::map<uint32_t, std::array<float, 4>> vertexRegisters;
    // Unlike the vertex side, no copy of the last call is kept here, only the per-register map.
    std::map<uint32_t, std::array<float, 4>> pixelRegisters;
    // Returns everything logged so far and leaves the log empty, so each test step checks only the
    // calls it caused.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // --- GpuDevice --------------------------------------------------------
    Platform::GpuResult GetCaps(Platform::GpuCaps& out) override
    {
        out = caps;
        return Platform::kGpuOk;
    }
    bool GetAdapterInfo(Platform::GpuAdapterInfo& info) override
    {
        info = adapter;
        return true;
    }
    uint32_t GetModeCount(Platform::GpuFormat format) override
    {
        // Only X8R8G8B8 has modes; any other format reports zero.
        return format == Platform::GpuFormat::X8R8G8B8 ? static_cast<uint32_t>(modes.size()) : 0;
    }
    Platform::GpuResult GetMode(Platform::GpuFormat, uint32_t index, Platform::GpuDisplayMode& mode) override
    {
        // The format is ignored and the index goes straight into modes, so it must be below what
        // GetModeCount returned.
        mode = modes[index];
        return Platform::kGpuOk;
    }
    Platform::GpuResult GetCurrentMode(Platform::GpuDisplayMode& mode) override
    {
        // modes must not be empty; with the defaults this is 1024x768 at 60.
        mode = modes.front();
        return Platform::kGpuOk;
    }
    // A fixed 16:10 screen of 1920x1200, independent of modes and of Reset.
    Platform::GpuScreenInfo GetScreenInfo() override { return {16.0f / 10.0f, 1920, 1200}; }
    bool CheckMultisample(Platform::GpuFormat, bool, uint32_t samples) override
    {
        // The format and the flag are ignored; only the sample count matters.
        return samples <= maxSamples;
    }
    void SetWindowMode(uint32_t width, uint32_t height, bool fullscreen) override
    {
        // Logged as, for example, "window 1024x768 full", with no suffix when windowed.
        log.push_back("window " + std::to_string(width) + "x" + std::to_string(height) +
                      (fullscreen ? " full" : ""));
    }
    void EvictManagedResources() override {}
    // The parameters are stored and both owned surfaces take p.width and p.height before
    // resetResult is returned, so a failed reset still changes their size.
    Platform::GpuResult Reset(const Platform::GpuPresentParameters& p) override
    {
        ++resets;
        lastPresent = p;
        m_backBuffer.width = m_depth.width = p.width;
        m_backBuffer.height = m_depth.height = p.height;
        return resetResult;
    }
    Platform::GpuResult TestCooperativeLevel() override { return cooperativeLevel; }
    Platform::GpuResult BeginScene() override { return Platform::kGpuOk; }
    Platform::GpuResult EndScene() override { return Platform::kGpuOk; }
    Platform::GpuResult Present() override { return presentResult; }
    // Both getters return members of the fake, so the pointers stay valid while it lives.
    Platform::GpuSurface* GetBackBuffer() override { return &m_backBuffer; }
    Platform::GpuSurface* GetDepthStencilSurface() override { return &m_depth; }
    Platform::GpuResult SetRenderTarget(Platform::GpuSurface* s) override
    {
        colourTarget = s;
        return Platform::kGpuOk;
    }
    Platform::GpuResult SetDepthStencilSurface(Platform::GpuSurface* s) override
    {
        depthTarget = s;
        return Platform::kGpuOk;
    }
    Platform::GpuResult SetViewport(const Platform::GpuViewport& v) override
    {
        viewport = v;
        return Platform::kGpuOk;
    }
    Platform::GpuResult StretchRect(Platform::GpuSurface* s, Platform::GpuSurface* d) override
    {
        // Every pair is kept in call order and stretchResult is returned.
        stretches.push_back({s, d});
        return stretchResult;
    }
    Platform::GpuResult Clear(uint32_t flags, uint32_t colour, float, uint32_t) override
    {
        // Flags and colour are logged in decimal; the depth and stencil values are ignored.
        log.push_back("clear " + std::to_string(flags) + " " + std::to_string(colour));
        return Platform::kGpuOk;
    }
    Platform::GpuResult ReadSurface(Platform::GpuSurface*, std::vector<float>&) override
    {
        // Always fails and leaves the output vector untouched.
        return Platform::kGpuInvalidCall;
    }
    Platform::GpuResult CreateTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t,
                                      Platform::GpuFormat f,
                                      std::unique_ptr<Platform::GpuTexture>& t) override
    {
        // The check comes before the counter, so a failed creation neither counts in texturesMade
        // nor changes t.
        if (textureResult != Platform::kGpuOk)
            return textureResult;
        ++texturesMade;
        // A level count of zero becomes one.
        t = std::make_unique<Texture>(w, h, levels ? levels : 1, f);
        return Platform::kGpuOk;
    }
    Platform::GpuResult CreateTextureFromFileInMemory(const void*, size_t,
                                                      std::unique_ptr<Platform::GpuTexture>& t,
                                                      Platform::GpuImageInfo* info) override
    {
        ++texturesMade;
        // The file bytes are ignored: every result is a 4x4 Dxt1 texture with 3 levels, and info
        // gets the same when given.
        t = std::make_unique<Texture>(4, 4, 3, Platform::GpuFormat::Dxt1);
        if (info)
            *info = {4, 4, 3, Platform::GpuFormat::Dxt1};
        return Platform::kGpuOk;
    }
    Platform::GpuResult WriteTexture(Platform::GpuTexture* t, const void*, uint32_t pitch) override
    {
        // Logged from the texture's own size, for example "WriteTexture 4x4 pitch 16"; the data is
        // not read.
        log.push_back("WriteTexture " + std::to_string(t->GetWidth()) + "x" + std::to_string(t->GetHeight()) +
                      " pitch " + std::to_string(pitch));
        return Platform::kGpuOk;
    }
    Platform::GpuResult WriteTextureRect(Platform::GpuTexture*, uint32_t x, uint32_t y, uint32_t w,
                                         uint32_t h, const void*, uint32_t pitch) override
    {
        // Logged as, for example, "WriteTextureRect 2,3 8x8 pitch 32".
        log.push_back("WriteTextureRect " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(w) + "x" + std::to_string(h) + " pitch " + std::to_string(pitch));
        return Platform::kGpuOk;
    }
    Platform::GpuResult CreateRenderTarget(uint32_t w, uint32_t h, Platform::GpuFormat f, uint32_t samples,
                                           std::unique_ptr<Platform::GpuSurface>& s) override
    {
        // Render targets and depth surfaces keep the requested sample count and are not logged.
        s = std::make_unique<Surface>(w, h, f, samples);
        return Platform::kGpuOk;
    }
    Platform::GpuResult CreateDepthStencilSurface(uint32_t w, uint32_t h, Platform::GpuFormat f,
                                                  uint32_t samples,
                                                  std::unique_ptr<Platform::GpuSurface>& s) override
    {
        s = std::make_unique<Surface>(w, h, f, samples);
        return Platform::kGpuOk;
    }
    Platform::GpuResult CreateVertexBuffer(uint32_t bytes, uint32_t usage,
                                           std::unique_ptr<Platform::GpuBuffer>& b) override
    {
        // Logged as, for example, "vertex buffer 1024 dynamic"; other usage bits are not shown.
        log.push_back("vertex buffer " + std::to_string(bytes) +
                      ((usage & Platform::kGpuUsageDynamic) ? " dynamic" : ""));
        b = std::make_unique<Buffer>(bytes);
        return Platform::kGpuOk;
    }
    Platform::GpuResult CreateIndexBuffer(uint32_t bytes, uint32_t usage,
                                          std::unique_ptr<Platform::GpuBuffer>& b) override
    {
        log.push_back("index buffer " + std::to_string(bytes) +
                      ((usage & Platform::kGpuUsageDynamic) ? " dynamic" : ""));
        b = std::make_unique<Buffer>(bytes);
        return Platform::kGpuOk;
    }
    Platform::GpuResult Lock(Platform::GpuBuffer* b, uint32_t offset, uint32_t size, uint32_t flags,
                             void** data) override
    {
        // Logging comes before the bounds check, so rejected locks appear in the log as well.
        log.push_back("lock " + std::to_string(offset) + " " + std::to_string(size) + " " +
                      std::to_string(flags));
        // The buffer must be one this fake created.
        auto* buffer = static_cast<Buffer*>(b);
        // Written to avoid overflowing offset plus size: with 64 bytes, offset 48 and size 32
        // gives 32 > 16 and fails, while size 0 at offset 64 passes.
        if (offset > buffer->bytes.size() || size > buffer->bytes.size() - offset)
            return Platform::kGpuInvalidCall;
        *data = buffer->bytes.data() + offset;
        return Platform::kGpuOk;
    }
    // Nothing is logged for Unlock.
    Platform::GpuResult Unlock(Platform::GpuBuffer*) override { return Platform::kGpuOk; }
    Platform::GpuResult CreateVertexShader(const char*, std::unique_ptr<Platform::GpuShader>& s) override
    {
        // The source text is ignored; on failure s is left unchanged.
        if (vertexShaderResult != Platform::kGpuOk)
            return vertexShaderResult;
        s = std::make_unique<Shader>();
        return Platform::kGpuOk;
    }
    Platform::GpuResult CreatePixelShader(const char*, std::unique_ptr<Platform::GpuShader>& s) override
    {
        if (pixelShaderResult != Platform::kGpuOk)
            return pixelShaderResult;
        s = std::make_unique<Shader>();
        return Platform::kGpuOk;
    }
    Platform::GpuResult CreateVertexDeclaration(uint32_t mask,
                                                std::unique_ptr<Platform::GpuVertexDeclaration>& d) override
    {
        d = std::make_unique<Declaration>(mask);
        return Platform::kGpuOk;
    }
    Platform::GpuResult CreateStateBlock(std::unique_ptr<Platform::GpuStateBlock>& b) override
    {
        // Block contents are not recorded, so tests can check only where "capture" and "apply"
        // fall in the log.
        b = std::make_unique<Block>();
        log.push_back("capture");
        return Platform::kGpuOk;
    }
    Platform::GpuResult ApplyStateBlock(Platform::GpuStateBlock*) override
    {
        log.push_back("apply");
        return Platform::kGpuOk;
    }
    void SetRenderState(Platform::GpuRenderState state, uint32_t value) override
    {
        static const char* const kNames[] = {"SrcBlend",
                                             "DestBlend",
                                             "AlphaBlendEnable",
                                             "ZWriteEnable",
                                             "SeparateAlphaBlendEnable",
                                             "SrcBlendAlpha",
                                             "DestBlendAlpha",
                                             "ZEnable",
                                             "ZFunc",
                                             "CullMode",
                                             "FillMode",
                                             "ColourWriteEnable"};
        // The name is chosen by the enum's value, so the order of kNames must match
        // GpuRenderState; the log reads like "CullMode=2".
        log.push_back(std::string(kNames[static_cast<int>(state)]) + "=" + std::to_string(value));
    }
    void SetSamplerState(uint32_t stage, Platform::GpuSamplerState state, uint32_t value) override
    {
        static const char* const kNames[] = {"AddressU",  "AddressV",  "AddressW",    "MinFilter",
                                             "MagFilter", "MipFilter", "BorderColour"};
        // Logged as stage and state, for example "s0.MinFilter=2".
        log.push_back("s" + std::to_string(stage) + "." + kNames[static_cast<int>(state)] + "=" +
                      std::to_string(value));
    }
    void SetTexture(uint32_t stage, Platform::GpuTexture* t) override
    {
        // Only whether a texture was bound is logged, not which one.
        log.push_back("s" + std::to_string(stage) + ".texture=" + (t ? "set" : "null"));
    }
    void SetVertexDeclaration(Platform::GpuVertexDeclaration* d) override
    {
        // A null declaration logs as mask 0.
        log.push_back("declaration=" + std::to_string(d ? d->GetMask() : 0));
    }
    // Only the call is logged; which shader was bound is not.
    void SetVertexShader(Platform::GpuShader*) override { log.push_back("vertex shader"); }
    void SetPixelShader(Platform::GpuShader*) override { log.push_back("pixel shader"); }
    void SetVertexShaderConstantF(uint32_t reg, const float* v, uint32_t count) override
    {
        // vertexConstants and vertexConstantRegister keep only the latest call, while
        // vertexRegisters builds up across calls.
        vertexConstants.assign(v, v + count * 4);
        vertexConstantRegister = reg;
        for (uint32_t i = 0; i < count; ++i)
            std::copy(v + 4 * i, v + 4 * i + 4, vertexRegisters[reg + i].begin());
    }
    void SetPixelShaderConstantF(uint32_t reg, const float* v, uint32_t count) override
    {
        for (uint32_t i = 0; i < count; ++i)
            std::copy(v + 4 * i, v + 4 * i + 4, pixelRegisters[reg + i].begin());
    }
    // Integer constants are accepted and not recorded.
    void SetVertexShaderConstantI(uint32_t, const int32_t*, uint32_t) override {}
    void SetPixelShaderConstantI(uint32_t, const int32_t*, uint32_t) override {}
    void SetStreamSource(Platform::GpuBuffer*, uint32_t offset, uint32_t stride) override
    {
        // The buffer is not recorded, only its offset and stride.
        log.push_back("stream " + std::to_string(offset) + " " + std::to_string(stride));
    }
    void SetIndices(Platform::GpuBuffer*) override {}
    Platform::GpuResult DrawIndexedPrimitive(int32_t, uint32_t, uint32_t vertices, uint32_t start,
                                             uint32_t triangles) override
    {
        // Logs vertex count, start index and triangle count; the first two arguments are ignored.
        log.push_back("draw " + std::to_string(vertices) + " " + std::to_string(start) + " " +
                      std::to_string(triangles));
        return Platform::kGpuOk;
    }
    Platform::GpuResult DrawPrimitiveUp(uint32_t triangles, const void*, uint32_t stride) override
    {
        // The vertex data is not read.
        log.push_back("draw up " + std::to_string(triangles) + " " + std::to_string(stride));
        return Platform::kGpuOk;
    }

    // Parameters of the latest Reset, whatever it returned.
    Platform::GpuPresentParameters lastPresent;
    Platform::GpuSurface* colourTarget = nullptr;
    Platform::GpuSurface* depthTarget = nullptr;
    Platform::GpuViewport viewport;
    std::vector<std::pair<Platform::GpuSurface*, Platform::GpuSurface*>> stretches;
    // What StretchRect returns; tests may set it.
    Platform::GpuResult stretchResult = Platform::kGpuOk;
    std::vector<float> vertexConstants;
    uint32_t vertexConstantRegister = 0;

private:
    // Owned here; GetBackBuffer and GetDepthStencilSurface return pointers to these two.
    Surface m_backBuffer;
    Surface m_depth;
};
