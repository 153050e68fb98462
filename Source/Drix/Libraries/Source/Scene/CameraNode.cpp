/*
 * Defines CameraNode's reflection data through the engine's type macro.
 */
#include "Scene/CameraNode.h"

DRIX_DEFINE_REFLECTED_TYPE(CameraNode, TransformNode, nullptr)
