#include <gtest/gtest.h>

#include "Scene/ParticleEffectNode.h"
#include "Scene/ParticleSystemNode.h"
#include "Scene/Scene.h"
#include "fakes/FakeParticleSystem.h"
#include "fakes/NullParticleSystemFactory.h"

namespace
{
// A scene on the fake factory with a parent node at x = 5, and a shared fake
// manager.
class ParticleNodeTest : public testing::Test
{
protected:
    ParticleNodeTest()
    {
        m_parent = static_cast<TransformNode*>(m_scene.GetRoot()->CreateChildOfKind(0, StringId("parent")));
        m_parent->SetTranslation({5, 0, 0});
    }

    // A node of either kind under the parent.
    SceneNode* Create(bool effect, const char* configuration, const char* name = "fx")
    {
        const ParticleConfigurationKey key{StringId(configuration), StringId()};
        if (effect)
            return m_parent->CreateChildWithInstance(nullptr, key, StringId(name), m_manager);
        return m_parent->CreateChild(nullptr, key, StringId(name), m_manager);
    }

    bool IsChild(const SceneNode* node) const
    {
        for (const SceneNode* child : m_parent->GetChildren())
        {
            if (child == node)
                return true;
        }
        return false;
    }

    FakeParticleFactory m_factory;
    Scene m_scene{StringId("scene"), nullptr, &m_factory};
    TransformNode* m_parent = nullptr;
    SharedPtr<ParticleSystemManager> m_manager{new FakeParticleManager()};
    FakeParticleManager& m_fakeManager = static_cast<FakeParticleManager&>(*m_manager);
};
} // namespace

// A polling node goes once its instance is inactive; an effect node once it is
// told the effect finished. Either way it is deleted in the next update, which
// no longer places the instance, and the instance goes with it.
TEST_F(ParticleNodeTest, NodesFollowTheirEffectAndGoWhenItIsOver)
{
    for (bool effect : {false, true})
    {
        SceneNode* node = Create(effect, "ShellTrail");
        EXPECT_EQ(node->GetKind(), effect ? SceneNodeKind::ParticleEffect : SceneNodeKind::ParticleSystem);
        EXPECT_EQ(m_parent->GetTypedChildren(node->GetKind()).Size(), 1u);
        FakeParticleInstance* instance = m_fakeManager.Last();
        ASSERT_NE(instance, nullptr);

        m_scene.Update();
        m_scene.Update();
        ASSERT_EQ(instance->worlds.size(), 2u);
        EXPECT_FLOAT_EQ(instance->worlds.back().GetTranslation().x, 5.0f);

        if (effect)
            instance->Finish();
        else
            instance->active = false;
        m_scene.Update();
        EXPECT_FALSE(IsChild(node)) << effect;
        EXPECT_TRUE(m_fakeManager.instances.empty());
        EXPECT_EQ(m_fakeManager.removed.back(), instance);
        EXPECT_EQ(instance->worlds.size(), 2u);
    }
}

TEST_F(ParticleNodeTest, AnEffectFinishedDuringAFrameIsNotPlacedAgain)
{
    ParticleEffectNode* node = static_cast<ParticleEffectNode*>(Create(true, "Impact"));
    FakeParticleInstance* instance = m_fakeManager.Last();
    m_scene.Update();
    instance->Finish();
    EXPECT_TRUE(node->IsFinished());
    EXPECT_TRUE(IsChild(node));
    m_scene.Update();
    EXPECT_FALSE(IsChild(node));
    EXPECT_EQ(instance->worlds.size(), 1u);
    // The instance never calls back into the deleted node.
    instance->Finish();
}

// Without an instance (an unknown configuration, or the null factory) nothing
// is forwarded: the polling node goes at its first update, the effect node
// stays until its parent deletes it.
TEST_F(ParticleNodeTest, NodesWithoutAnInstanceForwardNothing)
{
    NullParticleSystemFactory nullFactory;
    Scene nullScene(StringId("null"), nullptr, &nullFactory);
    Scene noFactoryScene(StringId("none"), nullptr, nullptr);
    for (Scene* scene : {&m_scene, &nullScene, &noFactoryScene})
    {
        SceneNode* root = scene->GetRoot()->CreateChildOfKind(0, StringId("holder"));
        const ParticleConfigurationKey unknown{StringId("Unknown"), StringId()};
        ParticleSystemNode* polling = root->CreateChild(nullptr, unknown, StringId("a"), m_manager);
        ParticleEffectNode* effect =
            root->CreateChildWithInstance(nullptr, unknown, StringId("b"), m_manager);
        EXPECT_EQ(polling->GetInstance(), nullptr);
        EXPECT_EQ(effect->GetInstance(), nullptr);
        effect->SetColourMultiplier(0.5f, 0.5f, 0.5f, 1);
        polling->Stop();

        scene->Update();
        scene->Update();
        ASSERT_EQ(root->GetChildren().Size(), 1u);
        EXPECT_EQ(root->GetChildren()[0], effect);
        EXPECT_TRUE(m_fakeManager.instances.empty());
        effect->RemoveFromParent();
        EXPECT_TRUE(root->GetChildren().IsEmpty());
    }
}

TEST_F(ParticleNodeTest, DeletingTheParentRemovesTheInstancesAtOnce)
{
    // Two nodes of one name: removal is by pointer.
    SceneNode* first = Create(false, "Leaves", "same");
    SceneNode* second = Create(false, "Leaves", "same");
    Create(true, "Smoke");
    ASSERT_EQ(m_fakeManager.instances.size(), 3u);
    ParticleSystemInstance* secondInstance = static_cast<ParticleSystemNode*>(second)->GetInstance();
    second->RemoveFromParent();
    EXPECT_TRUE(IsChild(first));
    ASSERT_EQ(m_fakeManager.instances.size(), 2u);
    EXPECT_EQ(m_fakeManager.removed, std::vector<ParticleSystemInstance*>{secondInstance});

    // A clone of the parent leaves the particle nodes out.
    NodeCloneContext context{m_scene.GetRoot(), false};
    SceneNode* copy = m_parent->Clone(context);
    EXPECT_TRUE(copy->GetChildren().IsEmpty());
    EXPECT_EQ(m_fakeManager.instances.size(), 2u);

    m_parent->RemoveFromParent();
    EXPECT_TRUE(m_fakeManager.instances.empty());
    EXPECT_EQ(m_fakeManager.removed.size(), 3u);
    m_scene.Update();
}

TEST_F(ParticleNodeTest, EffectNodesPassTheColourMultiplierOn)
{
    ParticleEffectNode* node = static_cast<ParticleEffectNode*>(Create(true, "CloudDeck"));
    node->SetColourMultiplier(0.25f, 0.5f, 0.75f, 1);
    EXPECT_EQ(m_fakeManager.Last()->colour, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
}
