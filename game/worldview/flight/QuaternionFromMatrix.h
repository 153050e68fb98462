#pragma once

#include "Math/Matrix4.h"
#include "Math/Quaternion.h"

// The rotation of a world matrix as a quaternion for a node's local rotation,
// so that an effect node follows a locator's orientation. The matrix's
// rotation part is taken as it stands (no scale removed).
Quaternion QuaternionFromMatrix(const Matrix4& m);
