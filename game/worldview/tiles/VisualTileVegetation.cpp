// The vegetation of neutral tiles: the models chosen once when the tile was
// built, placed on the locators of whichever neutral model it shows, and the
// trees that drop leaves.

#include "Math/Quaternion.h"
#include "Scene/TransformNode.h"
#include "game/animation/FindNodeByName.h"
#include "game/worldview/tiles/VisualSceneInstance.h"
#include "game/worldview/tiles/VisualTile.h"
#include "game/worldview/tiles/VisualTileWorld.h"

void VisualTile::PlaceAllVegetation()
{
    m_trees.Clear();
    for (StringId key : m_vegetationKeys)
        PlaceVegetation(key);
}

void VisualTile::PlaceVegetation(StringId locatorId)
{
    const Vector<VegetationSpawn>* spawns = m_vegetation.Find(locatorId);
    TransformNode* locator = Find(locatorId);
    // A key with no locator in this model is skipped.
    if (spawns == nullptr || locator == nullptr)
        return;
    const StringId tree("tree01");
    for (const VegetationSpawn& spawn : *spawns)
    {
        InstantiateVisualSceneNode(m_group, locator, StringId(spawn.model.CStr()),
                                   StringId("vegetation_TRANSFORM"));
        locator->SetScale(Vector3{spawn.scale, spawn.scale, spawn.scale});
        locator->SetRotation(Quaternion::FromAxisAngle(spawn.rotation, Vector3{0.0f, 1.0f, 0.0f}));
        if (StringId(spawn.model.CStr()) == tree)
            m_trees.PushBack(TreeRecord{locator, LeafTree()});
    }
}

void VisualTile::PlayLeavesEffect(int index)
{
    if (index < 0 || index >= GetTreeCount())
        return;
    const StringId leaves("Leaves");
    m_trees[static_cast<size_t>(index)].node->CreateChild(m_group, {leaves, leaves},
                                                          StringId("leaves_effect"), m_world->GetParticles());
}
