/*
 * Converts a matrix's rotation part into a quaternion. It uses whichever of x, y and z has the
 * largest diagonal term as the square-root pivot, and derives the other components from sums and
 * differences of the off-diagonal pairs.
 */
#include "game/worldview/flight/QuaternionFromMatrix.h"

#include <cmath>

Quaternion QuaternionFromMatrix(const Matrix4& m)
{
    // Transposed, with its third row negated, into the handedness the
    // branches below read.
    Matrix4 t = m.Transpose();
    for (int c = 0; c < 4; ++c)
        t.m[8 + c] = -t.m[8 + c];
    const float* T = t.m;
    Quaternion q;
    // In each branch s equals four times the pivot component, and a large pivot keeps s away from
    // zero.
    if (T[5] < T[0] && T[0] > T[10])
    {
        const float s = 2.0f * std::sqrt(T[0] + 1.0f - T[5] - T[10]);
        q.x = s / 4.0f;
        q.y = (T[1] + T[4]) / s;
        q.z = (T[2] + T[8]) / s;
        q.w = (T[9] - T[6]) / s;
    }
    else if (T[5] > T[10])
    {
        const float s = 2.0f * std::sqrt(T[5] + 1.0f - T[0] - T[10]);
        q.x = (T[1] + T[4]) / s;
        q.y = s / 4.0f;
        q.z = (T[6] + T[9]) / s;
        q.w = (T[2] - T[8]) / s;
    }
    else
    {
        const float s = 2.0f * std::sqrt(T[10] + 1.0f - T[0] - T[5]);
        q.x = (T[2] + T[8]) / s;
        q.y = (T[6] + T[9]) / s;
        q.z = s / 4.0f;
        q.w = (T[4] - T[1]) / s;
    }
    return q;
}
