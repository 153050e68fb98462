/*
 * Keeps one process-wide movie sound output, which is read only when CreateVideoPlayer builds a
 * player. Changing it later leaves existing players on their old output.
 */
#include "game/audio/video/VideoPlayback.h"

#include "game/audio/video/TextureVideoPlayer.h"

namespace
{
Platform::SoundSystem* s_soundOutput = nullptr;
}

void SetVideoSoundOutput(Platform::SoundSystem* output)
{
    s_soundOutput = output;
}

Platform::SoundSystem* GetVideoSoundOutput()
{
    return s_soundOutput;
}

OwnerPtr<VideoPlayerInterface> CreateVideoPlayer(RenderDevice& device, const String& folder)
{
    return OwnerPtr<VideoPlayerInterface>(new TextureVideoPlayer(device, folder, s_soundOutput));
}
