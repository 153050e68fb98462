/*
 * Exercises the scene graph in memory: creation by kind, world updates driven by dirty flags,
 * choice of the active camera, deferred removal, cloning, model bounds, and lights and cameras
 * that follow their nodes. Most nodes come from CreateChildOfKind. The counting node is
 * constructed directly and handed to AdoptChild, so the update walk can be observed. Test geometry
 * has no vertex data, so only its bounds and its index parts matter.
 */
#include <gtest/gtest.h>

#include "Rendering/Geometry.h"
#include "Scene/DirectionalLightNode.h"
#include "Scene/LookAtCameraNode.h"
#include "Scene/ModelNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/PointLightNode.h"
#include "Scene/Scene.h"

namespace
{
// A transform node that counts its world updates.
class CountingNode final : public TransformNode
{
public:
    CountingNode(Scene* scene, SceneNode* parent, StringId name) : TransformNode(scene, parent, name) {}
    // Counts each visit before deferring to the base, so a test sees exactly which nodes the
    // update walk entered.
    Aabb UpdateWorld(const Matrix4& parentWorld, bool force) override
    {
        ++visits;
        return TransformNode::UpdateWorld(parentWorld, force);
    }
    int visits = 0;
};

// Constructs the node with the parent's scene and then adopts it, so it sits in the tree like a
// created child.
CountingNode* AddCounting(SceneNode* parent, const char* name)
{
    CountingNode* node = new CountingNode(parent->GetScene(), parent, StringId(name));
    parent->AdoptChild(node);
    return node;
}

// Casts without checking, so callers must pass a kind that yields a T. An unknown kind gives a
// null pointer, as kind 9 shows in the first test.
template <class T> T* Create(SceneNode* parent, SceneNodeKind kind, const char* name)
{
    return static_cast<T*>(parent->CreateChildOfKind(static_cast<uint8_t>(kind), StringId(name)));
}

// A geometry without device buffers: bounds and parts only.
struct TestGeometry
{
    // Each loop pass adds one index-data part, so parts sets how many sub-meshes can pair with a
    // part.
    explicit TestGeometry(const Aabb& bounds, uint32_t parts = 1)
        : geometry(new Geometry(StringId("g"), nullptr, OwnerPtr<VertexData>(), bounds)),
          handle(new ResourceHandle(geometry))
    {
        for (uint32_t i = 0; i < parts; ++i)
            geometry->CreateIndexData(1, 0, false);
    }
    ~TestGeometry() { delete geometry; }
    Geometry* geometry;
    RefPtr<ResourceHandle> handle;
};
} // namespace

// A fresh scene has a root named root with no children, invalid bounds and no camera. Kind 9 is
// not a creatable kind and yields null.
TEST(Scene, NewSceneIsAnEmptyRootWithoutCamera)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    EXPECT_EQ(scene.GetRoot()->GetName(), StringId("root"));
    EXPECT_TRUE(scene.GetRoot()->GetChildren().IsEmpty());
    EXPECT_FALSE(scene.GetRoot()->GetBounds().IsValid());
    EXPECT_EQ(scene.GetActiveCamera(), nullptr);
    EXPECT_EQ(scene.GetRoot()->CreateChildOfKind(9, StringId("p")), nullptr);
}

TEST(Scene, MovedNodeUpdatesItsSubtreeAndLeavesSiblingsUnvisited)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    CountingNode* moved = AddCounting(scene.GetRoot(), "moved");
    CountingNode* child = AddCounting(moved, "child");
    CountingNode* sibling = AddCounting(scene.GetRoot(), "sibling");
    CountingNode* nephew = AddCounting(sibling, "nephew");
    // The first Update visits every node once, which the nephew's count of 1 confirms.
    child->SetTranslation({0, 1, 0});
    scene.Update();
    EXPECT_EQ(nephew->visits, 1);

    // Moving a node dirties the bounds of its ancestors up to the root, but not those of its
    // siblings.
    moved->SetTranslation({5, 0, 0});
    EXPECT_TRUE(scene.GetRoot()->AreBoundsDirty());
    EXPECT_FALSE(sibling->AreBoundsDirty());
    scene.Update();
    // The sibling answers from its clean flags; its subtree is not entered.
    EXPECT_EQ(nephew->visits, 1);
    // The child is visited again because its parent moved. Its world translation is the parent's x
    // = 5 plus its own y = 1.
    EXPECT_EQ(child->visits, 2);
    EXPECT_TRUE(ApproxEqual(child->GetWorldMatrix().GetTranslation(), Vector3{5, 1, 0}));

    // A still scene stops at the root.
    scene.Update();
    EXPECT_EQ(child->visits, 2);
}

