#pragma once

// A left-handed orthographic lens of the given width and height in view units.
struct OrthographicProjection
{
    float zNear = 0.1f;
    float zFar = 10000.0f;
    float width = 2.0f;
    float height = 2.0f;
};
