/*
 * Tests reflected array properties bound to fields of a test class. It covers resizing, range
 * erase, inserts and replacements and the callbacks each reports, and the refusal of out-of-range
 * indices and of objects of another class. It also covers object arrays that store null for
 * elements of the wrong class, and scalar properties built from member functions with a separate
 * load setter. The callbacks write into one global log, which SetUp resets before each test along
 * with the four starting counts.
 */
#include <initializer_list>

#include <gtest/gtest.h>

#include "Reflection/ArrayProperty.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ScalarProperty.h"
#include "TestTypes.h"

namespace
{
// Records what the array callbacks are told.
struct CallbackLog
{
    // calls holds one word per callback in call order; removed holds the values handed to the
    // removal callback.
    String calls;
    Vector<int32_t> removed;
};
CallbackLog g_log;

class Herd : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(Herd)

public:
    Vector<int32_t> counts;
    Vector<Animal*> members;

    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { m_size = size; }
    // Adds 1000 so a test can tell a load from a plain set.
    void LoadSize(const int32_t& size) { m_size = size + 1000; }

private:
    int32_t m_size = 0;
};

DRIX_DEFINE_REFLECTED_TYPE(Herd, ReflectedObject, "test_herd")

// A class unrelated to Herd with the same fields: were a property of Herd to
// skip its class check, it would change a flock's fields unnoticed.
class Flock : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(Flock)

public:
    Vector<int32_t> counts;
    Vector<Animal*> members;
    int32_t size = 0;
};

DRIX_DEFINE_REFLECTED_TYPE(Flock, ReflectedObject, "test_flock")

void Append(String& text, const char* call, size_t a, size_t b)
{
    char buffer[48];
    // Appends, for instance, inserted(4,1) followed by a space.
    snprintf(buffer, sizeof buffer, "%s(%zu,%zu) ", call, a, b);
    text.Append(buffer);
}

ArrayCallbacks<Herd, int32_t> LoggingCallbacks()
{
    ArrayCallbacks<Herd, int32_t> callbacks;
    // The lambdas capture nothing and reach the log through the global g_log.
    callbacks.onChanged = [](Herd*) { g_log.calls.Append("changed "); };
    callbacks.onInserted = [](Herd*, size_t first, size_t count)
    { Append(g_log.calls, "inserted", first, count); };
    callbacks.onReplaced = [](Herd*, size_t first, size_t count)
    { Append(g_log.calls, "replaced", first, count); };
    callbacks.onRemoved = [](Herd*, Iterator<int32_t>& removed)
    {
        g_log.calls.Append("removed ");
        // Drains the iterator, so removed values land in the order it yields them.
        for (; !removed.AtEnd(); removed.Next())
            g_log.removed.PushBack(removed.Current());
    };
    return callbacks;
}

class ArrayPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestTypes();
        g_log = CallbackLog();
        for (int32_t value : {10, 20, 30, 40})
            herd.counts.PushBack(value);
    }

    String Counts() const
    {
        String text;
        for (int32_t value : herd.counts)
        {
            char buffer[16];
            snprintf(buffer, sizeof buffer, "%d ", value);
            text.Append(buffer);
        }
        return text;
    }

    // Only counts logs its callbacks; members is bound with none.
    ArrayProperty<Herd, int32_t> counts{Key("counts"), &Herd::counts, LoggingCallbacks()};
    ObjectArrayProperty<Herd, Animal> members{Key("members"), &Herd::members};
    Herd herd;
};

TEST_F(ArrayPropertyTest, ResizeDropsTheTailOrKeepsTheElements)
{
    // Resize reports only a change, neither an insert nor a removal, and grows with zeros.
    counts.Resize(&herd, 2);
    EXPECT_EQ(Counts(), "10 20 ");
    counts.Resize(&herd, 4);
    EXPECT_EQ(Counts(), "10 20 0 0 ");
    EXPECT_EQ(counts.Size(&herd), 4u);
    EXPECT_EQ(g_log.calls, "changed changed ");
}

TEST_F(ArrayPropertyTest, EraseRangeReportsTheRemovedValuesInOrder)
{
    // Removes two elements from index 1, that is 20 and 30; the change is reported before the
    // removal.
    counts.EraseRange(&herd, 1, 2);
    EXPECT_EQ(Counts(), "10 40 ");
    EXPECT_EQ(g_log.calls, "changed removed ");
    ASSERT_EQ(g_log.removed.Size(), 2u);
    EXPECT_EQ(g_log.removed[0], 20);
    EXPECT_EQ(g_log.removed[1], 30);

    // A range past the end is refused whole.
    counts.EraseRange(&herd, 1, 5);
    EXPECT_EQ(Counts(), "10 40 ");
}

