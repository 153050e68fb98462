/*
 * Tests that PhysicsWorld::DebugDraw writes lines into a DebugLineHelper only for objects whose
 * debug-draw flag is set. The setup runs in a set order: clear the static buffer pool, create the
 * GPU resource and material managers, then create a RenderDevice over a recording fake and its
 * pools. Teardown runs in reverse, after the inner block has destroyed the helper, scene and
 * group.
 */
#include <gtest/gtest.h>

#include "Collision/PhysicsWorld.h"
#include "CollisionTestObjects.h"
#include "DebugText/DebugLineHelper.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/ResourceGroup.h"
#include "Scene/Scene.h"
#include "fakes/RecordingGpuDevice.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <memory>

// The world draws its objects as debug lines, leaving out those whose
// debug-draw flag is clear, and puts its own drawer back afterwards.
TEST(PhysicsWorldDebugDraw, DrawsOnlyObjectsThatAskForIt)
{
    DestroyStaticBufferPool();
    CreateGpuResourceManagers();
    CreateMaterialManager();
    DeviceSettings settings;
    settings.width = 320;
    settings.height = 240;
    auto device =
        std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(new RecordingGpuDevice()));
    device->CreatePools();
    {
        OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(7);
        Scene scene(StringId("debug"), nullptr, nullptr);
        DebugLineHelper lines(&scene, group.Get(), device.get(), "Graphics/Textures/ColourPalette444.jpg");

        PhysicsWorld world;
        OwnerPtr<CollisionObject> shown = MakeCube(1, 0, 0, 0, "A");
        OwnerPtr<CollisionObject> hidden = MakeCube(1, 10, 0, 0, "A");
        world.AddObject(*shown);
        world.AddObject(*hidden);

        world.DebugDraw(lines);
        const size_t both = lines.GetLineCount();
        EXPECT_GT(both, 0u);
        // Drawing is expected to leave the Bullet world without a drawer attached.
        EXPECT_EQ(world.GetCollisionWorld()->getDebugDrawer(), nullptr);

        hidden->SetDebugDraw(false);
        lines.Update();
        world.DebugDraw(lines);
        // The two cubes are the same size, so after Update and one draw with one cube hidden, the
        // line count should be exactly half of the first draw.
        EXPECT_EQ(lines.GetLineCount() * 2, both);
    }
    device->DestroyPools();
    DestroyMaterialManager();
    DestroyGpuResourceManagers();
}
