/*
 * Tests the sound bank format by writing banks with WriteSoundBank and reading back their index
 * with ReadSoundBankIndex, and checks DecodeSoundFile on a generated WAV and on bytes that are not
 * sound. The damaged-bank test patches a single field of a known-good one-entry bank, or cuts it
 * short. It expects the whole read to fail and the entry list to come back empty.
 */
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundDecoder.h"

#include "fakes/TestSounds.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;

namespace
{

// Writes value little-endian, low byte first, starting at byte offset at; at + 4 must lie within
// the vector.
void PutU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

TEST(SoundBank, WrittenBankReadsBackItsEntriesAndFiles)
{
    // An empty name with no bytes is still an entry, and each entry's offset must point at its own
    // bytes inside the written bank.
    const std::vector<SoundBankFile> files = {{"a.wav", {1, 2, 3}}, {"", {}}, {"long_name.wav", {9, 8}}};
    const std::vector<uint8_t> bytes = WriteSoundBank(files);
    std::vector<SoundBankEntry> entries;
    ASSERT_TRUE(ReadSoundBankIndex(bytes.data(), bytes.size(), entries));
    ASSERT_EQ(entries.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(entries[i].name, files[i].name);
        ASSERT_EQ(entries[i].length, files[i].bytes.size());
        EXPECT_TRUE(
            std::equal(files[i].bytes.begin(), files[i].bytes.end(), bytes.begin() + entries[i].offset));
    }
}

TEST(SoundBank, DamagedBanksAreRejectedWhole)
{
    // One entry "ab" of 3 bytes: header 12, entry 10 + 2, data at 24.
    const std::vector<uint8_t> good = WriteSoundBank({{"ab", {7, 7, 7}}});
    // Data starts at 24 and holds 3 bytes, so 24 + 3 = 27; the offsets the cases patch (4, 8, 12,
    // 16 and 20) depend on this layout.
    ASSERT_EQ(good.size(), 27u);
    struct Case
    {
        const char* what;
        size_t at;
        uint32_t value;
        size_t truncateTo;
    };
    const Case cases[] = {
        {"bad magic", 0, 0x4b425358, 0},
        {"unknown version", 4, 2, 0},
        {"count past the data", 8, 2, 0},
        {"count far past the limit", 8, 0xffffffff, 0},
        {"offset inside the index", 12, 20, 0},
        {"length past the end", 16, 4, 0},
        {"offset and length wrap around", 12, 0xfffffffe, 0},
        {"name length past the end", 20, 0x00ff, 0},
        {"truncated header", 0, 0, 10},
        {"truncated index", 0, 0, 23},
        {"truncated data", 0, 0, 26},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        // A nonzero truncateTo cuts the bank instead of patching it: 10 ends inside the header, 23
        // inside the index and 26 inside the data.
        if (c.truncateTo != 0)
            bytes.resize(c.truncateTo);
        else if (c.at == 20)
        {
            // The name length is a 16-bit field, so only the two bytes at 20 and 21 are patched.
            bytes[20] = static_cast<uint8_t>(c.value);
            bytes[21] = static_cast<uint8_t>(c.value >> 8);
        }
        else
            PutU32At(bytes, c.at, c.value);
        // Starts with one entry, so the test can see that a failed read clears the list.
        std::vector<SoundBankEntry> entries(1);
        EXPECT_FALSE(ReadSoundBankIndex(bytes.data(), bytes.size(), entries)) << c.what;
        EXPECT_TRUE(entries.empty()) << c.what;
    }
}

TEST(SoundBank, WriterRefusesNamesTheFormatCannotHold)
{
    // One character past kMaxSoundBankNameLength makes the writer return an empty vector instead
    // of a bank.
    EXPECT_TRUE(WriteSoundBank({{std::string(kMaxSoundBankNameLength + 1, 'x'), {1}}}).empty());
    EXPECT_FALSE(WriteSoundBank({{std::string(kMaxSoundBankNameLength, 'x'), {1}}}).empty());
}

TEST(SoundDecoder, DecodesWavAndRejectsWhatIsNotSound)
{
    const std::vector<uint8_t> wav = MakeToneWav(1000, 22050, 2);
    DecodedSound sound;
    ASSERT_TRUE(DecodeSoundFile(wav.data(), wav.size(), sound));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.sampleRate, 22050);
    // 1000 stereo frames are counted as frames, not as samples.
    EXPECT_EQ(sound.FrameCount(), 1000u);

    const std::vector<uint8_t> junk(200, 0x5a);
    EXPECT_FALSE(DecodeSoundFile(junk.data(), junk.size(), sound));
    // Thirty bytes ends inside the WAV header, so the decode must fail rather than read past the
    // end.
    EXPECT_FALSE(DecodeSoundFile(wav.data(), 30, sound)); // cut inside the header
    EXPECT_FALSE(DecodeSoundFile(nullptr, 0, sound));
}
