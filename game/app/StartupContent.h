#pragma once

#include "Core/String.h"
#include "Math/ColourRgb.h"

#include <functional>

class CameraSettings;
class RenderDevice;
class ResourceGroup;

// What the application keeps from the loaded root content.
struct ProcessedContent
{
    const CameraSettings* cameraSettings = nullptr; // null when absent or of another type
    ColourRgb fogColour{0.0f, 0.0f, 0.0f};
    float initialVolumeRatio = 1.0f;
};

// Loads the root content package into the application's resource group and
// turns it into the application's long-lived objects. The load is
// asynchronous: onLoaded runs on the main thread (inside the file system's
// update) once the whole package is in; a package that cannot be read ends
// the game with a fatal error.
class StartupContent
{
public:
    virtual ~StartupContent() = default;
    virtual void StartLoad(ResourceGroup* group, const String& packageName, RenderDevice* device,
                           std::function<void()> onLoaded) = 0;
    virtual void Process(const ResourceGroup* group, ProcessedContent& out) = 0;
};
