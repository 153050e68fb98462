/*
 * Shared base of the two orthographic camera nodes, giving width and height access on their
 * orthographic camera.
 */
#pragma once

#include "Rendering/Parameters/OrthographicCamera.h"
#include "Scene/LensNode.h"

// A lens node with an orthographic projection.
class OrthographicLensNode : public LensNode
{
public:
    // Assumes the owned camera is orthographic; both subclasses build theirs from orthographic
    // creators.
    OrthographicCamera* GetOrthographicCamera() const
    {
        return static_cast<OrthographicCamera*>(GetCamera());
    }
    void SetWidth(float width) { GetOrthographicCamera()->SetWidth(width); }
    float GetWidth() const { return GetOrthographicCamera()->GetWidth(); }
    void SetHeight(float height) { GetOrthographicCamera()->SetHeight(height); }
    float GetHeight() const { return GetOrthographicCamera()->GetHeight(); }

protected:
    using LensNode::LensNode;
};
