/*
 * Tests save framing and the two storages built on it. SteamCloudStorage works on auto.sav,
 * reports each read or write before the call returns, and refuses to read when no user is logged
 * on. LocalFileStorage works on settings.dat, accepts only a frame of exactly kFramedSize bytes,
 * and delivers a read of an existing file on the next Update. Both pass through a write's failure
 * code and leave the old file in place when a write fails.
 */
#include "game/progress/LocalFileStorage.h"
#include "game/progress/SteamCloudStorage.h"

#include "Core/PacketScrambler.h"
#include "fakes/FakeStore.h"
#include "game/progress/SaveStorageFakes.h"

#include <gtest/gtest.h>

namespace
{

// Copies the bytes into the ByteVector that Write takes.
ByteVector Payload(const std::vector<uint8_t>& bytes)
{
    ByteVector payload;
    payload.AppendBytes(bytes.data(), bytes.size());
    return payload;
}

} // namespace

// The frame is the payload, its CRC-32 low byte first, all through the codec
// under the save key: undoing the codec by hand shows the check value of
// "123456789" (0xCBF43926) after the text.
TEST(SaveFraming, PayloadThenCrcLowByteFirstThenTheCodec)
{
    const std::string text = "123456789";
    const DatagramPacket framed = FrameSave(reinterpret_cast<const uint8_t*>(text.data()), 9);
    // Nine payload bytes plus four CRC bytes give 13.
    ASSERT_EQ(framed.Length(), 13u);
    PacketScrambler codec(static_cast<uint16_t>(kSaveKeyLow), kSaveKeyHigh);
    const DatagramPacket plain = codec.Decode(framed);
    const std::vector<uint8_t> expected = {'1', '2', '3',  '4',  '5',  '6', '7',
                                           '8', '9', 0x26, 0x39, 0xF4, 0xCB};
    EXPECT_EQ(std::vector<uint8_t>(plain.Data(), plain.Data() + plain.Length()), expected);
    // The first nine framed bytes differ from the text, so the codec really changes the stored
    // payload.
    EXPECT_NE(std::vector<uint8_t>(framed.Data(), framed.Data() + 9),
              std::vector<uint8_t>(text.begin(), text.end()));

    DatagramPacket back = framed;
    // UnframeSave works in place on a copy and leaves only the payload.
    ASSERT_TRUE(UnframeSave(back));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.Data()), back.Length()), text);
}

TEST(SteamCloudStorage, ReadsOnlyAWholeFrameOfThisUsersStorage)
{
    const std::vector<uint8_t> payload = {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 42};
    std::vector<uint8_t> good = Framed(payload);
    std::vector<uint8_t> flipped = good;
    // Flipping one bit of the framed file breaks the CRC check.
    flipped[3] ^= 0x10;
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    struct Case
    {
        const char* name;
        bool present;
        std::vector<uint8_t> file;
        bool loggedOn;
        int32_t failure; // -1: read succeeds
    } cases[] = {
        {"good", true, good, true, -1},
        {"missing", false, {}, true, kSaveReadMissing},
        {"empty", true, {}, true, kSaveReadDamaged},
        {"truncated", true, truncated, true, kSaveReadDamaged},
        {"flipped bit", true, flipped, true, kSaveReadDamaged},
        {"three bytes", true, {1, 2, 3}, true, kSaveReadDamaged},
        {"too large", true, std::vector<uint8_t>(kMaxSaveFileBytes + 1, 0), true, kSaveReadDamaged},
        {"signed out", true, good, false, kSaveReadUnavailable},
    };
    for (const Case& c : cases)
    {
        FakeStore store;
        store.loggedOn = c.loggedOn;
        if (c.present)
            store.files["auto.sav"] = c.file;
        SteamCloudStorage storage(store);
        const SharedPtr<RecordingSaveHandler> handler(new RecordingSaveHandler());
        storage.Read(handler);
        // Exactly one callback has run by the time Read returns; no update step is needed.
        EXPECT_EQ(handler->calls, 1) << c.name;
        EXPECT_EQ(handler->succeeded, c.failure < 0) << c.name;
        EXPECT_EQ(handler->failure, c.failure) << c.name;
        if (c.failure < 0)
        {
            EXPECT_EQ(handler->bytes, payload) << c.name;
        }
    }
}

