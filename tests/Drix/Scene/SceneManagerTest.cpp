/*
 * Tests how the scene manager stores scenes by group id and scope name. It finds a scene from a
 * child group through its parent groups, and deletes a group's scenes when that group unloads. A
 * payload whose records cannot all be read is refused, and that refusal leaves the link lists
 * unchanged.
 */
#include <gtest/gtest.h>

#include "PayloadWriter.h"
#include "Resources/ResourceGroup.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneResource.h"

TEST(SceneManager, FindsThroughScopeZeroAndParentGroups)
{
    SceneManager manager;
    OwnerPtr<ResourceGroup> parent = ResourceGroup::CreateRoot(1);
    ResourceGroup* child = parent->CreateChild(2);
    const StringId scene("Level");

    // A scene in group 1 under the empty scope name is found from child group 2, even when a
    // different scope name is asked for.
    manager.GetScope(1, StringId())->CreateScene(scene, nullptr, nullptr);
    RefPtr<ResourceHandle> found = manager.FindScene(child, scene, StringId("AnyScope"));
    ASSERT_NE(GetHeldScene(found), nullptr);
    EXPECT_EQ(GetHeldScene(found)->GetName(), scene);

    // The named scope of the group itself wins.
    RefPtr<ResourceHandle> own = manager.GetScope(2, StringId("Own"))->CreateScene(scene, nullptr, nullptr);
    EXPECT_EQ(manager.FindScene(child, scene, StringId("Own")).Get(), own.Get());
    EXPECT_FALSE(manager.FindScene(child, StringId("Other"), StringId("Own")));

    // Unloading the group deletes its scenes; a held handle reports unloaded.
    manager.OnGroupUnloaded(2);
    EXPECT_FALSE(own->IsValid());
    EXPECT_NE(manager.FindScene(child, scene, StringId("Own")).Get(), own.Get());
}

TEST(SceneManager, MalformedSceneFailsAndDropsItsLinks)
{
    SceneManager manager;
    Vector<ResourceLink> textures, geometries, materials;
    geometries.PushBack(ResourceLink{});
    ResourceLinkContext links{5, &textures, &geometries, &materials};

    PayloadWriter good;
    // One model record with kind 1 and name 7, an identity transform, geometry id 3, one sub-mesh
    // with material 4, and no children. Loading it appends one geometry link and one material
    // link.
    good.U32(1).Node(1, 7).Transform().U64(3).U32(1).U64(4).U32(0);
    ByteReader goodReader(good.bytes.data(), good.bytes.size());
    ASSERT_TRUE(manager.CreateScene(1, 5, 10, nullptr, nullptr, goodReader, links));
    EXPECT_EQ(geometries.Size(), 2u);
    EXPECT_EQ(materials.Size(), 1u);

    // A model record followed by a record of kind 9.
    PayloadWriter bad;
    bad.U32(2).Node(1, 7).Transform().U64(3).U32(1).U64(4).U32(0).Node(9, 8);
    ByteReader badReader(bad.bytes.data(), bad.bytes.size());
    // The failed load adds no links and stores nothing under id 11, while scene 10 stays in the
    // scope.
    EXPECT_FALSE(manager.CreateScene(1, 5, 11, nullptr, nullptr, badReader, links));
    EXPECT_EQ(geometries.Size(), 2u);
    EXPECT_EQ(materials.Size(), 1u);
    EXPECT_FALSE(manager.GetScope(1, StringId(5))->Find(11));
    EXPECT_TRUE(manager.GetScope(1, StringId(5))->Find(10));
}