TEST(Scene, ActiveCameraSkipsShadowCameraAndPrefersNestedCameras)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    SceneNode* root = scene.GetRoot();
    // This camera is created first but is passed over for its name, so Main becomes active.
    Create<SceneNode>(root, SceneNodeKind::PerspectiveCamera, "ShadowCamera");
    auto* direct = Create<PerspectiveCameraNode>(root, SceneNodeKind::PerspectiveCamera, "Main");
    scene.SelectActiveCamera();
    EXPECT_EQ(scene.GetActiveCamera(), direct);

    SceneNode* group = Create<SceneNode>(root, SceneNodeKind::Transform, "group");
    // A camera nested under a transform group is preferred to one directly under the root.
    auto* nested = Create<PerspectiveCameraNode>(group, SceneNodeKind::PerspectiveCamera, "Nested");
    scene.SelectActiveCamera();
    EXPECT_EQ(scene.GetActiveCamera(), nested);

    // Look-at and orthographic cameras are never candidates.
    Scene others(StringId("o"), nullptr, nullptr);
    Create<SceneNode>(others.GetRoot(), SceneNodeKind::LookAtCamera, "a");
    Create<SceneNode>(others.GetRoot(), SceneNodeKind::OrthographicCamera, "b");
    others.SelectActiveCamera();
    EXPECT_EQ(others.GetActiveCamera(), nullptr);
}

TEST(Scene, QueuedRemovalHappensAtTheEndOfTheUpdate)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    SceneNode* root = scene.GetRoot();
    SceneNode* a = Create<SceneNode>(root, SceneNodeKind::Transform, "same");
    SceneNode* b = Create<SceneNode>(root, SceneNodeKind::Transform, "same");
    Create<SceneNode>(b, SceneNodeKind::Model, "model");
    ASSERT_EQ(scene.GetModels().Size(), 1u);

    scene.QueueRemoval(b);
    scene.QueueRemoval(b); // queued once
    EXPECT_TRUE(scene.IsQueuedForRemoval(b));
    EXPECT_EQ(root->GetChildren().Size(), 2u);
    // Update deletes b together with its model child, so the scene's model list empties as well.
    scene.Update();
    // Removed by identity although its sibling shares the name.
    ASSERT_EQ(root->GetChildren().Size(), 1u);
    EXPECT_EQ(root->GetChildren()[0], a);
    EXPECT_EQ(root->GetChildNodes().Size(), 1u);
    EXPECT_TRUE(scene.GetModels().IsEmpty());
    EXPECT_FALSE(scene.IsQueuedForRemoval(b));

    // A node queued with its ancestor is deleted once, with the ancestor.
    SceneNode* parent = Create<SceneNode>(root, SceneNodeKind::Transform, "parent");
    SceneNode* child = Create<SceneNode>(parent, SceneNodeKind::Model, "child");
    scene.QueueRemoval(parent);
    scene.QueueRemoval(child);
    scene.Update();
    // Only a is left under the root, and the queued child left no model behind.
    EXPECT_EQ(root->GetChildren().Size(), 1u);
    EXPECT_TRUE(scene.GetModels().IsEmpty());
}

TEST(Scene, CloneCopiesSubtreeUnlessShallow)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    SceneNode* root = scene.GetRoot();
    auto* source = Create<TransformNode>(root, SceneNodeKind::Transform, "src");
    source->SetTranslation({1, 2, 3});
    auto* model = Create<ModelNode>(source, SceneNodeKind::Model, "m");
    model->SetVisible(false);
    Create<SceneNode>(source, SceneNodeKind::PointLight, "l");

    // With the second field false, the whole subtree is copied, keeping child order, visibility
    // and translation. The copies register with the scene, which doubles the model and light
    // counts.
    SceneNode* deep = source->Clone({root, false});
    ASSERT_EQ(deep->GetChildren().Size(), 2u);
    EXPECT_EQ(deep->GetChildren()[0]->GetName(), StringId("m"));
    EXPECT_FALSE(static_cast<ModelNode*>(deep->GetModelNodes()[0])->IsVisible());
    EXPECT_TRUE(ApproxEqual(static_cast<TransformNode*>(deep)->GetTranslation(), Vector3{1, 2, 3}));
    EXPECT_EQ(scene.GetModels().Size(), 2u);
    EXPECT_EQ(scene.GetLights().Size(), 2u);
    // Each cloned light node owns a new light object rather than sharing the source's.
    EXPECT_NE(scene.GetLights()[0]->GetLight(), scene.GetLights()[1]->GetLight());

    // With true, only the node itself is copied. The root then holds src, the deep copy and the
    // shallow copy.
    SceneNode* shallow = source->Clone({root, true});
    EXPECT_TRUE(shallow->GetChildren().IsEmpty());
    EXPECT_EQ(root->GetChildNodes().Size(), 3u);
}

