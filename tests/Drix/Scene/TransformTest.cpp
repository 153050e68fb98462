/*
 * Tests Transform, which keeps scale, rotation and translation and caches the matrix built from
 * them. SetFromComponents and Load mark that matrix dirty, UpdateMatrix rebuilds it, and GetMatrix
 * returns whatever was last built. The matrix uses row vectors, so translation sits in row 3 and a
 * point is scaled, then rotated, then moved. A copy starts with a dirty identity matrix of its
 * own.
 */
#include "Scene/Transform.h"

#include <gtest/gtest.h>

#include "PayloadWriter.h"

TEST(Transform, ScaleThenTranslationPlacesPoint)
{
    Transform transform;
    transform.UpdateMatrix();
    EXPECT_TRUE(transform.GetMatrix().IsIdentity());

    // Scale (2, 1, 1) then translation (5, 0, 0): point (1, 0, 0) becomes (2, 0, 0), then (7, 0,
    // 0).
    transform.SetFromComponents({2, 1, 1}, Quaternion(), {5, 0, 0});
    EXPECT_TRUE(transform.IsMatrixDirty());
    transform.UpdateMatrix();
    const Matrix4& m = transform.GetMatrix();
    EXPECT_EQ(m.GetRow(0).x, 2.0f);
    EXPECT_EQ(m.GetRow(3).x, 5.0f);
    EXPECT_EQ(m.GetRow(3).w, 1.0f);
    const Vector3 p = m.TransformPoint({1, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 7.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

TEST(Transform, RotationIsUsedAsStoredAndAppliedBeforeTranslation)
{
    // 90 degrees about Z takes +X to +Y (row vectors), then the translation.
    Transform transform;
    transform.SetFromComponents({1, 1, 1}, Quaternion::FromAxisAngle(1.5707964f, {0, 0, 1}), {0, 0, 3});
    transform.UpdateMatrix();
    const Vector3 p = transform.GetMatrix().TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
    EXPECT_NEAR(p.z, 3.0f, 1e-6f);

    // A non-unit quaternion is not normalised: (2, 0, 0, 0) scales by 4.
    Transform scaled;
    scaled.SetFromComponents({1, 1, 1}, Quaternion{2, 0, 0, 0}, {0, 0, 0});
    scaled.UpdateMatrix();
    // Reading the braces as x, y, z, w, entry (0, 0) depends only on y and z, so x = 2 leaves it
    // at 1.
    EXPECT_FLOAT_EQ(scaled.GetMatrix()(0, 0), 1.0f);
    Transform sheared;
    sheared.SetFromComponents({1, 1, 1}, Quaternion{1, 1, 0, 0}, {0, 0, 0});
    sheared.UpdateMatrix();
    // With x = y = 1 and no normalisation, entry (1, 1) = 1 − 2(1² + 0²) = −1.
    EXPECT_FLOAT_EQ(sheared.GetMatrix()(1, 1), -1.0f);
}

TEST(Transform, LoadsTheFortyByteBlockWithWLast)
{
    PayloadWriter w;
    // Ten floats make 40 bytes: translation, rotation with w last, then scale. The trailing byte
    // checks that Load stops at 40.
    w.Floats({1, 2, 3, 0, 0, 0, 1, 4, 5, 6}).U8(0xAA);
    ByteReader reader(w.bytes.data(), w.bytes.size());
    Transform transform;
    ASSERT_TRUE(transform.Load(reader));
    EXPECT_EQ(reader.Position(), 40u);
    EXPECT_TRUE(transform.GetRotation().IsIdentity());
    EXPECT_EQ(transform.GetTranslation().y, 2.0f);
    EXPECT_EQ(transform.GetScale().z, 6.0f);
    EXPECT_TRUE(transform.IsMatrixDirty());

    // A block cut short leaves the transform unchanged and fails the reader.
    ByteReader shortReader(w.bytes.data(), 39);
    Transform untouched;
    EXPECT_FALSE(untouched.Load(shortReader));
    EXPECT_TRUE(shortReader.HasFailed());
    // Scale keeps its default of 1, so nothing was partly written.
    EXPECT_EQ(untouched.GetScale().x, 1.0f);
}

TEST(Transform, CopyDropsTheCachedMatrix)
{
    Transform source;
    source.SetFromComponents({3, 3, 3}, Quaternion(), {1, 1, 1});
    source.UpdateMatrix();
    // The copy leaves the source's cached matrix behind and matches it only after its own
    // UpdateMatrix.
    Transform copy(source);
    EXPECT_TRUE(copy.IsMatrixDirty());
    EXPECT_TRUE(copy.GetMatrix().IsIdentity());
    copy.UpdateMatrix();
    EXPECT_EQ(copy.GetMatrix(), source.GetMatrix());
}
