#pragma once

#include "Core/String.h"
#include "Core/WeakPtr.h"
#include "Math/ColourRgb.h"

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

// Told once the root content package is in.
class ContentLoadListener
{
public:
    virtual ~ContentLoadListener() = default;
    virtual void OnContentLoaded() = 0;
};

// Loads the root content package into the application's resource group and
// turns it into the application's long-lived objects. The load is
// asynchronous: the listener is told on the main thread (inside the file
// system's update) once the whole package is in, unless it is gone by then; a
// package that cannot be read ends the game with a fatal error.
class StartupContent
{
public:
    virtual ~StartupContent() = default;
    virtual void StartLoad(ResourceGroup* group, const String& packageName, RenderDevice* device,
                           const WeakPtr<ContentLoadListener>& listener) = 0;
    virtual void Process(const ResourceGroup* group, ProcessedContent& out) = 0;
};
