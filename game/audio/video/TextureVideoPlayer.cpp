/*
 * Shows a movie file on screen through three one-byte GPU textures. Open builds the path, opens
 * the movie and sizes the CPU planes and textures to it. Update decodes each frame as it falls due
 * straight into the CPU planes and uploads them. Draw binds shaders, a fit-to-screen scale and the
 * textures, then clears and draws one quad. As a device listener, it drops the textures when the
 * device is lost and rebuilds them from the kept CPU planes on reset.
 */
#include "game/audio/video/TextureVideoPlayer.h"

#include "Core/FatalError.h"
#include "Rendering/Direct3DError.h"
#include "Rendering/GpuObject.h"
#include "Rendering/RenderTarget.h"
#include "Rendering/Texture.h"

#include <algorithm>
#include <cstdio>
#include <string>

// GLSL sources of the movie shaders, defined in another translation unit.
extern const char kGlsl_Movie_vs_glsl[];
extern const char kGlsl_Movie_ps_glsl[];

namespace
{

// Position and one texture coordinate.
constexpr uint32_t kAttributeMask = Platform::kGpuAttributePosition | Platform::kGpuAttributeTexCoord0;
// Opaque, culling off, depth test off.
constexpr RenderStateWord kRenderState = RenderWord::Make(kBlendOpaque, 1, 0, kDepthOff, 0);
// Linear filters, clamped addressing, black border.
constexpr SamplerWord kSamplerWord = 42133;

// Its layout matches kAttributeMask, and Draw passes sizeof(QuadVertex) as the stride.
struct QuadVertex
{
    float x, y, z;
    float u, v;
};

// The screen quad, its two triangles spelled out (indices 0, 1, 2, 0, 2, 3).
constexpr QuadVertex kCorners[4] = {
    {-1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {1.0f, -1.0f, 0.0f, 1.0f, 1.0f},
    {-1.0f, -1.0f, 0.0f, 0.0f, 1.0f},
};
// Lets Draw expand the four corners into six unindexed vertices. v is 0 at the top edge, y = 1, so
// texture row 0 shows at the top of the screen.
constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};

} // namespace

TextureVideoPlayer::TextureVideoPlayer(RenderDevice& device, const String& folder,
                                       Platform::SoundSystem* sound, const Platform::MovieClock* clock)
    : DeviceListener(&device), m_device(device), m_folder(folder), m_sound(sound), m_clock(clock)
{
    Platform::GpuDevice* gpu = device.GetGpuDevice();
    std::unique_ptr<Platform::GpuShader> vertexShader;
    std::unique_ptr<Platform::GpuShader> pixelShader;
    // A failed result that is not negative is reported as kGpuInvalidCall, so the report always
    // carries a negative code.
    const Platform::GpuResult vertexResult = gpu->CreateVertexShader(kGlsl_Movie_vs_glsl, vertexShader);
    if (vertexResult != Platform::kGpuOk)
        ReportDirect3DError(vertexResult < 0 ? vertexResult : Platform::kGpuInvalidCall, 1250,
                            "Unable to create movie vertex shader");
    const Platform::GpuResult pixelResult = gpu->CreatePixelShader(kGlsl_Movie_ps_glsl, pixelShader);
    if (pixelResult != Platform::kGpuOk)
        ReportDirect3DError(pixelResult < 0 ? pixelResult : Platform::kGpuInvalidCall, 1260,
                            "Unable to create movie pixel shader");
    // The OwnerPtrs take the shaders over, while m_program holds their raw pointers. Those
    // pointers are valid only while the members live, and they are null if creation failed, which
    // Draw checks.
    m_vertexShader = TakeGpuObject(vertexShader);
    m_pixelShader = TakeGpuObject(pixelShader);
    m_program = {m_vertexShader.Get(), m_pixelShader.Get(), kAttributeMask};
}

TextureVideoPlayer::~TextureVideoPlayer()
{
    // Closing releases the textures and unbinds the device's texture stages before the player
    // goes.
    Close();
}

void TextureVideoPlayer::Open(const char* fileName)
{
    // The old movie's textures are freed before the new movie's sizes are used.
    if (m_movie)
        Close();
    // A null or empty name leaves the player closed, with no error printed.
    if (fileName == nullptr || fileName[0] == '\0')
        return;
    String path;
    // Names starting with '/' and an empty folder use the name as given; otherwise folder "data"
    // and name "clip" give "data/clip".
    if (fileName[0] != '/' && !m_folder.IsEmpty())
    {
        path = m_folder;
        path.Append("/");
    }
    path.Append(fileName);
    std::string error;
    m_movie = Platform::OpenMovie(path.CStr(), m_clock, m_sound, error);
    // On failure there is no movie and no buffers, so IsOpen stays false and Play leaves m_playing
    // false.
    if (!m_movie)
    {
        std::fprintf(stderr, "video: cannot play %s: %s\n", path.CStr(), error.c_str());
        return;
    }
    CreateFrameBuffers();
}

