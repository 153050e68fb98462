#pragma once

#include "Core/OwnerPtr.h"
#include "Core/String.h"
#include "game/audio/video/VideoPlayerInterface.h"

class RenderDevice;

namespace Platform
{
class SoundSystem;
}

// The sound output players made from now on send movie sound to (the audio
// system's layer, so movies share the game's output); null: movie sound is
// dropped. Set once at start-up.
void SetVideoSoundOutput(Platform::SoundSystem* output);
Platform::SoundSystem* GetVideoSoundOutput();

// A new player drawing with the device; relative file names are found in
// folder (the data folder).
OwnerPtr<VideoPlayerInterface> CreateVideoPlayer(RenderDevice& device, const String& folder);
