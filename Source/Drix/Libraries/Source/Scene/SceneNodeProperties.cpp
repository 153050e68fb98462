/*
 * Attaches named properties to the node type descriptors. Each property pairs a name, hashed to a
 * StringId value, with a getter and a setter lambda that forward to the node's own accessors. Code
 * holding only the name can then read or write the value.
 */
#include "Scene/SceneNodeProperties.h"

#include "Core/StringId.h"
#include "Reflection/ScalarProperty.h"
#include "Scene/CameraNode.h"
#include "Scene/LightNode.h"
#include "Scene/ModelNode.h"
#include "Scene/TransformNode.h"

void RegisterSceneNodeProperties()
{
    // The static flag makes repeated calls, such as one per SceneManager::Create, do nothing, so
    // no property is added twice.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;

    TypeDescriptor* transform = TransformNode::StaticType();
    // Each property is allocated on the heap and handed to the descriptor.
    transform->AddProperty(new ScalarProperty<TransformNode, Vector3>(
        StringId("Scale").GetValue(), [](const TransformNode& n) { return n.GetScale(); },
        [](TransformNode& n, const Vector3& v) { n.SetScale(v); }));
    transform->AddProperty(new ScalarProperty<TransformNode, Vector3>(
        StringId("Translation").GetValue(), [](const TransformNode& n) { return n.GetTranslation(); },
        [](TransformNode& n, const Vector3& v) { n.SetTranslation(v); }));
    transform->AddProperty(new ScalarProperty<TransformNode, Quaternion>(
        StringId("Rotation").GetValue(), [](const TransformNode& n) { return n.GetRotation(); },
        [](TransformNode& n, const Quaternion& v) { n.SetRotation(v); }));
    ModelNode::StaticType()->AddProperty(new ScalarProperty<ModelNode, bool>(
        StringId("visibility").GetValue(), [](const ModelNode& n) { return n.IsVisible(); },
        [](ModelNode& n, const bool& v) { n.SetVisible(v); }));
    TypeDescriptor* light = LightNode::StaticType();
    light->AddProperty(new ScalarProperty<LightNode, float>(
        StringId("Intensity").GetValue(), [](const LightNode& n) { return n.GetIntensity(); },
        [](LightNode& n, const float& v) { n.SetIntensity(v); }));
    light->AddProperty(new ScalarProperty<LightNode, Vector3>(
        StringId("Colour").GetValue(), [](const LightNode& n) { return n.GetColour(); },
        [](LightNode& n, const Vector3& v) { n.SetColour(v); }));
    // This property is registered on CameraNode's descriptor rather than on a concrete camera
    // class.
    CameraNode::StaticType()->AddProperty(new ScalarProperty<CameraNode, float>(
        StringId("VerticalFieldOfView").GetValue(),
        [](const CameraNode& n) { return n.GetVerticalFieldOfView(); },
        [](CameraNode& n, const float& v) { n.SetVerticalFieldOfView(v); }));
}