void TextureVideoPlayer::Close()
{
    // Also safe on a closed player, because ReleaseFrameBuffers returns at once when nothing was
    // created.
    ReleaseFrameBuffers();
    m_movie.reset();
    m_playing = false;
}

void TextureVideoPlayer::Play()
{
    // Nothing plays without a movie: a caller waiting for the end sees it at once.
    m_playing = m_movie != nullptr;
}

void TextureVideoPlayer::Stop()
{
    m_playing = false;
}

uint32_t TextureVideoPlayer::GetFrameNumber() const
{
    return m_movie ? m_movie->GetFrameNumber() : 0;
}

void TextureVideoPlayer::Seek(int32_t, int32_t offset, int32_t origin)
{
    if (!m_movie)
        return;
    int64_t frame = 0;
    // For example, on frame 10, origin 1 with offset 3 gives frame 7, and origin 0 with offset 0
    // gives frame 1. Any other origin does nothing.
    if (origin == 0)
        frame = offset;
    else if (origin == 1)
        frame = static_cast<int64_t>(m_movie->GetFrameNumber()) - offset;
    else
        return;
    const int64_t last = m_movie->GetInfo().frameCount;
    // The target is kept within 1 to the movie's frame count, so seeking past either end lands on
    // the first or last frame.
    m_movie->Seek(static_cast<uint32_t>(std::clamp<int64_t>(frame, 1, last)));
}

void TextureVideoPlayer::Update()
{
    // At most one frame is decoded per call, and only while playing and only when the movie says
    // one is due.
    if (!m_playing || !m_movie || !m_movie->IsFrameDue())
        return;
    Platform::MoviePlanes planes;
    // The decoder writes straight into the CPU planes with a pitch equal to each plane's width, so
    // rows are packed with no padding.
    planes.data[Platform::MoviePlanes::kY] = m_planes[kPlaneY].Data();
    planes.data[Platform::MoviePlanes::kCb] = m_planes[kPlaneCb].Data();
    planes.data[Platform::MoviePlanes::kCr] = m_planes[kPlaneCr].Data();
    planes.pitch[Platform::MoviePlanes::kY] = m_planeWidth[kPlaneY];
    planes.pitch[Platform::MoviePlanes::kCb] = m_planeWidth[kPlaneCb];
    planes.pitch[Platform::MoviePlanes::kCr] = m_planeWidth[kPlaneCr];
    // The textures keep the last frame that was uploaded.
    if (m_movie->DecodeFrame(planes) != Platform::MovieFrameResult::Decoded)
    {
        // The stream stopped decoding: the movie ends on the last good frame.
        m_playing = false;
        return;
    }
    UploadPlanes();
    // Reaching the last frame ends play, so IsPlaying turns false after that frame's upload.
    if (m_movie->GetFrameNumber() >= m_movie->GetInfo().frameCount)
        m_playing = false;
}

void TextureVideoPlayer::Draw()
{
    // Binding and clearing come before the checks, so with no textures or shaders the screen is
    // still cleared to black.
    BindResources();
    m_device.Clear(Colour{0.0f, 0.0f, 0.0f, 1.0f}, Platform::kGpuClearTarget | Platform::kGpuClearDepth);
    // Textures are missing between a device loss and the reset, after Close, or when creating the
    // Y texture failed.
    if (!m_drawTexturesValid || !m_drawTextures[kPlaneY] || m_program.vertexShader == nullptr ||
        m_program.pixelShader == nullptr)
        return;
    m_device.SetVertexAttributes(kAttributeMask);
    QuadVertex vertices[6];
    for (int i = 0; i < 6; ++i)
        vertices[i] = kCorners[kIndices[i]];
    m_device.GetGpuDevice()->DrawPrimitiveUp(2, vertices, sizeof(QuadVertex));
}

