// The GPU layer over OpenGL 3.3 core (libepoxy) on an SDL2 window.
//
// How the fixed-function conventions are kept, all in this file:
// - The back buffer is a framebuffer object (colour + depth-stencil
//   renderbuffers) blitted to the window at present, so an off-screen colour
//   target can share whatever depth surface was bound before it.
// - Every framebuffer stores row 0 at the top: vertex shaders end with
//   DrixOutputPosition, which flips y, moves clip depth from 0..1 to -1..1 and
//   applies the half-pixel shift of integer pixel centres. Images are
//   uploaded top row first, so v = 0 is the top of a texture either way.
// - Because of the flip, on-screen clockwise triangles are counter-clockwise
//   to OpenGL: "cull clockwise" is glFrontFace(GL_CW) + glCullFace(GL_BACK).
// - Vertex colours are 0xAARRGGBB words read as GL_BGRA bytes.
// - State is kept as render-state and sampler-state values and committed to
//   OpenGL at each draw; shader constants are two float4 register files (and
//   two int4 files) uploaded when they changed since the program last saw them.

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/ImageDecoder.h"
#include "platform/os/ProcessCpuScope.h"
#include "platform/window/Letterbox.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Platform
{
namespace
{

// The number of texture stages: it sizes the sampler objects, the texture and sampler-state
// arrays, and the bit masks of shadow stages, and it matches the drix_Sampler0 to drix_Sampler7
// names FindProgram looks up.
constexpr uint32_t kStages = 8;
// These register counts must match the array sizes the preludes declare (drix_VS[256],
// drix_PS[224], drix_VSI and drix_PSI[16]), because Locate asks for one location per register and
// gets -1 for any register the program leaves unused.
constexpr uint32_t kVertexFloatRegisters = 256;
constexpr uint32_t kPixelFloatRegisters = 224;
constexpr uint32_t kIntegerRegisters = 16;

// The attribute slots CommitAttributes feeds. The values equal the DRIX_ defines the vertex
// prelude gives shaders, so a shader's layout locations and this enum must change together.
enum AttributeLocation : GLuint
{
    kLocationPosition = 0,
    kLocationNormal = 1,
    kLocationColour0 = 2,
    kLocationTexCoord0 = 3,
    kLocationTexCoord1 = 4,
};

const char* const kVertexPrelude = R"(#version 330 core
#define DRIX_POSITION 0
#define DRIX_NORMAL 1
#define DRIX_COLOUR0 2
#define DRIX_TEXCOORD0 3
#define DRIX_TEXCOORD1 4
uniform vec4 drix_VS[256];
uniform ivec4 drix_VSI[16];
uniform vec2 drix_HalfPixel;
vec4 DrixOutputPosition(vec4 p)
{
    p.xy += drix_HalfPixel * p.w;
    p.y = -p.y;
    p.z = 2.0 * p.z - p.w;
    return p;
}
#line 1
)";

// Goes in front of every pixel shader. When drix_AlphaTarget is set, DrixOutputColour writes alpha
// to all four channels, so an A8 target, which is stored red-only, receives alpha in red.
const char* const kPixelPrelude = R"(#version 330 core
uniform vec4 drix_PS[224];
uniform ivec4 drix_PSI[16];
uniform int drix_AlphaTarget;
layout(location = 0) out vec4 drix_FragColour;
void DrixOutputColour(vec4 c)
{
    drix_FragColour = drix_AlphaTarget != 0 ? vec4(c.a) : c;
}
#line 1
)";

// The stages (bits) whose sampler uniform "drix_Sampler<stage>" the linked
// program declares as a shadow sampler.
uint32_t ShadowSamplerStages(GLuint program)
{
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    uint32_t stages = 0;
    // Walks the active uniforms of the linked program. A sampler the shader declares but never
    // uses is not active, so it never sets a bit.
    for (GLint index = 0; index < count; ++index)
    {
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        // A name longer than the buffer is cut short, and the zero-filled array keeps it
        // terminated for the compares below.
        glGetActiveUniform(program, static_cast<GLuint>(index), sizeof(name) - 1, nullptr, &size, &type,
                           name);
        const char prefix[] = "drix_Sampler";
        if (type == GL_SAMPLER_2D_SHADOW && std::strncmp(name, prefix, sizeof(prefix) - 1) == 0)
        {
            // Only one character after the prefix counts: 'drix_Sampler3' sets bit 3.
            // 'drix_Sampler12' fails the terminator test, and a non-digit gives a value outside
            // 0..7.
            const int stage = name[sizeof(prefix) - 1] - '0';
            if (stage >= 0 && stage < static_cast<int>(kStages) && name[sizeof(prefix)] == '\0')
                stages |= 1u << stage;
        }
    }
    return stages;
}

// internal is the storage format. format and type describe client pixels for uploads and stay 0
// for compressed formats, which upload whole blocks. An internal of 0 marks a format this layer
// cannot make.
struct GlFormat
{
    GLenum internal = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool depth = false;
    bool stencil = false;
    bool compressed = false;
};

// X8R8G8B8 is stored with an alpha channel as GL_RGBA8, the same as A8R8G8B8. A format with no
// case returns the all-zero GlFormat, which every creator rejects through its internal == 0 test.
GlFormat ToGl(GpuFormat format)
{
    switch (format)
    {
    case GpuFormat::A8R8G8B8:
    case GpuFormat::X8R8G8B8:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case GpuFormat::R32F:
        return {GL_R32F, GL_RED, GL_FLOAT};
    case GpuFormat::R16F:
        return {GL_R16F, GL_RED, GL_HALF_FLOAT};
    case GpuFormat::R5G6B5:
        return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case GpuFormat::A8:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case GpuFormat::D16:
        return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, true};
    case GpuFormat::D24X8:
        return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, true};
    case GpuFormat::D24S8:
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, true, true};
    case GpuFormat::Dxt1:
        return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, false, false, true};
    case GpuFormat::Dxt3:
        return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, false, false, true};
    case GpuFormat::Dxt5:
        return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, false, false, true};
    default:
        return {};
    }
}

// Drains the whole GL error queue, so an error left by one call is not reported by a later one.
// The first error decides the result: out of memory gives kGpuOutOfVideoMemory, and anything else
// gives kGpuInvalidCall.
GpuResult TakeGlError()
{
    GpuResult result = kGpuOk;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    {
        if (result == kGpuOk)
            result = error == GL_OUT_OF_MEMORY ? kGpuOutOfVideoMemory : kGpuInvalidCall;
    }
    return result;
}

// Counts mip levels down to 1x1 from the larger side. 256x64 gives 9 levels, and 100x30 gives 7
// (100, 50, 25, 12, 6, 3, 1).
uint32_t FullChainLevels(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t side = std::max(width, height); side > 1; side /= 2)
        ++levels;
    return levels;
}

// Returns the smallest power of two at or above value: 300 gives 512, 64 stays 64, and 0 gives 1.
uint32_t NextPowerOfTwo(uint32_t value)
{
    uint32_t p = 1;
    while (p < value)
        p *= 2;
    return p;
}

// Maps a blend render-state value to a GL factor; any value without a case becomes GL_ONE.
GLenum BlendFactor(uint32_t value)
{
    switch (value)
    {
    case kGpuBlendZero:
        return GL_ZERO;
    case kGpuBlendOne:
        return GL_ONE;
    case kGpuBlendSrcAlpha:
        return GL_SRC_ALPHA;
    case kGpuBlendInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case kGpuBlendDestColour:
        return GL_DST_COLOR;
    case 3:
        return GL_SRC_COLOR;
    case 4:
        return GL_ONE_MINUS_SRC_COLOR;
    case 7:
        return GL_DST_ALPHA;
    case 8:
        return GL_ONE_MINUS_DST_ALPHA;
    case 10:
        return GL_ONE_MINUS_DST_COLOR;
    default:
        return GL_ONE;
    }
}

// The compare render-state value indexes the table. Values of 9 and above fall back to GL_ALWAYS,
// as do the entries at 0 and 8.
GLenum CompareFunction(uint32_t value)
{
    static const GLenum kFunctions[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return value < 9 ? kFunctions[value] : GL_ALWAYS;
}

// Any address mode without a case, wrap included, becomes GL_REPEAT.
GLint AddressMode(uint32_t value)
{
    switch (value)
    {
    case kGpuAddressClamp:
        return GL_CLAMP_TO_EDGE;
    case kGpuAddressBorder:
        return GL_CLAMP_TO_BORDER;
    case 2:
        return GL_MIRRORED_REPEAT;
    default:
        return GL_REPEAT;
    }
}

// Any min value at or above kGpuFilterLinear counts as linear. The mip filter chooses the mipmap
// part: none samples only the base level, point picks the nearest level, and anything else blends
// two levels.
GLint MinFilter(uint32_t min, uint32_t mip)
{
    const bool linear = min >= kGpuFilterLinear;
    if (mip == kGpuFilterNone)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mip == kGpuFilterPoint)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// Splits a 0xAARRGGBB word into r, g, b, a floats in 0..1; for example, 0x80FF0000 gives (1, 0, 0,
// 0.502).
void UnpackArgb(uint32_t argb, float out[4])
{
    out[0] = ((argb >> 16) & 0xFF) / 255.0f;
    out[1] = ((argb >> 8) & 0xFF) / 255.0f;
    out[2] = (argb & 0xFF) / 255.0f;
    out[3] = ((argb >> 24) & 0xFF) / 255.0f;
}

class GlGpuDevice;

// Resources may outlive the device (their owners are torn down in any
// order): each keeps the device's "alive" flag and touches neither the device
// nor OpenGL once it is cleared.
std::shared_ptr<const bool> AliveToken(GlGpuDevice* device);

// A colour or depth image that is drawn into or blitted from. It is backed either by its own
// renderbuffer (m_renderbuffer is non-zero) or by one mip level of a GlTexture's texture, which
// the surface does not own and never deletes.
class GlSurface final : public GpuSurface
{
public:
    GlSurface(GlGpuDevice* device, uint32_t width, uint32_t height, GpuFormat format, uint32_t samples)
        : m_device(device), m_alive(AliveToken(device)), m_width(width), m_height(height), m_format(format),
          m_samples(samples)
    {
    }
    ~GlSurface() override;
    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    GpuFormat GetFormat() const override { return m_format; }
    uint32_t GetSamples() const override { return m_samples; }

    // Attaches this surface to the bound framebuffer at attachment.
    void Attach(GLenum target, GLenum attachment) const
    {
        if (m_renderbuffer != 0)
            glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, m_renderbuffer);
        else
            glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, m_texture, m_level);
    }
    // Gives the framebuffer slot for the format: D24S8 goes to the combined depth-stencil slot,
    // D16 and D24X8 go to the depth slot, and everything else goes to colour slot 0.
    GLenum AttachmentPoint() const
    {
        const GlFormat gl = ToGl(m_format);
        if (gl.stencil)
            return GL_DEPTH_STENCIL_ATTACHMENT;
        return gl.depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    }

    GlGpuDevice* m_device;
    std::shared_ptr<const bool> m_alive;
    uint32_t m_width;
    uint32_t m_height;
    GpuFormat m_format;
    uint32_t m_samples;
    GLuint m_renderbuffer = 0;
    GLuint m_texture = 0;
    GLint m_level = 0;
    // A depth surface cleared whole to m_clearedDepth and not drawn into or
    // copied onto since: clearing it to that value again changes nothing.
    bool m_depthUntouched = false;
    float m_clearedDepth = 1.0f;
};

