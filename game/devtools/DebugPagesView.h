#pragma once

#include "Math/Vector3.h"

class TransformNode;

// What the audio debug page needs of the match's 3D view: where the camera
// is, how high the highest tile stands (the sounds start above it) and the
// node the sound locator hangs under (null while no level is built).
class DebugPagesView
{
public:
    virtual ~DebugPagesView() = default;

    virtual Vector3 GetCameraPosition() const = 0;
    virtual float GetHighestTileY() const = 0;
    virtual TransformNode* GetLocatorParent() = 0;
};