TEST_F(ArrayPropertyTest, ModifyingOperationsCallTheirCallbacks)
{
    const int32_t five = 5;
    // Trace: the push gives 10 20 30 40 5 and is reported as an insert at the old size 4; the
    // insert at 0 gives 5 10 20 30 40 5; setting index 2 replaces 20.
    counts.PushBack(&herd, &five);
    counts.InsertAt(&herd, 0, &five);
    counts.SetAt(&herd, 2, &five);
    EXPECT_EQ(Counts(), "5 10 5 30 40 5 ");
    EXPECT_EQ(g_log.calls, "changed inserted(4,1) changed inserted(0,1) changed replaced(2,1) ");

    g_log.calls = String();
    VectorCopyIterator<int32_t> values(Vector<int32_t>(herd.counts));
    Vector<int32_t> two;
    two.PushBack(7);
    two.PushBack(8);
    VectorCopyIterator<int32_t> assign(two);
    // The range forms take the object by reference. Assigning 7 8 from index 1 replaces 10 and 5,
    // then inserting 7 8 at 0 shifts everything by two.
    counts.AssignRange(herd, 1, assign);
    VectorCopyIterator<int32_t> insert(two);
    counts.InsertRange(herd, 0, insert);
    EXPECT_EQ(Counts(), "7 8 5 7 8 30 40 5 ");
    EXPECT_EQ(g_log.calls, "changed replaced(1,2) changed inserted(0,2) ");

    int32_t read = 0;
    counts.GetAt(&herd, 3, &read);
    EXPECT_EQ(read, 7);
    auto all = counts.CreateIterator(herd);
    EXPECT_EQ(all->Count(), 8u);
}

TEST_F(ArrayPropertyTest, OperationsOnAnObjectOfAnotherClassOrPastTheEndDoNothing)
{
    Flock flock;
    flock.counts.PushBack(1);
    const int32_t five = 5;
    // The flock holds one count, yet Size reports 0 because the property belongs to Herd.
    EXPECT_EQ(counts.Size(&flock), 0u);
    counts.PushBack(&flock, &five);
    counts.Resize(&flock, 3);
    ASSERT_EQ(flock.counts.Size(), 1u);
    EXPECT_EQ(flock.counts[0], 1);
    // Index 4 equals the size, so the set is refused; the insert at 9 is also past the end, and
    // neither is logged.
    counts.SetAt(&herd, 4, &five);
    counts.InsertAt(&herd, 9, &five);
    EXPECT_EQ(Counts(), "10 20 30 40 ");
    EXPECT_EQ(g_log.calls, "");
}

TEST_F(ArrayPropertyTest, ArraysOfObjectsStoreNullForAnObjectOfTheWrongClass)
{
    EXPECT_EQ(members.GetValueType(), ValueType::ObjectReference);
    EXPECT_STREQ(members.ElementTypeName(), "test_animal");
    Dog dog;
    Stone stone;
    members.Resize(&herd, 2);
    ReflectedObject* value = &dog;
    members.SetAt(&herd, 0, &value);
    value = &stone;
    // The stone is of the wrong class for the element type, so slot 1 stores null.
    members.SetAt(&herd, 1, &value);
    EXPECT_EQ(herd.members[0], &dog);
    EXPECT_EQ(herd.members[1], nullptr);

    ReflectedObject* read = nullptr;
    members.GetAt(&herd, 0, &read);
    EXPECT_EQ(read, &dog);
    // value still points at the stone, so the appended element is null too.
    members.PushBack(&herd, &value);
    EXPECT_EQ(herd.members.Size(), 3u);
    EXPECT_EQ(herd.members[2], nullptr);

    auto objects = members.CreateObjectIterator(&herd);
    ASSERT_EQ(objects->Count(), 3u);
    EXPECT_EQ(objects->Current(), &dog);
}

TEST_F(ArrayPropertyTest, MemberFunctionBindingsUseTheLoadSetterForLoading)
{
    OwnerPtr<ScalarPropertyDescriptor> size(
        MakeScalarProperty<&Herd::GetSize, &Herd::SetSize, &Herd::LoadSize>(Key("size")));
    EXPECT_EQ(size->GetValueType(), ValueType::Int32);
    const int32_t seven = 7;
    size->Set(&herd, &seven);
    EXPECT_EQ(herd.GetSize(), 7);
    // SetLoaded goes through LoadSize, so 7 becomes 1007.
    size->SetLoaded(&herd, &seven);
    EXPECT_EQ(herd.GetSize(), 1007);
}
} // namespace