void TextureVideoPlayer::BindResources()
{
    m_device.SetRenderStateWord(kRenderState);
    m_device.SetShaderProgram(m_program);
    // adjust[2] and adjust[3] are the fractions of the screen width and height the picture covers,
    // and 1, 1 fills the screen. With a 1920x1080 back buffer and a 640x480 movie, scale =
    // min(2.25, 3) = 2.25, which gives 0.75 and 1.0, so the bars are left and right.
    float adjust[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    RenderTarget* backBuffer = m_device.GetBackBufferTarget();
    if (m_movie && backBuffer != nullptr && backBuffer->GetWidth() > 0 && backBuffer->GetHeight() > 0)
    {
        // The picture keeps its aspect ratio: scale = min(H / h, W / w).
        const float screenWidth = static_cast<float>(backBuffer->GetWidth());
        const float screenHeight = static_cast<float>(backBuffer->GetHeight());
        const float width = static_cast<float>(m_movie->GetInfo().width);
        const float height = static_cast<float>(m_movie->GetInfo().height);
        const float scale = std::min(screenHeight / height, screenWidth / width);
        adjust[2] = width * scale / screenWidth;
        adjust[3] = height * scale / screenHeight;
    }
    m_device.SetVertexShaderVector(0, adjust);
    const float alpha[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_device.SetPixelShaderVector(0, alpha);
    // Stage numbers follow the Plane enum: 0 Y, 1 Cr, 2 Cb.
    for (uint32_t stage = 0; stage < kPlaneCount; ++stage)
        m_device.SetTexture(stage, kSamplerWord, m_drawTexturesValid ? m_drawTextures[stage].Get() : nullptr);
}

void TextureVideoPlayer::CreateFrameBuffers()
{
    const Platform::MovieInfo& info = m_movie->GetInfo();
    m_planeWidth[kPlaneY] = info.width;
    m_planeHeight[kPlaneY] = info.height;
    // The two chroma planes are sized by the platform's chroma rules, not by the full picture
    // size.
    for (int plane : {kPlaneCr, kPlaneCb})
    {
        m_planeWidth[plane] = Platform::ChromaWidth(info.width);
        m_planeHeight[plane] = Platform::ChromaHeight(info.height);
    }
    // Black until the first frame is decoded.
    const uint8_t black[kPlaneCount] = {16, 128, 128};
    for (int plane = 0; plane < kPlaneCount; ++plane)
    {
        m_planes[plane].Clear();
        // Clearing before resizing makes the fill below cover every byte at the new size.
        m_planes[plane].Resize(static_cast<size_t>(m_planeWidth[plane]) * m_planeHeight[plane]);
        std::fill(m_planes[plane].Data(), m_planes[plane].Data() + m_planes[plane].Size(), black[plane]);
    }
    CreateDrawTextures();
    m_buffersCreated = true;
    m_drawTexturesValid = true;
    // Pushes the black planes at once, so Draw shows black rather than nothing until the first
    // frame is decoded.
    UploadPlanes();
}

void TextureVideoPlayer::ReleaseFrameBuffers()
{
    if (!m_buffersCreated)
        return;
    ReleaseDrawTextures();
    for (Vector<uint8_t>& plane : m_planes)
        plane = Vector<uint8_t>();
    m_buffersCreated = false;
    m_drawTexturesValid = false;
}

void TextureVideoPlayer::CreateDrawTextures()
{
    Platform::GpuDevice* gpu = m_device.GetGpuDevice();
    // Names follow the Plane enum order, Y, Cr and Cb.
    static const char* const kNames[kPlaneCount] = {"MovieY", "MovieCr", "MovieCb"};
    for (int plane = 0; plane < kPlaneCount; ++plane)
    {
        std::unique_ptr<Platform::GpuTexture> texture;
        const Platform::GpuResult result =
            gpu->CreateTexture(m_planeWidth[plane], m_planeHeight[plane], 1, Platform::kGpuUsageDynamic,
                               Platform::GpuFormat::A8, texture);
        // A failed plane is reported and left without a texture. UploadPlanes skips it, and if it
        // is the Y plane, Draw stops after clearing.
        if (result != Platform::kGpuOk || !texture)
        {
            ReportDirect3DError(result < 0 ? result : Platform::kGpuInvalidCall, 1220,
                                "Unable to create movie texture");
            continue;
        }
        m_drawTextures[plane] = MakeOwned<Texture>(MakeStringId(kNames[plane]), m_planeWidth[plane],
                                                   m_planeHeight[plane], kTextureA8);
        // The Texture takes over the GPU texture.
        m_drawTextures[plane]->SetGpuTexture(TakeGpuObject(texture));
    }
}

void TextureVideoPlayer::ReleaseDrawTextures()
{
    // The device must not keep sampling a texture that is gone.
    for (uint32_t stage = 0; stage < kPlaneCount; ++stage)
        m_device.SetTexture(stage, kSamplerWord, nullptr);
    for (OwnerPtr<Texture>& texture : m_drawTextures)
        texture.Reset();
}

void TextureVideoPlayer::UploadPlanes()
{
    Platform::GpuDevice* gpu = m_device.GetGpuDevice();
    for (int plane = 0; plane < kPlaneCount; ++plane)
        if (m_drawTextures[plane] && m_drawTextures[plane]->GetGpuTexture() != nullptr)
            gpu->WriteTexture(m_drawTextures[plane]->GetGpuTexture(), m_planes[plane].Data(),
                              m_planeWidth[plane]);
}

void TextureVideoPlayer::OnDeviceLost(RenderDevice*)
{
    // Only the textures go. The CPU planes and m_drawTexturesValid stay, so OnDeviceReset knows to
    // rebuild them.
    if (m_buffersCreated)
        ReleaseDrawTextures();
}

void TextureVideoPlayer::OnDeviceReset(RenderDevice*)
{
    // The flag is false when no movie is open, so a reset then creates nothing.
    if (!m_drawTexturesValid)
        return;
    // The planes in memory survive a reset: the new textures get the whole
    // present frame.
    CreateDrawTextures();
    UploadPlanes();
}