class GlTexture final : public GpuTexture
{
public:
    GlTexture(GlGpuDevice* device, uint32_t width, uint32_t height, uint32_t levels, GpuFormat format)
        : m_device(device), m_alive(AliveToken(device)), m_width(width), m_height(height), m_levels(levels),
          m_format(format)
    {
        glGenTextures(1, &m_id);
    }
    ~GlTexture() override;
    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    uint32_t GetLevelCount() const override { return m_levels; }
    GpuFormat GetFormat() const override { return m_format; }
    // A surface is made on the first request for its level and kept for the texture's life, so
    // repeated calls return the same pointer. A level past the chain gives null. Sizes halve per
    // level with a floor of 1, so level 7 of a 256x64 texture is 2x1.
    GpuSurface* GetSurfaceLevel(uint32_t level) override
    {
        if (level >= m_levels)
            return nullptr;
        if (m_surfaces.size() < m_levels)
            m_surfaces.resize(m_levels);
        if (!m_surfaces[level])
        {
            auto surface = std::make_unique<GlSurface>(m_device, std::max(1u, m_width >> level),
                                                       std::max(1u, m_height >> level), m_format, 1);
            surface->m_texture = m_id;
            surface->m_level = static_cast<GLint>(level);
            m_surfaces[level] = std::move(surface);
        }
        return m_surfaces[level].get();
    }

    GlGpuDevice* m_device;
    std::shared_ptr<const bool> m_alive;
    GLuint m_id = 0;
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_levels;
    GpuFormat m_format;
    // Owned here and cleared first in the destructor, before the GL texture name is freed.
    std::vector<std::unique_ptr<GlSurface>> m_surfaces;
};

class GlBuffer final : public GpuBuffer
{
public:
    // Binding on GL_COPY_WRITE_BUFFER allocates the store without touching the array-buffer
    // binding or the element-array binding that the vertex array object holds.
    GlBuffer(GlGpuDevice* device, GLenum target, uint32_t size, bool dynamic)
        : m_device(device), m_alive(AliveToken(device)), m_target(target), m_dynamic(dynamic), m_size(size)
    {
        // A dynamic buffer's CPU copy starts zero-filled at full size, while the GL store starts
        // with undefined contents until the first upload.
        if (dynamic)
            m_shadow.resize(size);
        glGenBuffers(1, &m_id);
        glBindBuffer(GL_COPY_WRITE_BUFFER, m_id);
        glBufferData(GL_COPY_WRITE_BUFFER, size, nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    }
    ~GlBuffer() override;
    uint32_t GetSize() const override { return m_size; }

    GlGpuDevice* m_device;
    std::shared_ptr<const bool> m_alive;
    GLenum m_target;
    bool m_dynamic;
    GLuint m_id = 0;
    uint32_t m_size;
    // A dynamic buffer's contents on the CPU: locks write here, unlock uploads
    // the range. A static buffer is written seldom (when content loads), so it
    // keeps no copy: a lock gets a staging block of the locked range, holding
    // the buffer's bytes unless the lock discards them, freed by the unlock.
    std::vector<uint8_t> m_shadow;
    std::vector<uint8_t> m_staging;
    // Set from Lock until Unlock; a second Lock before Unlock fails. The offset, size and discard
    // flag below are recorded by Lock for Unlock.
    bool m_locked = false;
    uint32_t m_lockOffset = 0;
    uint32_t m_lockSize = 0;
    bool m_lockDiscard = false;
};

class GlShader final : public GpuShader
{
public:
    GlShader(GlGpuDevice* device, GLuint id, bool vertex)
        : m_device(device), m_alive(AliveToken(device)), m_id(id), m_vertex(vertex)
    {
    }
    ~GlShader() override;
    GlGpuDevice* m_device;
    std::shared_ptr<const bool> m_alive;
    GLuint m_id;
    bool m_vertex;
};

// Holds only the kGpuAttribute bit mask; CommitAttributes turns it into attribute pointers at each
// draw.
class GlVertexDeclaration final : public GpuVertexDeclaration
{
public:
    explicit GlVertexDeclaration(uint32_t mask) : m_mask(mask) {}
    uint32_t GetMask() const override { return m_mask; }
    uint32_t m_mask;
};

// Everything a state block captures: all but the render targets.
struct GlState
{
    std::array<uint32_t, static_cast<size_t>(GpuRenderState::Count)> renderStates{};
    std::array<std::array<uint32_t, static_cast<size_t>(GpuSamplerState::Count)>, kStages> samplerStates{};
    // Plain pointers. The Forget methods null them here and in every listed state block when a
    // resource is destroyed, so neither the current state nor a block keeps a pointer to a
    // destroyed resource.
    std::array<GlTexture*, kStages> textures{};
    GlShader* vertexShader = nullptr;
    GlShader* pixelShader = nullptr;
    uint32_t declarationMask = 0;
    GlBuffer* stream = nullptr;
    uint32_t streamOffset = 0;
    uint32_t streamStride = 0;
    GlBuffer* indices = nullptr;
    GpuViewport viewport;
    // Register files with four values per register. A draw sends them to a program only where they
    // differ from what that program last received.
    std::array<float, kVertexFloatRegisters * 4> vertexFloats{};
    std::array<float, kPixelFloatRegisters * 4> pixelFloats{};
    std::array<int32_t, kIntegerRegisters * 4> vertexInts{};
    std::array<int32_t, kIntegerRegisters * 4> pixelInts{};
};

// The fixed-function switches the draw path last set on the GL context, so
// that a draw issues only those that differ from its render states. kUnknown
// means "not known to hold anything": the next draw sets that switch.
struct GlDrawStateCache
{
    // No switch value or GL enum stored in these fields equals it, so a field holding it always
    // compares unequal and the next draw sends that switch.
    static constexpr uint32_t kUnknown = 0xFFFFFFFFu;

    uint32_t blendEnabled = kUnknown;
    uint32_t blendSrc = kUnknown;
    uint32_t blendDst = kUnknown;
    uint32_t blendSrcAlpha = kUnknown;
    uint32_t blendDstAlpha = kUnknown;
    uint32_t depthTest = kUnknown;
    uint32_t depthWrite = kUnknown;
    uint32_t depthFunc = kUnknown;
    uint32_t cullEnabled = kUnknown;
    uint32_t cullFace = kUnknown; // with the front face set to clockwise
    uint32_t polygonMode = kUnknown;
    uint32_t colourMask = kUnknown; // bit 0 red, 1 green, 2 blue, 3 alpha

    // Sets have = want and returns true when they differed.
    static bool Change(uint32_t& have, uint32_t want)
    {
        if (have == want)
            return false;
        have = want;
        return true;
    }
};

class GlStateBlock final : public GpuStateBlock
{
public:
    GlStateBlock(GlGpuDevice* device, const GlState& state)
        : m_device(device), m_alive(AliveToken(device)), m_state(state)
    {
    }
    ~GlStateBlock() override;
    GlGpuDevice* m_device;
    std::shared_ptr<const bool> m_alive;
    GlState m_state;
};

// One of a program's constant arrays ("drix_VS" and the like): where each
// register lives in the program (-1: not used by it) and what the program
// last received, so that a draw sends only the registers that changed since
// this program's last draw rather than the whole array (7.7 KB in all).
template <typename T> struct GlConstantArray
{
    // One location per register; -1 marks a register the program does not use.
    std::vector<GLint> locations;
    // The values last sent, four per register, compared with the device's register file at each
    // send.
    std::vector<T> sent;
    // False until the first send and again after ForgetAppliedState; while it is false, every
    // register counts as changed.
    bool anySent = false;

    // Asks GL for each element's location by name, because the locations of an array's elements
    // need not follow one another. The sent copy starts zeroed.
    void Locate(GLuint program, const char* name, uint32_t registers)
    {
        locations.resize(registers);
        for (uint32_t i = 0; i < registers; ++i)
            locations[i] =
                glGetUniformLocation(program, (std::string(name) + "[" + std::to_string(i) + "]").c_str());
        sent.assign(static_cast<size_t>(registers) * 4, T{});
    }

    // Sends the registers of `current` that differ from what was sent, as
    // runs of consecutive locations.
    template <typename Send> void SendChanged(const T* current, Send send)
    {
        const auto registers = static_cast<uint32_t>(locations.size());
        uint32_t i = 0;
        // Example with four registers where 1 and 2 changed. Register 0 is skipped, and the span
        // grows from 1 until it stops at the unchanged register 3. With locations 10 to 13,
        // registers 1 and 2 go out in one call of count 2 at location 11. If register 2's location
        // were -1, register 1 would go alone.
        while (i < registers)
        {
            if (anySent && std::memcmp(&sent[i * 4], &current[i * 4], 4 * sizeof(T)) == 0)
            {
                ++i;
                continue;
            }
            // Before the first send, the span runs to the end of the file, so the whole array goes
            // out, split only where the locations break.
            uint32_t end = i + 1;
            while (end < registers &&
                   (!anySent || std::memcmp(&sent[end * 4], &current[end * 4], 4 * sizeof(T)) != 0))
                ++end;
            // Within a changed span, runs whose locations follow each other go in one call.
            for (uint32_t run = i; run < end;)
            {
                uint32_t last = run + 1;
                // A register the program does not use (-1) forms a run of one that sends nothing.
                if (locations[run] >= 0)
                    while (last < end && locations[last] == locations[run] + static_cast<GLint>(last - run))
                        ++last;
                if (locations[run] >= 0)
                    send(locations[run], static_cast<GLsizei>(last - run), &current[run * 4]);
                run = last;
            }
            // The whole span is recorded as sent, unused registers included, so none of it is
            // compared again until it changes.
            std::memcpy(&sent[i * 4], &current[i * 4], (end - i) * 4 * sizeof(T));
            i = end;
        }
        anySent = true;
    }
};

// A linked vertex-and-pixel pair with its uniform locations. The generation fields hold the
// device's constant generations at this program's last send, so a draw skips comparing any file
// that nothing has set since then.
struct GlProgram
{
    GLuint id = 0;
    GlConstantArray<float> vertexFloats;
    GlConstantArray<float> pixelFloats;
    GlConstantArray<int32_t> vertexInts;
    GlConstantArray<int32_t> pixelInts;
    // -1 when the program does not use the uniform; CommitDraw then leaves it unset.
    GLint halfPixel = -1;
    GLint alphaTarget = -1;
    // Stages the program samples as shadow samplers (depth comparison).
    uint32_t shadowStages = 0;
    uint64_t vertexGeneration = 0;
    uint64_t pixelGeneration = 0;
};

// Keeps all state as values in m_state and commits it at each draw. CommitDraw binds the
// framebuffer for the targets, finds or links the program, and sends the fixed-function switches,
// texture bindings and sampler parameters that differ from what it last set. It then sends the
// constants the program has not yet seen.
class GlGpuDevice final : public GpuDevice
{
public:
    GlGpuDevice() = default;
    ~GlGpuDevice() override;

    // Must succeed before any other call. On failure, result and error give the reason, and the
    // destructor still releases what was made.
    bool Initialise(const GlDeviceSettings& settings, GpuResult& result, std::string& error);

    // --- GpuDevice ---------------------------------------------------------
    GpuResult GetCaps(GpuCaps& caps) override;
    bool GetAdapterInfo(GpuAdapterInfo& info) override;
    uint32_t GetModeCount(GpuFormat format) override;
    GpuResult GetMode(GpuFormat format, uint32_t index, GpuDisplayMode& mode) override;
    GpuResult GetCurrentMode(GpuDisplayMode& mode) override;
    GpuScreenInfo GetScreenInfo() override;
    bool CheckMultisample(GpuFormat format, bool windowed, uint32_t samples) override;
    void SetWindowMode(uint32_t width, uint32_t height, bool fullscreen) override;
    // No resources are managed here, so there is nothing to evict. The cooperative-level and
    // begin/end scene calls likewise do nothing and succeed.
    void EvictManagedResources() override {}
    GpuResult Reset(const GpuPresentParameters& parameters) override;
    GpuResult TestCooperativeLevel() override { return kGpuOk; }
    GpuResult BeginScene() override { return kGpuOk; }
    GpuResult EndScene() override { return kGpuOk; }
    GpuResult Present() override;

