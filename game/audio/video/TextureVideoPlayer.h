#pragma once

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/RenderDevice.h"
#include "game/audio/video/VideoPlayerInterface.h"
#include "platform/movie/Movie.h"

#include <memory>

class Texture;

namespace Platform
{
class SoundSystem;
}

// The player over the movie layer and the render device: each decoded frame's
// Y, Cr and Cb planes go into three one-byte textures, and one screen quad
// converts them to RGB in its pixel shader, fitted to the back buffer with
// its aspect ratio kept (bars on two sides).
//
// The decoded planes are kept in memory too, so the textures come back whole
// after a device reset.
class TextureVideoPlayer final : public VideoPlayerInterface, private DeviceListener
{
public:
    // folder: where relative file names are found (the data folder). sound:
    // the output movie sound goes to (null: none). clock: what the movie is
    // paced against (null: the process's monotonic clock).
    TextureVideoPlayer(RenderDevice& device, const String& folder, Platform::SoundSystem* sound,
                       const Platform::MovieClock* clock = nullptr);
    ~TextureVideoPlayer() override;

    void Open(const char* fileName) override;
    void Close() override;
    void Play() override;
    bool IsPlaying() const override { return m_playing; }
    void Stop() override;
    void Seek(int32_t ignored, int32_t offset, int32_t origin) override;
    void Draw() override;
    void Update() override;

    bool IsOpen() const { return m_movie != nullptr; }
    // The number of the frame on show, 0 before the first.
    uint32_t GetFrameNumber() const;

private:
    enum Plane
    {
        kPlaneY = 0,
        kPlaneCr = 1,
        kPlaneCb = 2,
        kPlaneCount = 3,
    };

    void OnDeviceLost(RenderDevice* device) override;
    void OnDeviceReset(RenderDevice* device) override;

    void CreateFrameBuffers();
    void ReleaseFrameBuffers();
    void CreateDrawTextures();
    void ReleaseDrawTextures();
    void UploadPlanes();
    void BindResources();

    RenderDevice& m_device;
    String m_folder;
    Platform::SoundSystem* m_sound;
    const Platform::MovieClock* m_clock;
    bool m_playing = false;
    std::unique_ptr<Platform::Movie> m_movie;

    OwnerPtr<Platform::GpuShader> m_vertexShader;
    OwnerPtr<Platform::GpuShader> m_pixelShader;
    ShaderProgram m_program;

    // The decoded planes (Y, Cr, Cb), a plane's width apart, and their sizes.
    Vector<uint8_t> m_planes[kPlaneCount];
    uint32_t m_planeWidth[kPlaneCount] = {};
    uint32_t m_planeHeight[kPlaneCount] = {};
    OwnerPtr<Texture> m_drawTextures[kPlaneCount];
    bool m_buffersCreated = false;
    bool m_drawTexturesValid = false;
};