TEST(Scene, ModelBoundsUseTheParentWorldMatrix)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    auto* parent = Create<TransformNode>(scene.GetRoot(), SceneNodeKind::Transform, "p");
    parent->SetTranslation({10, 0, 0});
    auto* model = Create<ModelNode>(parent, SceneNodeKind::Model, "m");
    model->SetTranslation({100, 0, 0}); // not applied to the mesh bounds
    TestGeometry geometry(Aabb({-1, -1, -1}, {1, 1, 1}));
    model->SetGeometry(geometry.handle);
    model->CreateSubMesh(StringId());
    model->OnGeometryResolved();
    scene.Update();
    // The geometry's unit box is moved by the parent's x = 10 only, so -1..1 becomes 9..11. The
    // root's bounds equal that same box.
    EXPECT_EQ(model->GetMeshBounds(), Aabb({9, -1, -1}, {11, 1, 1}));
    EXPECT_EQ(scene.GetRoot()->GetBounds(), Aabb({9, -1, -1}, {11, 1, 1}));

    // Hiding the model leaves its child model visible.
    auto* child = Create<ModelNode>(model, SceneNodeKind::Model, "c");
    model->SetVisible(false);
    EXPECT_TRUE(child->IsVisible());
    // A sub-mesh name that is not found returns the count, one past the last valid index.
    EXPECT_EQ(model->FindSubMesh(StringId("x")), model->GetSubMeshCount());
}

TEST(Scene, ModelWithoutGeometryAddsNoBoundsAndPartsPairAsFarAsTheyGo)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    auto* empty = Create<ModelNode>(scene.GetRoot(), SceneNodeKind::Model, "empty");
    empty->SetTranslation({3, 3, 3});
    scene.Update();
    // A model without geometry gives invalid bounds, and the root stays invalid because nothing
    // else adds bounds.
    EXPECT_FALSE(empty->GetMeshBounds().IsValid());
    EXPECT_FALSE(scene.GetRoot()->GetBounds().IsValid());

    TestGeometry geometry(Aabb({0, 0, 0}, {1, 1, 1}), 1);
    auto* model = Create<ModelNode>(scene.GetRoot(), SceneNodeKind::Model, "two");
    model->CreateSubMesh(StringId());
    model->CreateSubMesh(StringId());
    // Two sub-meshes meet a geometry with one part: the first pairs with part 0, and the second
    // gets no part and is not drawable.
    model->SetGeometry(geometry.handle);
    model->OnGeometryResolved();
    EXPECT_EQ((*model->SubMeshesBegin())->GetPart(), geometry.geometry->GetParts()[0].Get());
    EXPECT_EQ(model->SubMeshesBegin()[1]->GetPart(), nullptr);
    EXPECT_FALSE(model->CheckDrawable(model->SubMeshesBegin()[1]));
}

TEST(Scene, LightsAndCamerasFollowTheirNodes)
{
    Scene scene(StringId("s"), nullptr, nullptr);
    SceneNode* root = scene.GetRoot();
    auto* directional = Create<DirectionalLightNode>(root, SceneNodeKind::DirectionalLight, "sun");
    // A quarter turn about x, about pi/2 radians, gives the light the direction (0, -1, 0) checked
    // below.
    directional->SetRotation(Quaternion::FromAxisAngle(1.5707964f, {1, 0, 0}));
    auto* scaled = Create<TransformNode>(root, SceneNodeKind::Transform, "scaled");
    scaled->SetScale({2, 2, 2});
    // Under a parent scale of 2 the direction keeps that scale, so its z is read back as 2.
    auto* doubled = Create<DirectionalLightNode>(scaled, SceneNodeKind::DirectionalLight, "d");
    auto* at = Create<TransformNode>(root, SceneNodeKind::Transform, "at");
    at->SetTranslation({1, 0, 0});
    auto* point = Create<PointLightNode>(at, SceneNodeKind::PointLight, "p");
    // The light's world position is the parent's x = 1 plus its own 3, giving 4. Its bounds
    // collapse to that single point.
    point->SetTranslation({3, 0, 0});
    auto* camera = Create<PerspectiveCameraNode>(root, SceneNodeKind::PerspectiveCamera, "c");
    // A camera at z = -5 gets a view matrix that translates by +5, the inverse of its world
    // matrix.
    camera->SetTranslation({0, 0, -5});
    auto* lookAt = Create<LookAtCameraNode>(root, SceneNodeKind::LookAtCamera, "l");
    lookAt->SetTranslation({0, 0, -10});
    scene.Update();

    const Vector3 direction = directional->GetDirectionalLight()->GetDirection();
    EXPECT_NEAR(direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(direction.y, -1.0f, 1e-6f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-6f);
    EXPECT_NEAR(doubled->GetDirectionalLight()->GetDirection().z, 2.0f, 1e-6f);
    EXPECT_TRUE(ApproxEqual(point->GetPointLight()->GetPosition(), Vector3{4, 0, 0}));
    EXPECT_EQ(point->GetBounds(), Aabb({4, 0, 0}, {4, 0, 0}));
    EXPECT_TRUE(ApproxEqual(camera->GetCamera()->GetView(), Matrix4::Translation(0, 0, 5)));

    // The look-at node follows its camera's target without any dirty flag.
    const Matrix4 before = lookAt->GetWorldMatrix();
    lookAt->SetTarget({10, 0, 0});
    lookAt->InvalidateBounds(); // a visit, as any change on its path gives
    scene.Update();
    EXPECT_FALSE(ApproxEqual(before, lookAt->GetWorldMatrix()));
    // Only the orientation follows the new target; the translation stays at z = -10.
    EXPECT_EQ(lookAt->GetWorldMatrix().GetTranslation().z, -10.0f);
}
