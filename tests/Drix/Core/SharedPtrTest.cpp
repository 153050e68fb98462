/*
 * Tests the smart pointers: SharedPtr and WeakPtr sharing a counted block, OwnerPtr with single
 * ownership, and RefPtr calling the pointee's own AddRef and Release. Tracked adjusts a caller's
 * int on construction and destruction, so tests can see exactly when an object is deleted. Each
 * SharedPtr counts once in both the strong and the weak count, and each WeakPtr counts only in the
 * weak count. An empty SharedPtr still has a block of its own. The block outlives its object for
 * as long as weak references remain.
 */
#include "Core/SharedPtr.h"
#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Core/WeakPtr.h"

#include <gtest/gtest.h>

namespace
{

// Counts live instances so tests can see exactly when an object is disposed.
struct Tracked
{
    explicit Tracked(int* live) : m_live(live) { ++*m_live; }
    // The destructor is virtual, so deleting through a Tracked pointer also runs DerivedTracked's
    // destructor.
    virtual ~Tracked() { --*m_live; }
    int* m_live;
};

struct DerivedTracked : Tracked
{
    using Tracked::Tracked;
};

TEST(SharedPtr, CountsFollowCopiesAndReleases)
{
    int live = 0;
    SharedPtr<Tracked> a(new Tracked(&live));
    EXPECT_EQ(a.GetStrongCount(), 1);
    // With one SharedPtr and no WeakPtr, both counts are 1.
    EXPECT_EQ(a.GetWeakCount(), 1);
    {
        SharedPtr<Tracked> b = a;
        WeakPtr<Tracked> w = b;
        EXPECT_EQ(a.GetStrongCount(), 2);
        // Two SharedPtrs give a strong count of 2, and together with the WeakPtr a weak count of
        // 3.
        EXPECT_EQ(a.GetWeakCount(), 3);
    }
    EXPECT_EQ(a.GetStrongCount(), 1);
    EXPECT_EQ(a.GetWeakCount(), 1);
    // Releasing the last strong reference deletes the object and leaves the pointer null.
    a.Release();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(a.IsNull());
}

TEST(SharedPtr, EmptyPointersOwnTheirOwnBlocks)
{
    SharedPtr<Tracked> empty;
    // The empty pointer's own block counts it once in each count.
    EXPECT_EQ(empty.GetStrongCount(), 1);
    EXPECT_EQ(empty.GetWeakCount(), 1);
    WeakPtr<Tracked> weak;
    // An empty WeakPtr has no strong holder but counts itself once as weak.
    EXPECT_EQ(weak.GetStrongCount(), 0);
    EXPECT_EQ(weak.GetWeakCount(), 1);
    EXPECT_TRUE(weak.Lock().IsNull());
}

TEST(SharedPtr, SelfAssignmentKeepsTheObject)
{
    int live = 0;
    SharedPtr<Tracked> a(new Tracked(&live));
    SharedPtr<Tracked>& alias = a;
    // Assigning a pointer to itself must not drop the only reference and delete the object.
    a = alias;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(a.GetStrongCount(), 1);
    EXPECT_EQ(a->m_live, &live);
}

TEST(SharedPtr, AssignmentReleasesTheOldObject)
{
    int liveA = 0;
    int liveB = 0;
    SharedPtr<Tracked> a(new Tracked(&liveA));
    SharedPtr<Tracked> b(new Tracked(&liveB));
    // Overwriting a deletes its old object; b's object now has two holders.
    a = b;
    EXPECT_EQ(liveA, 0);
    EXPECT_EQ(liveB, 1);
    EXPECT_EQ(b.GetStrongCount(), 2);
}

TEST(SharedPtr, DerivedConvertsAndIsDeletedAsItsOwnType)
{
    int live = 0;
    SharedPtr<DerivedTracked> derived(new DerivedTracked(&live));
    // The converted pointer shares the derived pointer's block, so the strong count becomes 2.
    SharedPtr<Tracked> base = derived;
    EXPECT_EQ(base.Get(), derived.Get());
    EXPECT_TRUE(base == derived);
    EXPECT_FALSE(base == nullptr);
    EXPECT_EQ(base.GetStrongCount(), 2);
    derived.Release();
    base.Release();
    // The object is deleted only after both holders release it.
    EXPECT_EQ(live, 0);
}

TEST(WeakPtr, OutlivesItsObjectAndLocksEmpty)
{
    int live = 0;
    WeakPtr<Tracked> weak;
    {
        SharedPtr<Tracked> shared(new Tracked(&live));
        weak = shared;
        SharedPtr<Tracked> locked = weak.Lock();
        EXPECT_EQ(locked.Get(), shared.Get());
        EXPECT_EQ(shared.GetStrongCount(), 2);
    }
    // The object is gone but the block stays for the weak pointer.
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(weak.IsExpired());
    EXPECT_EQ(weak.GetWeakCount(), 1);
    SharedPtr<Tracked> locked = weak.Lock();
    EXPECT_TRUE(locked.IsNull());
    EXPECT_EQ(locked.GetStrongCount(), 1); // its own null block, not the expired one
    EXPECT_EQ(weak.GetStrongCount(), 0);
}

TEST(WeakPtr, LessTreatsExpiredAsEmpty)
{
    int live = 0;
    SharedPtr<Tracked> alive(new Tracked(&live));
    WeakPtr<Tracked> toAlive = alive;
    WeakPtr<Tracked> expiredA;
    WeakPtr<Tracked> expiredB;
    {
        SharedPtr<Tracked> a(new Tracked(&live));
        SharedPtr<Tracked> b(new Tracked(&live));
        expiredA = a;
        expiredB = b;
        // While both objects are alive, the two weak pointers are not equivalent.
        EXPECT_FALSE(WeakPtr<Tracked>::Equivalent(expiredA, expiredB));
    }
    const WeakPtr<Tracked> empty;
    // Once expired, they compare as empty: equivalent to each other and to a default WeakPtr.
    EXPECT_TRUE(WeakPtr<Tracked>::Equivalent(expiredA, expiredB));
    EXPECT_TRUE(WeakPtr<Tracked>::Equivalent(expiredA, empty));
    // An expired or empty pointer orders before one to a live object.
    EXPECT_TRUE(WeakPtr<Tracked>::Less(expiredA, toAlive));
    EXPECT_FALSE(WeakPtr<Tracked>::Less(toAlive, expiredA));
    EXPECT_TRUE(WeakPtr<Tracked>::Equivalent(toAlive, WeakPtr<Tracked>(alive)));
}

// An object whose destructor drops the last weak reference to its own block:
// the release that disposed it must not use the block afterwards.
struct HoldsWeakSelf
{
    virtual ~HoldsWeakSelf() { m_self.Release(); }
    WeakPtr<HoldsWeakSelf> m_self;
};

TEST(SharedPtr, ObjectReleasingItsOwnLastWeakReference)
{
    SharedPtr<HoldsWeakSelf> shared(new HoldsWeakSelf);
    // The object now holds a weak reference to its own block.
    shared->m_self = shared;
    shared.Release(); // ASan reports a use after free if the block ends early
    SUCCEED();
}

TEST(SharedPtr, SwapExchangesWithoutChangingCounts)
{
    int live = 0;
    SharedPtr<Tracked> a(new Tracked(&live));
    SharedPtr<Tracked> b;
    Tracked* object = a.Get();
    // Swap exchanges both the objects and their blocks, so b takes over a's strong count of 1.
    SharedPtr<Tracked>::Swap(a, b);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(b.Get(), object);
    EXPECT_EQ(b.GetStrongCount(), 1);
}

TEST(OwnerPtr, DeletesOnResetAndHandsOverOnMove)
{
    int live = 0;
    OwnerPtr<Tracked> owner(new DerivedTracked(&live));
    // Moving leaves the source empty and deletes nothing.
    OwnerPtr<Tracked> other = static_cast<OwnerPtr<Tracked>&&>(owner);
    EXPECT_FALSE(owner);
    EXPECT_EQ(live, 1);
    // Reset with a new object deletes the previous one, so one object is still alive.
    other.Reset(new Tracked(&live));
    EXPECT_EQ(live, 1);
    other.Reset();
    EXPECT_EQ(live, 0);
}

// RefPtr's counting lives in the object itself; Release here only decrements and never deletes, so
// a stack object can be used.
struct SelfCounted
{
    void AddRef() { ++m_count; }
    void Release() { --m_count; }
    int m_count = 0;
};

TEST(RefPtr, AddsAndReleasesReferences)
{
    SelfCounted object;
    {
        RefPtr<SelfCounted> a(&object);
        RefPtr<SelfCounted> b = a;
        EXPECT_EQ(object.m_count, 2);
        // Assigning an empty RefPtr releases b's reference.
        b = RefPtr<SelfCounted>();
        EXPECT_EQ(object.m_count, 1);
        // Self-assignment leaves the count unchanged.
        a = a;
        EXPECT_EQ(object.m_count, 1);
    }
    // Destroying a released the last reference.
    EXPECT_EQ(object.m_count, 0);
}

} // namespace
