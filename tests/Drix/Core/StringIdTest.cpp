#include "Core/StringId.h"
#include "Core/Crc64.h"
#include "Core/NameRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Check values of the engine's CRC-64 (arithmetic shift, MSB-first ECMA-182
// table). "abc" is the stated check value; the others come from an independent
// reference implementation of the same update rule.
TEST(Crc64, CheckValues)
{
    const struct
    {
        const char* text;
        uint64_t id;
    } cases[] = {
        {"", 0},
        {"abc", 0xD1B5A6B1CD1528BCull},
        {"a", 0xCE73F427ACC0A965ull},
        {"123456789", 0x0AB4744A78BA54C9ull},
        {"Game", 0x922DF6DCD7B092D8ull},
        {"VIRErer.DrixResourcePC_Windows", 0x1EC943E559B0A457ull},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Crc64(c.text), c.id) << c.text;
        EXPECT_EQ(Crc64(c.text, std::strlen(c.text)), c.id) << c.text;
        EXPECT_EQ(StringId(c.text).GetValue(), c.id) << c.text;
        EXPECT_EQ(MakeStringId(String(c.text)).GetValue(), c.id) << c.text;
    }
    EXPECT_EQ(Crc64("abc", 0), 0u);
    // Bytes above 0x7F and an embedded zero, which only the counted form sees.
    const unsigned char bytes[] = {0xE9, 0x00, 0xFF};
    EXPECT_EQ(Crc64(bytes, sizeof(bytes)), 0x92314685A1276065ull);
}

TEST(StringId, HashCombineAndComparison)
{
    EXPECT_EQ(HashCombine(12345u, 0u), 12345u);
    EXPECT_EQ(HashCombine(0u, 1u), 65599u);
    EXPECT_EQ(HashCombine(1u, 0xFFFFFFFFFFFFFFFFull), uint64_t{1} - 65599u); // wraps
    const StringId abc("abc");
    EXPECT_EQ(HashCombine(abc, StringId()), abc);
    EXPECT_TRUE(StringId().IsNone());
    EXPECT_TRUE(StringId("").IsNone());
    EXPECT_EQ(StringId(0xD1B5A6B1CD1528BCull), abc);
    EXPECT_NE(StringId("abd"), abc);
}

class CollectingListener : public NameListener
{
public:
    void OnNameRegistered(String name, uint64_t id) override
    {
        m_names.Append(name);
        m_names.PushBack(';');
        m_lastId = id;
    }
    String m_names;
    uint64_t m_lastId = 0;
};

TEST(NameRegistry, AnnouncesEveryIdMadeFromText)
{
    SharedPtr<CollectingListener> listener(new CollectingListener);
    ConnectNameListener(listener);
    StringId first("TN_Root");
    MakeStringId(String("Label_Start"));
    StringId fromValue(42u); // not made from text: not announced
    EXPECT_TRUE(listener->m_names == "TN_Root;Label_Start;") << listener->m_names.CStr();
    EXPECT_EQ(listener->m_lastId, Crc64("Label_Start"));
    GetNameRegistry().Disconnect(listener);
    StringId after("after");
    EXPECT_TRUE(listener->m_names == "TN_Root;Label_Start;");
    EXPECT_EQ(GetNameRegistry().GetListenerCount(), 0u);
    (void)first;
    (void)fromValue;
    (void)after;
}

} // namespace
