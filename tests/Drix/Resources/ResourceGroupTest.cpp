/*
 * Tests the resource group tree and how it works with resource managers and handles. A root owns
 * its groups, and FindChild looks up children by id. Unloading a group tells every registered
 * manager, then unloads its children depth-first in creation order. RecordingManager writes each
 * unload notice into a shared string, so one log shows the order of calls across several managers.
 * Handles carry a change signal. A handle held outside the tree outlives the group's unloading but
 * is no longer valid.
 */
#include <gtest/gtest.h>

#include "Core/String.h"
#include "Resources/ResourceGroup.h"
#include "Resources/ResourceManager.h"
#include "Resources/StringTableManager.h"

namespace
{
// A manager that records the groups it is told about.
class RecordingManager final : public ResourceManager
{
public:
    // Keeps the name pointer and a reference to the log, so both must outlive the manager; the
    // tests share one log between several managers to see how their notices interleave.
    RecordingManager(const char* name, String& log) : m_name(name), m_log(log) {}

    void OnGroupUnloaded(uint64_t groupId) override
    {
        char entry[64];
        // Each entry is "name:id " with a trailing space, e.g. "A:1 ", so a test can compare a
        // whole sequence against one literal; the one-letter names and a 20-digit id fit well
        // inside 64 bytes.
        snprintf(entry, sizeof entry, "%s:%llu ", m_name, static_cast<unsigned long long>(groupId));
        m_log.Append(entry);
        // The base handler still runs, so the manager drops what it held for the group, as
        // UnloadingAGroupRemovesOnlyItsOwnScopes expects.
        ResourceManager::OnGroupUnloaded(groupId);
    }

private:
    // A scope whose Find never returns a handle, so CreateScope works in these tests without
    // holding any resource.
    class EmptyScope final : public ResourceScope
    {
        RefPtr<ResourceHandle> Find(uint64_t) const override { return RefPtr<ResourceHandle>(); }
    };
    ResourceScope* NewScope() override { return new EmptyScope(); }

    const char* m_name;
    String& m_log;
};

// FindChild with false looks at direct children only; with true it goes one level further (ids 2
// and 3) but not two (id 4).
TEST(ResourceGroupTest, FindChildLooksOneLevelFurtherOnlyWhenDeep)
{
    OwnerPtr<ResourceGroup> root = ResourceGroup::CreateRoot(1);
    ResourceGroup* child = root->CreateChild(2);
    ResourceGroup* grandchild = child->CreateChild(3);
    grandchild->CreateChild(4);
    // A second child with an existing id is accepted; lookups return the one created first.
    ResourceGroup* duplicate = root->CreateChild(2);

    EXPECT_EQ(root->FindChild(2, false), child); // the first of two equal ids
    EXPECT_NE(duplicate, child);
    EXPECT_EQ(root->FindChild(3, false), nullptr);
    EXPECT_EQ(root->FindChild(3, true), grandchild);
    EXPECT_EQ(root->FindChild(4, true), nullptr);
    EXPECT_EQ(grandchild->GetParent(), child);
    EXPECT_TRUE(child->HasParent());
    EXPECT_FALSE(root->HasParent());
}

// For each group, every manager is told in registration order (A before B) before any child
// unloads; children go depth-first in creation order, so 1, 2, 3 (under 2), 4.
TEST(ResourceGroupTest, UnloadingTellsEveryManagerThenUnloadsTheChildrenInOrder)
{
    String log;
    {
        RecordingManager first("A", log);
        RecordingManager second("B", log);
        {
            // C is destroyed before any group exists, so "C" never appears in the log.
            RecordingManager gone("C", log); // unregisters when destroyed
        }
        OwnerPtr<ResourceGroup> root = ResourceGroup::CreateRoot(1);
        ResourceGroup* child = root->CreateChild(2);
        child->CreateChild(3);
        root->CreateChild(4);
        // Resetting the owner destroys the root, which unloads the whole tree.
        root.Reset();
        EXPECT_EQ(log, "A:1 B:1 A:2 B:2 A:3 B:3 A:4 B:4 ");

        log = String();
        OwnerPtr<ResourceGroup> other = ResourceGroup::CreateRoot(5);
        ResourceGroup* removed = other->CreateChild(6);
        other->CreateChild(7);
        // Removing one child unloads only that child and its subtree; sibling 7 stays.
        removed->RemoveFromParent();
        EXPECT_EQ(log, "A:6 B:6 ");
        EXPECT_EQ(other->FindChild(6, false), nullptr);
        EXPECT_NE(other->FindChild(7, false), nullptr);
        // At the block's end `other` is destroyed before `second` and `first`, so both managers
        // are still registered when groups 5 and 7 unload.
        log = String();
    }
    EXPECT_EQ(log, "A:5 B:5 A:7 B:7 ");
}

// A manager's scopes are keyed by group id and scope id; unloading group 10 leaves group 20's two
// scopes, and unloading group 20 removes both and the group entry.
TEST(ResourceGroupTest, UnloadingAGroupRemovesOnlyItsOwnScopes)
{
    String log;
    RecordingManager manager("M", log);
    OwnerPtr<ResourceGroup> first = ResourceGroup::CreateRoot(10);
    OwnerPtr<ResourceGroup> second = ResourceGroup::CreateRoot(20);
    manager.CreateScope(20, 0);
    manager.CreateScope(20, 99);
    EXPECT_EQ(manager.FindGroup(10), nullptr);

    first->Unload(); // the manager holds nothing for it
    EXPECT_TRUE(manager.Contains(20, 0));
    EXPECT_TRUE(manager.Contains(20, 99));
    EXPECT_EQ(manager.FindScope(20, 5), nullptr);
    EXPECT_EQ(manager.FindScope(30, 0), nullptr);

    second->Unload();
    EXPECT_FALSE(manager.Contains(20, 0));
    EXPECT_EQ(manager.FindGroup(20), nullptr);
}

// Each NotifyChanged calls every connected listener once, so two notifications give 2; a handle
// built directly holds no resource and is not valid.
TEST(ResourceGroupTest, AHandleTellsItsListenersOfChanges)
{
    struct Listener final : ResourceChangedListener
    {
        void OnResourceChanged() override { ++calls; }
        int calls = 0;
    };
    RefPtr<ResourceHandle> handle(new ResourceHandle());
    SharedPtr<ResourceChangedListener> listener(new Listener());
    handle->GetChangedSignal().Connect(listener);
    handle->NotifyChanged();
    handle->NotifyChanged();
    EXPECT_EQ(static_cast<Listener*>(listener.Get())->calls, 2);
    EXPECT_FALSE(handle->IsValid());
}

// The returned handle has two references, the test's and one kept on the manager's side; unloading
// the root drops the manager's, leaving an invalid handle with a count of 1.
TEST(ResourceGroupTest, AHandleHeldElsewhereOutlivesItsResource)
{
    // Create must run before Get; Destroy pairs with it at the end.
    StringTableManager::Create();
    StringTableManager* manager = StringTableManager::Get();
    OwnerPtr<ResourceGroup> root = ResourceGroup::CreateRoot(1);
    RefPtr<ResourceHandle> held = manager->CreateTableScope(1, 0)->CreateTable(42);
    EXPECT_TRUE(held->IsValid());
    EXPECT_EQ(held->RefCount(), 2);
    root.Reset();
    EXPECT_FALSE(held->IsValid());
    EXPECT_EQ(held->RefCount(), 1);
    StringTableManager::Destroy();
}
} // namespace
