#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

// A sound bank is one file holding a numbered list of sound files (any format
// libsndfile reads). Little-endian layout:
//   "VSBK", u32 version (1), u32 count,
//   count index entries { u32 offset, u32 length, u16 name length, name },
//   then the sound files, each inside the file after the index.
// Sub-sound i of a bank is entry i.
struct SoundBankEntry
{
    uint32_t offset = 0;
    uint32_t length = 0;
    std::string name;
};

struct SoundBankFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

constexpr uint32_t kSoundBankVersion = 1;
constexpr uint32_t kMaxSoundBankEntries = 65536;
constexpr size_t kMaxSoundBankNameLength = 255;

// Reads the index of a bank held in memory. Checks every count and length
// against the bytes that remain and every entry against the data area; on any
// fault returns false and leaves `entries` empty.
bool ReadSoundBankIndex(const uint8_t* data, size_t size, std::vector<SoundBankEntry>& entries);

// The bytes of a bank holding `files` in order; empty when a name or the total
// size does not fit the format.
std::vector<uint8_t> WriteSoundBank(const std::vector<SoundBankFile>& files);

} // namespace Platform