    GpuSurface* GetBackBuffer() override { return m_backBuffer.get(); }
    GpuSurface* GetDepthStencilSurface() override { return m_backDepth.get(); }
    // These calls only record the targets, and setting one also resets the viewport to its size.
    // The framebuffer is bound at the next draw or clear.
    GpuResult SetRenderTarget(GpuSurface* surface) override;
    GpuResult SetDepthStencilSurface(GpuSurface* surface) override;
    GpuResult SetViewport(const GpuViewport& viewport) override;
    GpuResult StretchRect(GpuSurface* source, GpuSurface* destination) override;
    GpuResult Clear(uint32_t flags, uint32_t colour, float depth, uint32_t stencil) override;
    GpuResult ReadSurface(GpuSurface* surface, std::vector<float>& rgba) override;

    GpuResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                            GpuFormat format, std::unique_ptr<GpuTexture>& texture) override;
    GpuResult CreateTextureFromFileInMemory(const void* data, size_t size,
                                            std::unique_ptr<GpuTexture>& texture,
                                            GpuImageInfo* info) override;
    GpuResult WriteTexture(GpuTexture* texture, const void* data, uint32_t pitch) override;
    GpuResult WriteTextureRect(GpuTexture* texture, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                               const void* data, uint32_t pitch) override;
    GpuResult CreateRenderTarget(uint32_t width, uint32_t height, GpuFormat format, uint32_t samples,
                                 std::unique_ptr<GpuSurface>& surface) override;
    GpuResult CreateDepthStencilSurface(uint32_t width, uint32_t height, GpuFormat format, uint32_t samples,
                                        std::unique_ptr<GpuSurface>& surface) override;
    GpuResult CreateVertexBuffer(uint32_t bytes, uint32_t usage, std::unique_ptr<GpuBuffer>& buffer) override;
    GpuResult CreateIndexBuffer(uint32_t bytes, uint32_t usage, std::unique_ptr<GpuBuffer>& buffer) override;
    GpuResult Lock(GpuBuffer* buffer, uint32_t offset, uint32_t size, uint32_t flags, void** data) override;
    GpuResult Unlock(GpuBuffer* buffer) override;
    GpuResult CreateVertexShader(const char* source, std::unique_ptr<GpuShader>& shader) override;
    GpuResult CreatePixelShader(const char* source, std::unique_ptr<GpuShader>& shader) override;
    GpuResult CreateVertexDeclaration(uint32_t mask,
                                      std::unique_ptr<GpuVertexDeclaration>& declaration) override;
    GpuResult CreateStateBlock(std::unique_ptr<GpuStateBlock>& block) override;
    GpuResult ApplyStateBlock(GpuStateBlock* block) override;

    // The setters only record values and drop out-of-range states and stages; nothing reaches GL
    // until a draw.
    void SetRenderState(GpuRenderState state, uint32_t value) override
    {
        if (state < GpuRenderState::Count)
            m_state.renderStates[static_cast<size_t>(state)] = value;
    }
    void SetSamplerState(uint32_t stage, GpuSamplerState state, uint32_t value) override
    {
        if (stage < kStages && state < GpuSamplerState::Count)
            m_state.samplerStates[stage][static_cast<size_t>(state)] = value;
    }
    void SetTexture(uint32_t stage, GpuTexture* texture) override
    {
        if (stage < kStages)
            m_state.textures[stage] = static_cast<GlTexture*>(texture);
    }
    void SetVertexDeclaration(GpuVertexDeclaration* declaration) override
    {
        // A null declaration means no attributes, so every attribute array is disabled at the next
        // draw.
        m_state.declarationMask = declaration ? declaration->GetMask() : 0;
    }
    void SetVertexShader(GpuShader* shader) override
    {
        m_state.vertexShader = static_cast<GlShader*>(shader);
    }
    void SetPixelShader(GpuShader* shader) override { m_state.pixelShader = static_cast<GlShader*>(shader); }
    // Each constant write bumps its shader kind's generation, which tells CommitDraw that programs
    // may hold stale registers.
    void SetVertexShaderConstantF(uint32_t reg, const float* values, uint32_t count) override
    {
        CopyRegisters(m_state.vertexFloats.data(), kVertexFloatRegisters, reg, values, count);
        ++m_vertexGeneration;
    }
    void SetPixelShaderConstantF(uint32_t reg, const float* values, uint32_t count) override
    {
        CopyRegisters(m_state.pixelFloats.data(), kPixelFloatRegisters, reg, values, count);
        ++m_pixelGeneration;
    }
    void SetVertexShaderConstantI(uint32_t reg, const int32_t* values, uint32_t count) override
    {
        CopyRegisters(m_state.vertexInts.data(), kIntegerRegisters, reg, values, count);
        ++m_vertexGeneration;
    }
    void SetPixelShaderConstantI(uint32_t reg, const int32_t* values, uint32_t count) override
    {
        CopyRegisters(m_state.pixelInts.data(), kIntegerRegisters, reg, values, count);
        ++m_pixelGeneration;
    }
    void SetStreamSource(GpuBuffer* buffer, uint32_t offset, uint32_t stride) override
    {
        m_state.stream = static_cast<GlBuffer*>(buffer);
        m_state.streamOffset = offset;
        m_state.streamStride = stride;
    }
    void SetIndices(GpuBuffer* buffer) override { m_state.indices = static_cast<GlBuffer*>(buffer); }
    GpuResult DrawIndexedPrimitive(int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
                                   uint32_t startIndex, uint32_t triangleCount) override;
    GpuResult DrawPrimitiveUp(uint32_t triangleCount, const void* vertices, uint32_t stride) override;
    // With caching off, each draw forgets what was set and sends everything again, and repeated
    // depth clears are no longer skipped.
    void SetStateCaching(bool on) override { m_stateCaching = on; }
    void Finish() override { glFinish(); }

    // --- Resource bookkeeping (called by the resources' destructors) --------
    void ForgetSurface(GlSurface* surface);
    void ForgetTexture(GlTexture* texture);
    void ForgetBuffer(GlBuffer* buffer);
    void ForgetShader(GlShader* shader);
    void ForgetBlock(GlStateBlock* block) { m_blocks.erase(block); }
    // Resources copy this shared flag when they are built; the device's destructor clears it.
    const std::shared_ptr<bool>& GetAlive() const { return m_alive; }

private:
    // Copies count registers of four values each, starting at reg and cut at the end of the file:
    // reg 250 with count 10 in a 256-register file copies 6. A null source or a start past the end
    // copies nothing.
    template <typename T>
    static void CopyRegisters(T* file, uint32_t registers, uint32_t reg, const T* values, uint32_t count)
    {
        if (values == nullptr || reg >= registers)
            return;
        count = std::min(count, registers - reg);
        std::memcpy(file + reg * 4, values, count * 4 * sizeof(T));
    }

    void SetDefaultState();
    GpuResult CreateBackBuffer(uint32_t width, uint32_t height);
    // A colour or depth surface backed by one renderbuffer; the callers have
    // checked the format for their kind of surface.
    GpuResult CreateRenderbufferSurface(uint32_t width, uint32_t height, GpuFormat format, uint32_t samples,
                                        std::unique_ptr<GpuSurface>& surface);
    GpuResult BindTargets();
    // Binds a texture on unit 0, the unit left active between draws, to
    // upload to it; the draws' bind cache follows.
    void BindForUpload(GLuint name)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        m_texturesApplied[0] = name;
    }
    // An alpha-only colour target keeps its alpha in the red channel.
    bool IsAlphaTarget() const
    {
        return m_colourTarget != nullptr && m_colourTarget->GetFormat() == GpuFormat::A8;
    }
    GpuResult CommitDraw();
    GlProgram* FindProgram();
    // Switches depth comparison on at the stages the program samples as
    // shadow samplers and off at the others, so that the same depth texture
    // can be read plainly by one program and compared by another.
    void CommitShadowComparison(const GlProgram& program);
    // Has the next commit send every state and constant (state caching off).
    void ForgetAppliedState(GlProgram& program);
    void CommitAttributes(uint32_t offset, uint32_t stride);
    GpuResult CreateShader(GLenum kind, const char* prelude, const char* source, bool vertex,
                           std::unique_ptr<GpuShader>& shader);
    GpuResult UploadImage(DecodedImage& image, std::unique_ptr<GpuTexture>& texture);

    // Shared with every resource, and it stays alive as long as any resource holds it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    SDL_Window* m_window = nullptr;
    bool m_ownsWindow = true;
    SDL_GLContext m_context = nullptr;
    GpuPresentParameters m_present;
    // Bound once in Initialise and kept bound, because the core profile draws only with a vertex
    // array object bound.
    GLuint m_vertexArray = 0;
    // The buffer that DrawPrimitiveUp refills with the caller's vertices at each call.
    GLuint m_upBuffer = 0;
    // Scratch framebuffers for blits, reads and Present; their attachments are replaced at each
    // use.
    GLuint m_readFramebuffer = 0;
    GLuint m_drawFramebuffer = 0;
    // One sampler object per unit, each bound to its unit for the device's life. Filtering and
    // addressing are set on these objects rather than on the textures.
    std::array<GLuint, kStages> m_samplers{};
    // The stage bits that currently have depth comparison switched on.
    uint32_t m_shadowStagesApplied = 0;
    // The sampler state last written to each sampler object; entries of 0xFFFFFFFF force a
    // rewrite.
    std::array<std::array<uint32_t, static_cast<size_t>(GpuSamplerState::Count)>, kStages>
        m_samplersApplied{};
    // The texture name bound on each unit as far as this device knows;
    // kUnknownTexture where it must be bound again. Texture uploads bind on
    // unit 0 and leave it empty.
    static constexpr GLuint kUnknownTexture = 0xFFFFFFFFu;
    std::array<GLuint, kStages> m_texturesApplied{};
    // The back buffer's colour and depth-stencil renderbuffers, replaced by Reset.
    std::unique_ptr<GlSurface> m_backBuffer;
    std::unique_ptr<GlSurface> m_backDepth;
    // The current targets, not owned here; ForgetSurface nulls them when their surface is
    // destroyed.
    GlSurface* m_colourTarget = nullptr;
    GlSurface* m_depthTarget = nullptr;
    GlState m_state;
    // What CommitDraw and Clear last set on the context; unknown after SetDefaultState.
    GlDrawStateCache m_drawCache;
    bool m_stateCaching = true;
    uint64_t m_vertexGeneration = 1;
    uint64_t m_pixelGeneration = 1;
    // Framebuffers that BindTargets made for each colour/depth pair; ForgetSurface deletes every
    // one that uses a dying surface.
    std::map<std::pair<GlSurface*, GlSurface*>, GLuint> m_framebuffers;
    // Programs that FindProgram linked for each vertex/pixel pair; ForgetShader deletes every one
    // that uses a dying shader.
    std::map<std::pair<GlShader*, GlShader*>, GlProgram> m_programs;
    // Every live state block, so resource destructors can scrub them and ApplyStateBlock can
    // refuse a block this device did not make.
    std::set<GlStateBlock*> m_blocks;
    bool m_anisotropy = false;
    bool m_s3tc = false;
};

// Hands out the device's flag; a resource holding the token keeps the flag alive past the device.
std::shared_ptr<const bool> AliveToken(GlGpuDevice* device)
{
    return device->GetAlive();
}

// Only a renderbuffer is deleted here; a texture-level surface leaves its texture to the owning
// GlTexture.
GlSurface::~GlSurface()
{
    if (!*m_alive)
        return;
    m_device->ForgetSurface(this);
    if (m_renderbuffer != 0)
        glDeleteRenderbuffers(1, &m_renderbuffer);
}