TEST(SteamCloudStorage, AFailedWriteReportsFailureAndKeepsTheOldFile)
{
    FakeStore store;
    SteamCloudStorage storage(store);
    const SharedPtr<RecordingSaveHandler> handler(new RecordingSaveHandler());
    storage.Write(Payload({1, 2, 3}), handler);
    EXPECT_EQ(handler->written, kSaveWritten);
    EXPECT_EQ(store.files["auto.sav"], Framed({1, 2, 3}));

    store.failWrites = true;
    storage.Write(Payload({9}), handler);
    // A failed write and an unknown quota both report kSaveWriteCloudFailed, and neither touches
    // the file from the first write.
    EXPECT_EQ(handler->written, kSaveWriteCloudFailed);
    store.failWrites = false;
    store.quotaKnown = false;
    storage.Write(Payload({9}), handler);
    EXPECT_EQ(handler->written, kSaveWriteCloudFailed);
    EXPECT_EQ(store.files["auto.sav"], Framed({1, 2, 3}));
}

TEST(LocalFileStorage, ReadsOnlyAFramedSettingsRecordInTheNextUpdate)
{
    const std::vector<uint8_t> payload(140, 7);
    const std::vector<uint8_t> good = Framed(payload);
    ASSERT_EQ(good.size(), LocalFileStorage::kFramedSize);
    // Payloads of 141 and 139 bytes frame to 145 and 143 bytes. Both are rejected even though
    // their CRC is valid, because only the exact size is read.
    std::vector<uint8_t> longer = Framed(std::vector<uint8_t>(141, 7));
    std::vector<uint8_t> shorter = Framed(std::vector<uint8_t>(139, 7));
    std::vector<uint8_t> flipped = good;
    // This bit flip falls inside the framed data, so the CRC check fails.
    flipped[100] ^= 1;
    struct Case
    {
        const char* name;
        bool present;
        std::vector<uint8_t> file;
        bool readFails;
        int32_t failure;
    } cases[] = {
        {"good", true, good, false, -1},
        {"145 bytes", true, longer, false, kSaveReadDamaged},
        {"143 bytes", true, shorter, false, kSaveReadDamaged},
        {"empty", true, {}, false, kSaveReadDamaged},
        {"checksum", true, flipped, false, kSaveReadDamaged},
        {"read error", true, good, true, kSaveReadUnreadable},
        {"missing", false, {}, false, kSaveReadMissing},
    };
    for (const Case& c : cases)
    {
        FakeStore store;
        store.failReads = c.readFails;
        if (c.present)
            store.files["settings.dat"] = c.file;
        LocalFileStorage storage(store);
        const SharedPtr<RecordingSaveHandler> handler(new RecordingSaveHandler());
        storage.Read(handler);
        // For a present file, Read delivers nothing until Update. An absent file is reported
        // within Read itself.
        if (c.present)
        {
            EXPECT_EQ(handler->calls, 0) << c.name;
            storage.Update();
        }
        EXPECT_EQ(handler->calls, 1) << c.name;
        EXPECT_EQ(handler->failure, c.failure) << c.name;
        if (c.failure < 0)
        {
            EXPECT_EQ(handler->bytes, payload) << c.name;
        }
        // A second Update does not repeat the callback.
        storage.Update();
        EXPECT_EQ(handler->calls, 1) << c.name;
    }
}

TEST(LocalFileStorage, WritesOnlyWithRoomAndNeverReportsAFailedWriteAsWritten)
{
    FakeStore store;
    LocalFileStorage storage(store);
    const SharedPtr<RecordingSaveHandler> handler(new RecordingSaveHandler());
    storage.Write(Payload({1, 2}), handler);
    EXPECT_EQ(handler->written, kSaveWritten);
    const std::vector<uint8_t> old = store.files["settings.dat"];

    store.freeBytes = 5; // one short of the framed six
    storage.Write(Payload({3, 4}), handler);
    // The space check comes before writing, so the full-disk case never touches the file.
    EXPECT_EQ(handler->written, kSaveWriteNoDiskSpace);
    store.freeBytes = 1u << 20;
    store.failWrites = true;
    storage.Write(Payload({3, 4}), handler);
    EXPECT_EQ(handler->written, kSaveWriteFailed);
    // Neither failure changed the file written first.
    EXPECT_EQ(store.files["settings.dat"], old);
}
