/*
 * Test helpers for vectors and matrices: stream operators so gtest can print them in failure
 * messages, and Near checks that wrap ApproxEqual with a default tolerance of 1e-5 and report both
 * values on failure.
 */
#pragma once

#include "Math/Matrix4.h"
#include "Math/Vector3.h"

#include <gtest/gtest.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const Vector3& v)
{
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline std::ostream& operator<<(std::ostream& out, const Matrix4& m)
{
    out << '[';
    for (int i = 0; i < 16; ++i)
        out << m.m[i] << (i == 15 ? "]" : (i % 4 == 3 ? " | " : " "));
    return out;
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-5f)
{
    if (ApproxEqual(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

inline ::testing::AssertionResult Near(const Matrix4& actual, const Matrix4& expected,
                                       float tolerance = 1e-5f)
{
    if (ApproxEqual(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << "\n is not " << expected;
}