GlTexture::~GlTexture()
{
    // The surfaces go first, so while the device is alive their ForgetSurface calls drop every
    // cached framebuffer that uses this texture before the texture name is freed.
    m_surfaces.clear();
    if (!*m_alive)
        return;
    m_device->ForgetTexture(this);
    glDeleteTextures(1, &m_id);
}

GlBuffer::~GlBuffer()
{
    if (!*m_alive)
        return;
    m_device->ForgetBuffer(this);
    glDeleteBuffers(1, &m_id);
}

// ForgetShader deletes every cached program that uses this shader before the shader itself is
// deleted.
GlShader::~GlShader()
{
    if (!*m_alive)
        return;
    m_device->ForgetShader(this);
    glDeleteShader(m_id);
}

GlStateBlock::~GlStateBlock()
{
    if (*m_alive)
        m_device->ForgetBlock(this);
}

// --- Creation and display ----------------------------------------------------

bool GlGpuDevice::Initialise(const GlDeviceSettings& settings, GpuResult& result, std::string& error)
{
    result = kGpuNotAvailable;
    // The driver sizes its drawing threads by the processors it sees and
    // starts them with the context: both must see all of the process's, not
    // the main thread's pin.
    Platform::ProcessCpuScope processCpus;
    // Video is started only if nothing has started it yet; this device never shuts it down (see
    // the destructor).
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    // Hold the GL library for the process as well, so that destroying the
    // last window does not unload the driver.
    static const bool s_libraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!s_libraryHeld)
    {
        error = std::string("No OpenGL library: ") + SDL_GetError();
        return false;
    }
    // Context attributes must be set before the window is created. No default depth buffer is
    // requested, because depth lives in the back buffer's own renderbuffer.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    m_present = settings.present;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!m_present.windowed)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP; // the back buffer is scaled, the display keeps its mode
    // A window passed in is used as it is; this device neither destroys it nor resizes it.
    m_ownsWindow = settings.window == nullptr;
    m_window = settings.window
                   ? settings.window
                   : SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(std::max(1u, m_present.width)),
                                      static_cast<int>(std::max(1u, m_present.height)), flags);
    if (m_window == nullptr)
    {
        error = std::string("The window could not be created: ") + SDL_GetError();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr)
    {
        error = std::string("No OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // epoxy reports the version as major * 10 + minor, so 33 means 3.3.
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL 3.3 or later is required.";
        return false;
    }
    SDL_GL_SetSwapInterval(m_present.verticalSync ? 1 : 0);
    // Anisotropic filtering is set only when the extension is present, and without S3TC,
    // CreateTexture refuses the compressed formats.
    m_anisotropy = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    m_s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(1, &m_upBuffer);
    glGenFramebuffers(1, &m_readFramebuffer);
    glGenFramebuffers(1, &m_drawFramebuffer);
    glGenSamplers(kStages, m_samplers.data());
    for (uint32_t stage = 0; stage < kStages; ++stage)
        glBindSampler(stage, m_samplers[stage]);
    // Rows of uploaded and read pixels are byte-packed, so pitches and widths need no padding to
    // four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // The new back buffer becomes the current colour and depth target, and SetDefaultState then
    // sizes the viewport from m_present.
    result = CreateBackBuffer(m_present.width, m_present.height);
    if (result != kGpuOk)
    {
        error = "The back buffer could not be created.";
        return false;
    }
    SetDefaultState();
    result = TakeGlError();
    if (result != kGpuOk)
        error = "OpenGL reported an error while the device was set up.";
    return result == kGpuOk;
}

GlGpuDevice::~GlGpuDevice()
{
    // The block list is emptied (the blocks belong to their owners) and the back buffer is
    // released while the alive flag is still set, so the surfaces' destructors still drop their
    // framebuffers. Once the flag clears, resources that outlive the device leave GL alone.
    m_blocks.clear();
    m_backBuffer.reset();
    m_backDepth.reset();
    // Resources still held elsewhere stop touching the device and OpenGL.
    *m_alive = false;
    if (m_context != nullptr)
    {
        m_backBuffer.reset();
        m_backDepth.reset();
        for (auto& entry : m_framebuffers)
            glDeleteFramebuffers(1, &entry.second);
        for (auto& entry : m_programs)
            glDeleteProgram(entry.second.id);
        glDeleteSamplers(kStages, m_samplers.data());
        glDeleteFramebuffers(1, &m_readFramebuffer);
        glDeleteFramebuffers(1, &m_drawFramebuffer);
        glDeleteBuffers(1, &m_upBuffer);
        glDeleteVertexArrays(1, &m_vertexArray);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr && m_ownsWindow)
        SDL_DestroyWindow(m_window);
    // SDL video stays up for the process: shutting it down unloads the GL
    // driver, which cannot be brought back cleanly and strands its memory.
}

GpuResult GlGpuDevice::GetCaps(GpuCaps& caps)
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    caps.maxTextureWidth = caps.maxTextureHeight = static_cast<uint32_t>(size);
    // The shader versions and power-of-two answers are fixed values; only the texture size and
    // sample limits come from GL, and any error from those queries is returned.
    caps.vertexShaderVersion = 0x300;
    caps.pixelShaderVersion = 0x300;
    caps.powerOfTwoOnly = false;
    caps.nonPowerOfTwoConditional = true;
    caps.stretchFromTextures = true;
    caps.maxSamples = static_cast<uint32_t>(samples);
    return TakeGlError();
}

bool GlGpuDevice::GetAdapterInfo(GpuAdapterInfo& info)
{
    // OpenGL samples any depth texture with hardware comparison, which is the
    // path the renderer takes for D24X8 depth textures; the layer offers it on
    // every adapter by reporting that adapter family.
    info.vendorId = 0x10DE;
    info.depthTextureD24X8 = true;
    info.depthTextureDf24 = false;
    return true;
}

uint32_t GlGpuDevice::GetModeCount(GpuFormat format)
{
    // Displays are enumerated as 32-bit modes without alpha.
    if (format != GpuFormat::X8R8G8B8)
        return 0;
    // Modes are those of display 0.
    const int count = SDL_GetNumDisplayModes(0);
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

GpuResult GlGpuDevice::GetMode(GpuFormat format, uint32_t index, GpuDisplayMode& mode)
{
    SDL_DisplayMode sdl{};
    if (format != GpuFormat::X8R8G8B8 || SDL_GetDisplayMode(0, static_cast<int>(index), &sdl) != 0)
        return kGpuInvalidCall;
    mode = {static_cast<uint32_t>(sdl.w), static_cast<uint32_t>(sdl.h),
            static_cast<uint32_t>(sdl.refresh_rate), format};
    return kGpuOk;
}

GpuResult GlGpuDevice::GetCurrentMode(GpuDisplayMode& mode)
{
    SDL_DisplayMode sdl{};
    if (SDL_GetDesktopDisplayMode(0, &sdl) != 0)
        return kGpuInvalidCall;
    mode = {static_cast<uint32_t>(sdl.w), static_cast<uint32_t>(sdl.h),
            static_cast<uint32_t>(sdl.refresh_rate), GpuFormat::X8R8G8B8};
    return kGpuOk;
}

GpuScreenInfo GlGpuDevice::GetScreenInfo()
{
    GpuScreenInfo info;
    SDL_DisplayMode sdl{};
    if (SDL_GetDesktopDisplayMode(0, &sdl) == 0 && sdl.w > 0 && sdl.h > 0)
    {
        info.desktopWidth = static_cast<uint32_t>(sdl.w);
        info.desktopHeight = static_cast<uint32_t>(sdl.h);
        info.physicalAspect = static_cast<float>(sdl.w) / static_cast<float>(sdl.h);
        float hdpi = 0.0f;
        float vdpi = 0.0f;
        // Once the DPI is known, physicalAspect is the ratio of width to height in inches. For
        // example, 1920x1080 at 96 by 108 dpi gives 20 / 10 = 2.0 rather than 1.78 from the pixels
        // alone.
        if (SDL_GetDisplayDPI(0, nullptr, &hdpi, &vdpi) == 0 && hdpi > 0.0f && vdpi > 0.0f)
            info.physicalAspect = (sdl.w / hdpi) / (sdl.h / vdpi);
    }
    return info;
}

// Zero or one sample always passes. Otherwise the format must be one this layer knows and the
// count must be within GL_MAX_SAMPLES; the windowed flag plays no part.
bool GlGpuDevice::CheckMultisample(GpuFormat format, bool, uint32_t samples)
{
    if (samples <= 1)
        return true;
    if (ToGl(format).internal == 0)
        return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    return samples <= static_cast<uint32_t>(maxSamples);
}

void GlGpuDevice::SetWindowMode(uint32_t width, uint32_t height, bool fullscreen)
{
    if (!m_ownsWindow)
        return; // the window's owner sizes it
    // Full screen keeps the desktop's mode, and the size given applies to the window itself.
    SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowSize(m_window, static_cast<int>(width), static_cast<int>(height));
}

GpuResult GlGpuDevice::CreateBackBuffer(uint32_t width, uint32_t height)
{
    // The old surfaces are destroyed first, which drops their framebuffers and nulls the targets
    // that pointed at them. If creation then fails, the device has no back buffer and Present
    // refuses.
    m_backBuffer.reset();
    m_backDepth.reset();
    std::unique_ptr<GpuSurface> colour;
    std::unique_ptr<GpuSurface> depth;
    // A sample count of 0 asks for a single-sample renderbuffer.
    GpuResult result = CreateRenderTarget(width, height, GpuFormat::A8R8G8B8, 0, colour);
    if (result == kGpuOk)
        result = CreateDepthStencilSurface(width, height, GpuFormat::D24S8, 0, depth);
    if (result != kGpuOk)
        return result;
    m_backBuffer.reset(static_cast<GlSurface*>(colour.release()));
    m_backDepth.reset(static_cast<GlSurface*>(depth.release()));
    m_colourTarget = m_backBuffer.get();
    m_depthTarget = m_backDepth.get();
    return kGpuOk;
}

void GlGpuDevice::SetDefaultState()
{
    // A fresh GlState has no textures, shaders or buffers and all-zero constants, with the
    // defaults below on top.
    GlState state;
    auto rs = [&](GpuRenderState s, uint32_t v) { state.renderStates[static_cast<size_t>(s)] = v; };
    rs(GpuRenderState::SrcBlend, kGpuBlendOne);
    rs(GpuRenderState::DestBlend, kGpuBlendZero);
    rs(GpuRenderState::AlphaBlendEnable, 0);
    rs(GpuRenderState::ZWriteEnable, 1);
    rs(GpuRenderState::SeparateAlphaBlendEnable, 0);
    rs(GpuRenderState::SrcBlendAlpha, kGpuBlendOne);
    rs(GpuRenderState::DestBlendAlpha, kGpuBlendZero);
    rs(GpuRenderState::ZEnable, 1);
    rs(GpuRenderState::ZFunc, kGpuCompareLessEqual);
    rs(GpuRenderState::CullMode, kGpuCullCounterClockwise);
    rs(GpuRenderState::FillMode, kGpuFillSolid);
    rs(GpuRenderState::ColourWriteEnable, 0xF);
    for (auto& stage : state.samplerStates)
    {
        stage[static_cast<size_t>(GpuSamplerState::AddressU)] = kGpuAddressWrap;
        stage[static_cast<size_t>(GpuSamplerState::AddressV)] = kGpuAddressWrap;
        stage[static_cast<size_t>(GpuSamplerState::AddressW)] = kGpuAddressWrap;
        stage[static_cast<size_t>(GpuSamplerState::MinFilter)] = kGpuFilterPoint;
        stage[static_cast<size_t>(GpuSamplerState::MagFilter)] = kGpuFilterPoint;
        stage[static_cast<size_t>(GpuSamplerState::MipFilter)] = kGpuFilterNone;
        stage[static_cast<size_t>(GpuSamplerState::BorderColour)] = 0;
    }
    // The viewport covers the presented size, which is also the back buffer's size.
    state.viewport = {0, 0, m_present.width, m_present.height, 0.0f, 1.0f};
    m_state = state;
    // Force every sampler parameter and fixed-function switch out at the next draw.
    for (auto& stage : m_samplersApplied)
        stage.fill(0xFFFFFFFFu);
    m_texturesApplied.fill(kUnknownTexture);
    m_drawCache = GlDrawStateCache{};
    // Bumping both generations makes every program compare its registers against the now-zeroed
    // files at its next draw.
    ++m_vertexGeneration;
    ++m_pixelGeneration;
}

GpuResult GlGpuDevice::Reset(const GpuPresentParameters& parameters)
{
    // The context and window stay; only the swap interval and back buffer change. All recorded
    // state, bound textures and shaders included, returns to the defaults.
    m_present = parameters;
    SDL_GL_SetSwapInterval(m_present.verticalSync ? 1 : 0);
    const GpuResult result = CreateBackBuffer(parameters.width, parameters.height);
    if (result != kGpuOk)
        return result;
    SetDefaultState();
    return TakeGlError();
}

GpuResult GlGpuDevice::Present()
{
    if (!m_backBuffer)
        return kGpuInvalidCall;
    // The back buffer reaches the window's default framebuffer (0) through the scratch read
    // framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    m_backBuffer->Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    glDisable(GL_SCISSOR_TEST);
    // The back buffer keeps the size the program chose; in a window of
    // another size (full screen on the desktop's mode) it is scaled to fit
    // with its aspect ratio kept, and the bars beside it are black.
    const auto backWidth = static_cast<int>(m_backBuffer->GetWidth());
    const auto backHeight = static_cast<int>(m_backBuffer->GetHeight());
    const Platform::PictureRect picture = Platform::FitPicture(backWidth, backHeight, width, height);
    // The bars are cleared only when the picture does not fill the drawable. The colour mask is
    // opened for that clear and then put back, because the draw cache still believes the old mask
    // is set.
    if (picture.width != width || picture.height != height)
    {
        GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glClearBufferfv(GL_COLOR, 0, black);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
    }
    // Row 0 of the back buffer is the top of the picture; the window's row 0 is the bottom.
    const GLint top = height - picture.y;
    // Example: a picture at y = 60 and 960 rows high in a 1080-row drawable spans from row 1020
    // down to row 60. The blit is upside down to GL, which puts back-buffer row 0 at the top of
    // the window.
    glBlitFramebuffer(0, 0, backWidth, backHeight, picture.x, top, picture.x + picture.width,
                      top - picture.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binds framebuffer 0 for both reading and drawing before the swap.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(m_window);
    return TakeGlError();
}

// --- Targets -----------------------------------------------------------------

GpuResult GlGpuDevice::SetRenderTarget(GpuSurface* surface)
{
    m_colourTarget = static_cast<GlSurface*>(surface);
    // A null colour target with a depth target (depth-only drawing) takes the depth surface's
    // size; with neither target, the viewport stays as it was.
    if (surface != nullptr)
        m_state.viewport = {0, 0, surface->GetWidth(), surface->GetHeight(), 0.0f, 1.0f};
    else if (m_depthTarget != nullptr)
        m_state.viewport = {0, 0, m_depthTarget->GetWidth(), m_depthTarget->GetHeight(), 0.0f, 1.0f};
    return kGpuOk;
}

GpuResult GlGpuDevice::SetDepthStencilSurface(GpuSurface* surface)
{
    m_depthTarget = static_cast<GlSurface*>(surface);
    // While a colour target is set, its size keeps deciding the viewport.
    if (m_colourTarget == nullptr && surface != nullptr)
        m_state.viewport = {0, 0, surface->GetWidth(), surface->GetHeight(), 0.0f, 1.0f};
    return kGpuOk;
}

GpuResult GlGpuDevice::SetViewport(const GpuViewport& viewport)
{
    m_state.viewport = viewport;
    return kGpuOk;
}

GpuResult GlGpuDevice::BindTargets()
{
    // Draws and clears need at least one target.
    if (m_colourTarget == nullptr && m_depthTarget == nullptr)
        return kGpuInvalidCall;
    // Each colour/depth pair gets one framebuffer, made once and reused.
    const auto key = std::make_pair(m_colourTarget, m_depthTarget);
    auto found = m_framebuffers.find(key);
    if (found == m_framebuffers.end())
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (m_colourTarget != nullptr)
            m_colourTarget->Attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0);
        else
        {
            // Depth only: the framebuffer has no colour to draw or read.
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
        }
        if (m_depthTarget != nullptr)
            m_depthTarget->Attach(GL_FRAMEBUFFER, m_depthTarget->AttachmentPoint());
        // An incomplete pair, such as surfaces with different sample counts, is refused and not
        // cached, so it is tried again at the next bind.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer);
            return kGpuInvalidCall;
        }
        found = m_framebuffers.emplace(key, framebuffer).first;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, found->second);
    // The viewport and depth range are set at every bind. Since every framebuffer stores row 0 at
    // the top, vp.y counts from the top with no flip.
    const GpuViewport& vp = m_state.viewport;
    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
               static_cast<GLsizei>(vp.height));
    glDepthRange(vp.minZ, vp.maxZ);
    return kGpuOk;
}

GpuResult GlGpuDevice::StretchRect(GpuSurface* source, GpuSurface* destination)
{
    GlSurface* src = static_cast<GlSurface*>(source);
    GlSurface* dst = static_cast<GlSurface*>(destination);
    // Both surfaces must use the same attachment kind. A multisampled source must match the
    // destination's size, because GL resolves samples only between equal sizes.
    if (src == nullptr || dst == nullptr || src->AttachmentPoint() != dst->AttachmentPoint())
        return kGpuInvalidCall;
    if (src->GetSamples() > 1 && (src->GetWidth() != dst->GetWidth() || src->GetHeight() != dst->GetHeight()))
        return kGpuInvalidCall;
    const GLenum point = src->AttachmentPoint();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    // Attaching texture 0 to both slots detaches whatever either scratch framebuffer held from an
    // earlier blit or read, so only the new pair takes part.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    src->Attach(GL_READ_FRAMEBUFFER, point);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    dst->Attach(GL_DRAW_FRAMEBUFFER, point);
    // A copy onto a depth surface cancels its record of the last whole clear.
    dst->m_depthUntouched = false;
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (point == GL_DEPTH_ATTACHMENT)
        mask = GL_DEPTH_BUFFER_BIT;
    else if (point == GL_DEPTH_STENCIL_ATTACHMENT)
        mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // The scissor test would otherwise clip the blit.
    glDisable(GL_SCISSOR_TEST);
    // Single-sample surfaces may differ in size and are scaled. GL_NEAREST is used because GL
    // accepts no other filter for depth and stencil.
    glBlitFramebuffer(0, 0, static_cast<GLint>(src->GetWidth()), static_cast<GLint>(src->GetHeight()), 0, 0,
                      static_cast<GLint>(dst->GetWidth()), static_cast<GLint>(dst->GetHeight()), mask,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return TakeGlError();
}

GpuResult GlGpuDevice::Clear(uint32_t flags, uint32_t colour, float depth, uint32_t stencil)
{
    // Clear works on the current targets, so they are bound first, and a missing or incomplete
    // pair fails the clear.
    const GpuResult bound = BindTargets();
    if (bound != kGpuOk)
        return bound;
    GLbitfield mask = 0;
    if ((flags & kGpuClearTarget) && m_colourTarget != nullptr)
    {
        float c[4];
        UnpackArgb(colour, c);
        if (m_colourTarget->GetFormat() == GpuFormat::A8)
            c[0] = c[3]; // an alpha-only target keeps its alpha in the red channel
        glClearColor(c[0], c[1], c[2], c[3]);
        // The last draw may have narrowed the colour mask. It is opened for the clear and the
        // cache records that, so the next draw sets its own mask if that differs.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_drawCache.colourMask = 0xF;
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (m_depthTarget != nullptr)
    {
        const GpuViewport& area = m_state.viewport;
        // The clear counts as whole only when the viewport starts at 0,0 and covers the depth
        // surface.
        const bool whole = area.x == 0 && area.y == 0 && area.width >= m_depthTarget->GetWidth() &&
                           area.height >= m_depthTarget->GetHeight();
        // With the state cache on, a second clear of a depth surface nothing
        // has touched since its last whole clear is left out.
        const bool repeated = m_stateCaching && whole && m_depthTarget->m_depthUntouched &&
                              m_depthTarget->m_clearedDepth == depth;
        // Example: after two whole clears to 1.0 with no draw between, the second sets no depth
        // bit, while a clear to 0.5 instead would go through.
        if ((flags & kGpuClearDepth) && !repeated)
        {
            glClearDepth(depth);
            // Depth writes must be on for the depth clear; the cache records this, so the next
            // draw resends ZWriteEnable if it differs.
            glDepthMask(GL_TRUE);
            m_drawCache.depthWrite = 1;
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        // Nothing draws with the stencil test, so a depth clear clears the
        // stencil too: a clear of the whole word is a plain fill in a
        // software driver, while depth alone is read, masked and written
        // back pixel by pixel.
        const bool stencilWithDepth = (mask & GL_DEPTH_BUFFER_BIT) != 0;
        if (((flags & kGpuClearStencil) || stencilWithDepth) && ToGl(m_depthTarget->GetFormat()).stencil)
        {
            glClearStencil(static_cast<GLint>(stencil));
            // The stencil write mask is opened for the clear and not cached, since nothing else
            // here sets it.
            glStencilMask(0xFFFFFFFFu);
            mask |= GL_STENCIL_BUFFER_BIT;
        }
        // Every depth clear, a skipped repeat included, records whether it covered the whole
        // surface and which value it used. A partial clear leaves the surface marked as touched.
        if (flags & kGpuClearDepth)
        {
            m_depthTarget->m_depthUntouched = whole;
            m_depthTarget->m_clearedDepth = depth;
        }
    }
    // The clear covers the viewport, as the fixed-function device's does.
    const GpuViewport& vp = m_state.viewport;
    // The scissor confines glClear to the viewport and is switched off afterwards; nothing else
    // here switches it on.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
              static_cast<GLsizei>(vp.height));
    if (mask != 0)
        glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    // The masks opened for the clear are remembered as such, so the next draw
    // sets its own again.
    return TakeGlError();
}

GpuResult GlGpuDevice::ReadSurface(GpuSurface* surface, std::vector<float>& rgba)
{
    GlSurface* source = static_cast<GlSurface*>(surface);
    if (source == nullptr)
        return kGpuInvalidCall;
    const uint32_t width = source->GetWidth();
    const uint32_t height = source->GetHeight();
    std::unique_ptr<GpuSurface> resolved;
    if (source->GetSamples() > 1)
    {
        const GpuResult made = CreateRenderTarget(width, height, source->GetFormat(), 0, resolved);
        if (made != kGpuOk || StretchRect(source, resolved.get()) != kGpuOk)
            return kGpuInvalidCall;
        source = static_cast<GlSurface*>(resolved.get());
    }
    const GLenum point = source->AttachmentPoint();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    source->Attach(GL_READ_FRAMEBUFFER, point);
    // The result holds four floats per pixel, rows in stored order, so row 0 is the top of the
    // picture.
    const size_t pixels = static_cast<size_t>(width) * height;
    rgba.assign(pixels * 4, 0.0f);
    if (point == GL_COLOR_ATTACHMENT0)
    {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_FLOAT,
                     rgba.data());
        // An A8 surface keeps alpha in red, so each value moves to the alpha slot and red becomes
        // 0.
        if (source->GetFormat() == GpuFormat::A8)
            for (size_t i = 0; i < pixels; ++i)
            {
                rgba[i * 4 + 3] = rgba[i * 4];
                rgba[i * 4] = 0.0f;
            }
    }
    else
    {
        // Depth and depth-stencil surfaces are read as floats into the red slot; green, blue and
        // alpha stay 0.
        std::vector<float> depth(pixels);
        glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_DEPTH_COMPONENT,
                     GL_FLOAT, depth.data());
        for (size_t i = 0; i < pixels; ++i)
            rgba[i * 4] = depth[i];
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return TakeGlError();
}

// --- Resources ---------------------------------------------------------------

GpuResult GlGpuDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t,
                                     GpuFormat format, std::unique_ptr<GpuTexture>& texture)
{
    const GlFormat gl = ToGl(format);
    // usage is not used. A zero size, an unknown format, or an S3TC format without the extension
    // is refused.
    if (gl.internal == 0 || width == 0 || height == 0 || (gl.compressed && !m_s3tc))
        return kGpuInvalidCall;
    const uint32_t full = FullChainLevels(width, height);
    // A levels value of 0 asks for the full chain, and more than the full chain is cut to it:
    // 256x64 with 20 levels gets 9.
    levels = levels == 0 ? full : std::min(levels, full);
    auto made = std::make_unique<GlTexture>(this, width, height, levels, format);
    BindForUpload(made->m_id);
    for (uint32_t level = 0; level < levels; ++level)
    {
        const uint32_t w = std::max(1u, width >> level);
        const uint32_t h = std::max(1u, height >> level);
        if (gl.compressed)
        {
            // Each compressed level is given a zero-filled image of its exact compressed size.
            std::vector<uint8_t> zero(DxtLevelSize(format, w, h));
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), gl.internal,
                                   static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                                   static_cast<GLsizei>(zero.size()), zero.data());
        }
        else
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(gl.internal),
                         static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, gl.format, gl.type, nullptr);
    }
    // A texture samples only the levels it has, so a single-level render
    // texture is complete under any mip filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    // A8 is stored red-only, and the swizzle shows it to shaders as (0, 0, 0, a). Single-channel
    // float textures show as (r, 1, 1, 1).
    if (format == GpuFormat::A8)
    {
        const GLint swizzle[] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    else if (format == GpuFormat::R32F || format == GpuFormat::R16F)
    {
        const GLint swizzle[] = {GL_RED, GL_ONE, GL_ONE, GL_ONE};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    // Uploads leave unit 0 empty, which the bind cache relies on.
    BindForUpload(0);
    const GpuResult result = TakeGlError();
    // On failure, made goes out of scope and its destructor deletes the GL texture.
    if (result != kGpuOk)
        return result;
    texture = std::move(made);
    return kGpuOk;
}

GpuResult GlGpuDevice::UploadImage(DecodedImage& image, std::unique_ptr<GpuTexture>& texture)
{
    // Sizes are padded to powers of two: a 300x200 image becomes 512x256 with a full chain of 10
    // levels.
    const uint32_t width = NextPowerOfTwo(image.width);
    const uint32_t height = NextPowerOfTwo(image.height);
    const uint32_t full = FullChainLevels(width, height);
    const bool dxt =
        image.format == GpuFormat::Dxt1 || image.format == GpuFormat::Dxt3 || image.format == GpuFormat::Dxt5;
    // The compressed path needs the extension, sizes that are already powers of two and a level
    // for every step of the chain; anything else is decompressed.
    if (dxt && m_s3tc && width == image.width && height == image.height && image.levels.size() == full)
    {
        // A complete power-of-two chain goes up compressed as it is.
        std::unique_ptr<GpuTexture> made;
        GpuResult result = CreateTexture(width, height, full, 0, image.format, made);
        if (result != kGpuOk)
            return result;
        BindForUpload(static_cast<GlTexture*>(made.get())->m_id);
        for (uint32_t level = 0; level < full; ++level)
            glCompressedTexSubImage2D(
                GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0,
                static_cast<GLsizei>(std::max(1u, width >> level)),
                static_cast<GLsizei>(std::max(1u, height >> level)), ToGl(image.format).internal,
                static_cast<GLsizei>(image.levels[level].size()), image.levels[level].data());
        BindForUpload(0);
        result = TakeGlError();
        if (result == kGpuOk)
            texture = std::move(made);
        return result;
    }
    std::vector<uint8_t> rgba;
    // Only level 0 is used on this path, and glGenerateMipmap rebuilds the rest of the chain after
    // the upload.
    if (dxt)
        DecompressDxt(image.format, image.levels[0].data(), image.width, image.height, rgba);
    else
        rgba = std::move(image.levels[0]);
    if (width != image.width || height != image.height)
    {
        std::vector<uint8_t> resized;
        ResampleRgba(rgba, image.width, image.height, width, height, resized);
        rgba.swap(resized);
    }
    std::unique_ptr<GpuTexture> made;
    GpuResult result = CreateTexture(width, height, full, 0, GpuFormat::A8R8G8B8, made);
    if (result != kGpuOk)
        return result;
    BindForUpload(static_cast<GlTexture*>(made.get())->m_id);
    // The decoded bytes go up in R, G, B, A order, unlike the B, G, R, A words that
    // WriteTextureRect takes.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                    GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    BindForUpload(0);
    result = TakeGlError();
    if (result == kGpuOk)
        texture = std::move(made);
    return result;
}

GpuResult GlGpuDevice::WriteTexture(GpuTexture* texture, const void* data, uint32_t pitch)
{
    if (texture == nullptr)
        return kGpuInvalidCall;
    return WriteTextureRect(texture, 0, 0, texture->GetWidth(), texture->GetHeight(), data, pitch);
}

GpuResult GlGpuDevice::WriteTextureRect(GpuTexture* texture, uint32_t x, uint32_t y, uint32_t width,
                                        uint32_t height, const void* data, uint32_t pitch)
{
    if (texture == nullptr || data == nullptr)
        return kGpuInvalidCall;
    GlTexture* gl = static_cast<GlTexture*>(texture);
    // Only A8 (1 byte per texel) and A8R8G8B8 (4 bytes per texel) can be written, and only to
    // level 0.
    const uint32_t texelBytes = gl->m_format == GpuFormat::A8 ? 1 : 4;
    // Bounds are checked by subtraction so that x + width cannot overflow: on a 256-wide texture,
    // x 200 with width 100 fails because 100 > 56.
    if ((gl->m_format != GpuFormat::A8 && gl->m_format != GpuFormat::A8R8G8B8) || pitch % texelBytes != 0 ||
        pitch < uint64_t{width} * texelBytes || x > gl->m_width || width > gl->m_width - x ||
        y > gl->m_height || height > gl->m_height - y)
        return kGpuInvalidCall;
    // An empty rectangle succeeds without touching GL.
    if (width == 0 || height == 0)
        return kGpuOk;
    // Rows are byte-aligned (the unpack alignment is 1 throughout).
    BindForUpload(gl->m_id);
    // The byte pitch becomes a row length in texels: a 1024-byte pitch of 4-byte texels gives
    // 256-texel rows, whatever the written width. It is reset to 0 afterwards because it would
    // affect every later upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / texelBytes));
    // Four-byte texels are read in B, G, R, A byte order.
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                    static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                    texelBytes == 1 ? GL_RED : GL_BGRA, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    BindForUpload(0);
    return TakeGlError();
}

GpuResult GlGpuDevice::CreateTextureFromFileInMemory(const void* data, size_t size,
                                                     std::unique_ptr<GpuTexture>& texture, GpuImageInfo* info)
{
    DecodedImage image;
    // Undecodable data or an image without levels fails. info reports the decoded size and level
    // count, not the padded size UploadImage may use.
    if (DecodeImage(data, size, image) != ImageDecodeResult::Ok || image.levels.empty())
        return kGpuInvalidCall;
    if (info != nullptr)
        *info = {image.width, image.height, static_cast<uint32_t>(image.levels.size()), image.format};
    return UploadImage(image, texture);
}

GpuResult GlGpuDevice::CreateRenderTarget(uint32_t width, uint32_t height, GpuFormat format, uint32_t samples,
                                          std::unique_ptr<GpuSurface>& surface)
{
    const GlFormat gl = ToGl(format);
    // Render targets are colour-only and uncompressed; depth formats go through
    // CreateDepthStencilSurface.
    if (gl.internal == 0 || gl.depth || gl.compressed || width == 0 || height == 0)
        return kGpuInvalidCall;
    // An unsupported sample count gives kGpuNotAvailable rather than kGpuInvalidCall.
    if (!CheckMultisample(format, true, samples))
        return kGpuNotAvailable;
    return CreateRenderbufferSurface(width, height, format, samples, surface);
}

GpuResult GlGpuDevice::CreateRenderbufferSurface(uint32_t width, uint32_t height, GpuFormat format,
                                                 uint32_t samples, std::unique_ptr<GpuSurface>& surface)
{
    const GlFormat gl = ToGl(format);
    // The surface records at least 1 sample, while GL is given 0 for single-sample storage.
    auto made = std::make_unique<GlSurface>(this, width, height, format, std::max(1u, samples));
    glGenRenderbuffers(1, &made->m_renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, made->m_renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? static_cast<GLsizei>(samples) : 0,
                                     gl.internal, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // On error, made is destroyed and its renderbuffer deleted.
    const GpuResult result = TakeGlError();
    if (result != kGpuOk)
        return result;
    surface = std::move(made);
    return kGpuOk;
}

GpuResult GlGpuDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, GpuFormat format,
                                                 uint32_t samples, std::unique_ptr<GpuSurface>& surface)
{
    const GlFormat gl = ToGl(format);
    if (!gl.depth || width == 0 || height == 0)
        return kGpuInvalidCall;
    if (!CheckMultisample(format, true, samples))
        return kGpuNotAvailable;
    return CreateRenderbufferSurface(width, height, format, samples, surface);
}

GpuResult GlGpuDevice::CreateVertexBuffer(uint32_t bytes, uint32_t usage, std::unique_ptr<GpuBuffer>& buffer)
{
    if (bytes == 0)
        return kGpuInvalidCall;
    // kGpuUsageDynamic gives a buffer with a CPU copy; without that flag the buffer is static.
    auto made = std::make_unique<GlBuffer>(this, GL_ARRAY_BUFFER, bytes, (usage & kGpuUsageDynamic) != 0);
    const GpuResult result = TakeGlError();
    if (result != kGpuOk)
        return result;
    buffer = std::move(made);
    return kGpuOk;
}

GpuResult GlGpuDevice::CreateIndexBuffer(uint32_t bytes, uint32_t usage, std::unique_ptr<GpuBuffer>& buffer)
{
    if (bytes == 0)
        return kGpuInvalidCall;
    auto made =
        std::make_unique<GlBuffer>(this, GL_ELEMENT_ARRAY_BUFFER, bytes, (usage & kGpuUsageDynamic) != 0);
    const GpuResult result = TakeGlError();
    if (result != kGpuOk)
        return result;
    buffer = std::move(made);
    return kGpuOk;
}

GpuResult GlGpuDevice::Lock(GpuBuffer* buffer, uint32_t offset, uint32_t size, uint32_t flags, void** data)
{
    GlBuffer* gl = static_cast<GlBuffer*>(buffer);
    // A buffer can be locked only once at a time.
    if (gl == nullptr || data == nullptr || gl->m_locked)
        return kGpuInvalidCall;
    const uint32_t capacity = gl->GetSize();
    // An offset and size of 0 lock the whole buffer, while size 0 with a non-zero offset locks an
    // empty range.
    if (size == 0 && offset == 0)
        size = capacity;
    // Checked by subtraction so offset + size cannot wrap: in a 100-byte buffer, offset 90 with
    // size 20 fails because 20 > 10.
    if (offset > capacity || size > capacity - offset)
        return kGpuInvalidCall;
    gl->m_locked = true;
    gl->m_lockOffset = offset;
    gl->m_lockSize = size;
    gl->m_lockDiscard = (flags & kGpuLockDiscard) != 0;
    // A dynamic lock hands out the CPU copy at the offset directly, and nothing is read from GL.
    if (gl->m_dynamic)
    {
        *data = gl->m_shadow.data() + offset;
        return kGpuOk;
    }
    // A static lock gets a staging block of the locked size, filled from GL unless the lock
    // discards. The pointer handed out is the block's start, which stands for the offset.
    gl->m_staging.resize(size);
    if (!gl->m_lockDiscard && size > 0)
    {
        glBindBuffer(GL_COPY_READ_BUFFER, gl->m_id);
        glGetBufferSubData(GL_COPY_READ_BUFFER, offset, size, gl->m_staging.data());
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
    }
    *data = gl->m_staging.data();
    return kGpuOk;
}

GpuResult GlGpuDevice::Unlock(GpuBuffer* buffer)
{
    GlBuffer* gl = static_cast<GlBuffer*>(buffer);
    if (gl == nullptr || !gl->m_locked)
        return kGpuInvalidCall;
    // The lock is cleared before the upload, so a buffer can be locked again even if the upload
    // fails.
    gl->m_locked = false;
    glBindBuffer(GL_COPY_WRITE_BUFFER, gl->m_id);
    if (gl->m_lockDiscard)
    {
        // A fresh store: the GPU may still be reading the old one.
        glBufferData(GL_COPY_WRITE_BUFFER, gl->GetSize(), nullptr,
                     gl->m_dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    }
    // The written range comes from the shadow copy at the lock offset for a dynamic buffer, and
    // from the start of the staging block for a static one.
    const uint8_t* written = gl->m_dynamic ? gl->m_shadow.data() + gl->m_lockOffset : gl->m_staging.data();
    if (gl->m_lockSize > 0)
        glBufferSubData(GL_COPY_WRITE_BUFFER, gl->m_lockOffset, gl->m_lockSize, written);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    // Swapping with an empty vector frees the staging memory, which clear would keep.
    std::vector<uint8_t>().swap(gl->m_staging);
    return TakeGlError();
}

GpuResult GlGpuDevice::CreateShader(GLenum kind, const char* prelude, const char* source, bool vertex,
                                    std::unique_ptr<GpuShader>& shader)
{
    if (source == nullptr)
        return kGpuInvalidCall;
    const GLuint id = glCreateShader(kind);
    // The prelude comes first as a separate string, so the caller's source follows the #version
    // line that the prelude declares.
    const char* sources[] = {prelude, source};
    glShaderSource(id, 2, sources, nullptr);
    glCompileShader(id);
    GLint compiled = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
    {
        char log[2048] = {};
        glGetShaderInfoLog(id, sizeof(log) - 1, nullptr, log);
        SDL_Log("Shader compilation failed:\n%s", log);
        glDeleteShader(id);
        // The errors from the failed compile are drained so that the next call does not report
        // them.
        TakeGlError();
        return kGpuInvalidCall;
    }
    // The shader is not linked until a draw pairs it with a shader of the other kind.
    shader = std::make_unique<GlShader>(this, id, vertex);
    return kGpuOk;
}

GpuResult GlGpuDevice::CreateVertexShader(const char* source, std::unique_ptr<GpuShader>& shader)
{
    return CreateShader(GL_VERTEX_SHADER, kVertexPrelude, source, true, shader);
}

GpuResult GlGpuDevice::CreatePixelShader(const char* source, std::unique_ptr<GpuShader>& shader)
{
    return CreateShader(GL_FRAGMENT_SHADER, kPixelPrelude, source, false, shader);
}

GpuResult GlGpuDevice::CreateVertexDeclaration(uint32_t mask,
                                               std::unique_ptr<GpuVertexDeclaration>& declaration)
{
    declaration = std::make_unique<GlVertexDeclaration>(mask);
    return kGpuOk;
}

GpuResult GlGpuDevice::CreateStateBlock(std::unique_ptr<GpuStateBlock>& block)
{
    // Copies the whole current state, constant files included; the block stays listed until it is
    // destroyed.
    auto made = std::make_unique<GlStateBlock>(this, m_state);
    m_blocks.insert(made.get());
    block = std::move(made);
    return kGpuOk;
}

GpuResult GlGpuDevice::ApplyStateBlock(GpuStateBlock* block)
{
    GlStateBlock* gl = static_cast<GlStateBlock*>(block);
    if (gl == nullptr || m_blocks.count(gl) == 0)
        return kGpuInvalidCall;
    // Replaces all recorded state except the targets. The constants may have changed, so both
    // generations move on.
    m_state = gl->m_state;
    ++m_vertexGeneration;
    ++m_pixelGeneration;
    return kGpuOk;
}

// --- Bookkeeping -------------------------------------------------------------

void GlGpuDevice::ForgetSurface(GlSurface* surface)
{
    // Deletes every cached framebuffer that has the surface as its colour or depth.
    for (auto it = m_framebuffers.begin(); it != m_framebuffers.end();)
    {
        if (it->first.first == surface || it->first.second == surface)
        {
            glDeleteFramebuffers(1, &it->second);
            it = m_framebuffers.erase(it);
        }
        else
            ++it;
    }
    // A dying current target is nulled, so the next draw or clear fails in BindTargets unless
    // another target is set.
    if (m_colourTarget == surface)
        m_colourTarget = nullptr;
    if (m_depthTarget == surface)
        m_depthTarget = nullptr;
}

void GlGpuDevice::ForgetTexture(GlTexture* texture)
{
    auto scrub = [texture](GlState& state)
    {
        for (auto& bound : state.textures)
            if (bound == texture)
                bound = nullptr;
    };
    scrub(m_state);
    for (GlStateBlock* block : m_blocks)
        scrub(block->m_state);
    // Deleting a texture unbinds it, and its name may come back for another.
    for (GLuint& bound : m_texturesApplied)
        if (bound == texture->m_id)
            bound = kUnknownTexture;
}

void GlGpuDevice::ForgetBuffer(GlBuffer* buffer)
{
    auto scrub = [buffer](GlState& state)
    {
        if (state.stream == buffer)
            state.stream = nullptr;
        if (state.indices == buffer)
            state.indices = nullptr;
    };
    scrub(m_state);
    for (GlStateBlock* block : m_blocks)
        scrub(block->m_state);
}

void GlGpuDevice::ForgetShader(GlShader* shader)
{
    for (auto it = m_programs.begin(); it != m_programs.end();)
    {
        if (it->first.first == shader || it->first.second == shader)
        {
            glDeleteProgram(it->second.id);
            it = m_programs.erase(it);
        }
        else
            ++it;
    }
    auto scrub = [shader](GlState& state)
    {
        if (state.vertexShader == shader)
            state.vertexShader = nullptr;
        if (state.pixelShader == shader)
            state.pixelShader = nullptr;
    };
    scrub(m_state);
    for (GlStateBlock* block : m_blocks)
        scrub(block->m_state);
}

// --- Drawing -----------------------------------------------------------------

GlProgram* GlGpuDevice::FindProgram()
{
    // Both shaders must be set; if either is missing, the draw fails.
    if (m_state.vertexShader == nullptr || m_state.pixelShader == nullptr)
        return nullptr;
    const auto key = std::make_pair(m_state.vertexShader, m_state.pixelShader);
    auto found = m_programs.find(key);
    if (found != m_programs.end())
        return &found->second;
    GlProgram program;
    program.id = glCreateProgram();
    glAttachShader(program.id, m_state.vertexShader->m_id);
    glAttachShader(program.id, m_state.pixelShader->m_id);
    glLinkProgram(program.id);
    GLint linked = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
    // A failed link is logged and nothing is cached for the pair, so the next draw with that pair
    // links again.
    if (!linked)
    {
        char log[2048] = {};
        glGetProgramInfoLog(program.id, sizeof(log) - 1, nullptr, log);
        SDL_Log("Shader program link failed:\n%s", log);
        glDeleteProgram(program.id);
        return nullptr;
    }
    program.vertexFloats.Locate(program.id, "drix_VS", kVertexFloatRegisters);
    program.pixelFloats.Locate(program.id, "drix_PS", kPixelFloatRegisters);
    program.vertexInts.Locate(program.id, "drix_VSI", kIntegerRegisters);
    program.pixelInts.Locate(program.id, "drix_PSI", kIntegerRegisters);
    program.halfPixel = glGetUniformLocation(program.id, "drix_HalfPixel");
    program.alphaTarget = glGetUniformLocation(program.id, "drix_AlphaTarget");
    // Sampler uniforms are set once at link, pointing drix_SamplerN at unit N. glUniform needs the
    // program in use, and the values stay with the program afterwards.
    glUseProgram(program.id);
    for (uint32_t stage = 0; stage < kStages; ++stage)
    {
        const std::string name = "drix_Sampler" + std::to_string(stage);
        const GLint location = glGetUniformLocation(program.id, name.c_str());
        if (location >= 0)
            glUniform1i(location, static_cast<GLint>(stage));
    }
    program.shadowStages = ShadowSamplerStages(program.id);
    // The map keeps each program at a stable address, so the pointer stays good until ForgetShader
    // erases the entry.
    return &m_programs.emplace(key, program).first->second;
}

void GlGpuDevice::CommitShadowComparison(const GlProgram& program)
{
    // Only stages whose comparison differs from what the samplers hold are touched: with 0b0001
    // applied and a program needing 0b0100, stages 0 and 2 change.
    const uint32_t changed = program.shadowStages ^ m_shadowStagesApplied;
    for (uint32_t stage = 0; stage < kStages; ++stage)
    {
        if ((changed & (1u << stage)) == 0)
            continue;
        const bool compare = (program.shadowStages & (1u << stage)) != 0;
        glSamplerParameteri(m_samplers[stage], GL_TEXTURE_COMPARE_MODE,
                            compare ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        // Lit where the surface is not farther than the stored depth.
        glSamplerParameteri(m_samplers[stage], GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    m_shadowStagesApplied = program.shadowStages;
}

void GlGpuDevice::CommitAttributes(uint32_t offset, uint32_t stride)
{
    const uint32_t mask = m_state.declarationMask;
    struct Element
    {
        uint32_t bit;
        GLuint location;
        GLint size;
        GLenum type;
        GLboolean normalised;
        uint32_t bytes;
    };
    // Elements are packed in this fixed order, each present one right after the previous. With
    // position, colour and the first texture coordinate, they sit at 0, 12 and 16 bytes from the
    // offset. The colour's size of GL_BGRA reads its four normalised bytes as B, G, R, A.
    static const Element kElements[] = {
        {kGpuAttributePosition, kLocationPosition, 3, GL_FLOAT, GL_FALSE, 12},
        {kGpuAttributeNormal, kLocationNormal, 3, GL_FLOAT, GL_FALSE, 12},
        {kGpuAttributeColour0, kLocationColour0, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4},
        {kGpuAttributeTexCoord0, kLocationTexCoord0, 2, GL_FLOAT, GL_FALSE, 8},
        {kGpuAttributeTexCoord1, kLocationTexCoord1, 2, GL_FLOAT, GL_FALSE, 8},
    };
    uint32_t at = offset;
    for (const Element& element : kElements)
    {
        if (mask & element.bit)
        {
            glEnableVertexAttribArray(element.location);
            // The offset is relative to the buffer bound on GL_ARRAY_BUFFER, so callers bind the
            // stream before this call.
            glVertexAttribPointer(element.location, element.size, element.type, element.normalised,
                                  static_cast<GLsizei>(stride), reinterpret_cast<const void*>(uintptr_t{at}));
            at += element.bytes;
        }
        else
            glDisableVertexAttribArray(element.location);
    }
}

void GlGpuDevice::ForgetAppliedState(GlProgram& program)
{
    // Clears every record of applied GL state so that CommitDraw sends it all.
    m_drawCache = GlDrawStateCache{};
    for (auto& stage : m_samplersApplied)
        stage.fill(GlDrawStateCache::kUnknown);
    m_texturesApplied.fill(kUnknownTexture);
    // Inverting the program's bits makes every stage differ, so all eight comparison settings are
    // rewritten.
    m_shadowStagesApplied = ~program.shadowStages;
    // Setting the generations one behind the current ones forces a send, and with anySent false
    // that send covers the whole arrays.
    program.vertexGeneration = m_vertexGeneration - 1;
    program.pixelGeneration = m_pixelGeneration - 1;
    program.vertexFloats.anySent = false;
    program.pixelFloats.anySent = false;
    program.vertexInts.anySent = false;
    program.pixelInts.anySent = false;
}

GpuResult GlGpuDevice::CommitDraw()
{
    // The targets are bound first, and a draw without a usable pair or program fails before any
    // state is sent.
    const GpuResult bound = BindTargets();
    if (bound != kGpuOk)
        return bound;
    // A draw may write depth, so the surface loses its mark of being cleared and untouched.
    if (m_depthTarget != nullptr)
        m_depthTarget->m_depthUntouched = false;
    GlProgram* program = FindProgram();
    if (program == nullptr)
        return kGpuInvalidCall;
    glUseProgram(program->id);
    if (!m_stateCaching)
        ForgetAppliedState(*program);

    auto rs = [this](GpuRenderState s) { return m_state.renderStates[static_cast<size_t>(s)]; };
    GlDrawStateCache& gl = m_drawCache;
    if (GlDrawStateCache::Change(gl.blendEnabled, rs(GpuRenderState::AlphaBlendEnable) != 0 ? 1 : 0))
    {
        if (gl.blendEnabled)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    // Without separate alpha blending, alpha uses the colour factors.
    const GLenum src = BlendFactor(rs(GpuRenderState::SrcBlend));
    const GLenum dst = BlendFactor(rs(GpuRenderState::DestBlend));
    const bool separate = rs(GpuRenderState::SeparateAlphaBlendEnable) != 0;
    const GLenum srcAlpha = separate ? BlendFactor(rs(GpuRenderState::SrcBlendAlpha)) : src;
    const GLenum dstAlpha = separate ? BlendFactor(rs(GpuRenderState::DestBlendAlpha)) : dst;
    // One call sets all four factors, so any change sends it (and remembers all four).
    bool blendChanged = GlDrawStateCache::Change(gl.blendSrc, src);
    // Change sits on the left of each || so all four cache fields are updated, even after an
    // earlier one has already changed.
    blendChanged = GlDrawStateCache::Change(gl.blendDst, dst) || blendChanged;
    blendChanged = GlDrawStateCache::Change(gl.blendSrcAlpha, srcAlpha) || blendChanged;
    blendChanged = GlDrawStateCache::Change(gl.blendDstAlpha, dstAlpha) || blendChanged;
    if (blendChanged)
        glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
    // Depth testing is off whenever there is no depth target, whatever ZEnable says.
    if (GlDrawStateCache::Change(gl.depthTest,
                                 rs(GpuRenderState::ZEnable) && m_depthTarget != nullptr ? 1 : 0))
    {
        if (gl.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }
    if (GlDrawStateCache::Change(gl.depthWrite, rs(GpuRenderState::ZWriteEnable) != 0 ? 1 : 0))
        glDepthMask(gl.depthWrite ? GL_TRUE : GL_FALSE);
    const GLenum depthFunc = CompareFunction(rs(GpuRenderState::ZFunc));
    if (GlDrawStateCache::Change(gl.depthFunc, depthFunc))
        glDepthFunc(depthFunc);
    const uint32_t cull = rs(GpuRenderState::CullMode);
    if (GlDrawStateCache::Change(gl.cullEnabled, cull != kGpuCullNone ? 1 : 0))
    {
        if (gl.cullEnabled)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    // With the front face set to clockwise, clockwise culling becomes GL_BACK and
    // counter-clockwise culling becomes GL_FRONT. The face is left alone while culling is off.
    if (cull != kGpuCullNone &&
        GlDrawStateCache::Change(gl.cullFace, cull == kGpuCullClockwise ? GL_BACK : GL_FRONT))
    {
        glFrontFace(GL_CW);
        glCullFace(gl.cullFace);
    }
    const GLenum polygonMode = rs(GpuRenderState::FillMode) == kGpuFillWireframe ? GL_LINE : GL_FILL;
    if (GlDrawStateCache::Change(gl.polygonMode, polygonMode))
        glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
    const uint32_t writes = rs(GpuRenderState::ColourWriteEnable);
    // An alpha-only target keeps its alpha in the red channel.
    const uint32_t colourMask = IsAlphaTarget() ? ((writes & 8) ? 1u : 0u) : (writes & 0xFu);
    if (GlDrawStateCache::Change(gl.colourMask, colourMask))
        glColorMask((colourMask & 1) ? GL_TRUE : GL_FALSE, (colourMask & 2) ? GL_TRUE : GL_FALSE,
                    (colourMask & 4) ? GL_TRUE : GL_FALSE, (colourMask & 8) ? GL_TRUE : GL_FALSE);

    // Only the units whose texture changed are bound; unit 0 stays active
    // between draws, as the uploads expect.
    bool unitSwitched = false;
    for (uint32_t stage = 0; stage < kStages; ++stage)
    {
        const GlTexture* texture = m_state.textures[stage];
        const GLuint name = texture ? texture->m_id : 0;
        // A texture deleted since it was bound leaves kUnknownTexture here, so its unit is bound
        // again.
        if (m_texturesApplied[stage] != name)
        {
            glActiveTexture(GL_TEXTURE0 + stage);
            glBindTexture(GL_TEXTURE_2D, name);
            m_texturesApplied[stage] = name;
            unitSwitched = true;
        }
        auto& want = m_state.samplerStates[stage];
        auto& have = m_samplersApplied[stage];
        // Sampler parameters are written only when one of the stage's states differs from what was
        // last written.
        if (want == have)
            continue;
        auto ss = [&want](GpuSamplerState s) { return want[static_cast<size_t>(s)]; };
        const GLuint sampler = m_samplers[stage];
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressMode(ss(GpuSamplerState::AddressU)));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressMode(ss(GpuSamplerState::AddressV)));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, AddressMode(ss(GpuSamplerState::AddressW)));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                            MinFilter(ss(GpuSamplerState::MinFilter), ss(GpuSamplerState::MipFilter)));
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                            ss(GpuSamplerState::MagFilter) >= kGpuFilterLinear ? GL_LINEAR : GL_NEAREST);
        if (m_anisotropy)
            glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                                ss(GpuSamplerState::MinFilter) == kGpuFilterAnisotropic ? 4.0f : 1.0f);
        float border[4];
        UnpackArgb(ss(GpuSamplerState::BorderColour), border);
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
        // Records that the sampler now holds these states.
        have = want;
    }
    // Unit 0 is made active again only if another unit was selected.
    if (unitSwitched)
        glActiveTexture(GL_TEXTURE0);
    // Comparison follows the program's shadow stages at every draw, since different programs may
    // read the same depth texture differently.
    CommitShadowComparison(*program);

    const auto sendFloats = [](GLint at, GLsizei count, const float* values)
    { glUniform4fv(at, count, values); };
    const auto sendInts = [](GLint at, GLsizei count, const int32_t* values)
    { glUniform4iv(at, count, values); };
    // Skipped entirely when no vertex constant has been set since this program's last send.
    if (program->vertexGeneration != m_vertexGeneration)
    {
        program->vertexFloats.SendChanged(m_state.vertexFloats.data(), sendFloats);
        program->vertexInts.SendChanged(m_state.vertexInts.data(), sendInts);
        program->vertexGeneration = m_vertexGeneration;
    }
    if (program->pixelGeneration != m_pixelGeneration)
    {
        program->pixelFloats.SendChanged(m_state.pixelFloats.data(), sendFloats);
        program->pixelInts.SendChanged(m_state.pixelInts.data(), sendInts);
        program->pixelGeneration = m_pixelGeneration;
    }
    const GpuViewport& vp = m_state.viewport;
    // drix_HalfPixel is set at every draw from the current viewport, as 1/width in x and -1/height
    // in y; for example, 1280x720 gives (0.00078, -0.00139).
    if (program->halfPixel >= 0 && vp.width > 0 && vp.height > 0)
        glUniform2f(program->halfPixel, 1.0f / static_cast<float>(vp.width),
                    -1.0f / static_cast<float>(vp.height));
    // Tells the pixel prelude to write alpha into every channel when the target is A8.
    if (program->alphaTarget >= 0)
        glUniform1i(program->alphaTarget, IsAlphaTarget() ? 1 : 0);
    return kGpuOk;
}

GpuResult GlGpuDevice::DrawIndexedPrimitive(int32_t baseVertex, uint32_t, uint32_t, uint32_t startIndex,
                                            uint32_t triangleCount)
{
    // minIndex and vertexCount are not used. A stream, an index buffer and at least one triangle
    // are needed.
    if (m_state.stream == nullptr || m_state.indices == nullptr || triangleCount == 0)
        return kGpuInvalidCall;
    // Indices are 16-bit, so 10 triangles from index 30 need (30 + 30) * 2 = 120 bytes of index
    // buffer.
    if ((static_cast<uint64_t>(startIndex) + triangleCount * 3ull) * 2 > m_state.indices->GetSize())
        return kGpuInvalidCall;
    const GpuResult committed = CommitDraw();
    if (committed != kGpuOk)
        return committed;
    glBindBuffer(GL_ARRAY_BUFFER, m_state.stream->m_id);
    CommitAttributes(m_state.streamOffset, m_state.streamStride);
    // The element binding is part of the vertex array object, which stays bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_state.indices->m_id);
    // baseVertex is added to each index read, and the byte offset into the index buffer is
    // startIndex * 2.
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(triangleCount * 3), GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(uintptr_t{startIndex} * 2), baseVertex);
    return TakeGlError();
}

GpuResult GlGpuDevice::DrawPrimitiveUp(uint32_t triangleCount, const void* vertices, uint32_t stride)
{
    if (vertices == nullptr || triangleCount == 0 || stride == 0)
        return kGpuInvalidCall;
    const GpuResult committed = CommitDraw();
    if (committed != kGpuOk)
        return committed;
    glBindBuffer(GL_ARRAY_BUFFER, m_upBuffer);
    // The vertices are copied into a fresh store of the up buffer at each call: 2 triangles with a
    // 24-byte stride upload 144 bytes.
    const size_t bytes = static_cast<size_t>(triangleCount) * 3 * stride;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
    CommitAttributes(0, stride);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangleCount * 3));
    // Drawing from memory leaves no stream bound, as the fixed-function device does.
    m_state.stream = nullptr;
    m_state.streamOffset = 0;
    m_state.streamStride = 0;
    return TakeGlError();
}

} // namespace

std::unique_ptr<GpuDevice> CreateGlGpuDevice(const GlDeviceSettings& settings, GpuResult& result,
                                             std::string& error)
{
    // On failure the device is destroyed here, which releases whatever Initialise made, and result
    // and error hold the reason.
    auto device = std::make_unique<GlGpuDevice>();
    if (!device->Initialise(settings, result, error))
        return nullptr;
    return device;
}

} // namespace Platform
