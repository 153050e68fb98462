/*
 * Decodes a sound file held in memory into 16-bit PCM by handing libsndfile virtual I/O callbacks
 * over a MemoryFile, which keeps a read position within the caller's bytes. DecodeSoundFile opens
 * the data through these callbacks, checks the channel count and sample rate, then pulls frames in
 * fixed chunks until the data ends or the frame cap is passed. Any failure resets the output to an
 * empty DecodedSound.
 */
#include "platform/sound/SoundDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace Platform
{

namespace
{

// Read cursor over borrowed bytes; the bytes must stay alive until sf_close.
struct MemoryFile
{
    const uint8_t* data;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t GetLength(void* user)
{
    return static_cast<MemoryFile*>(user)->size;
}

// SEEK_SET leaves base at 0. Targets from 0 to size inclusive are accepted, so seeking exactly to
// the end works; anything outside answers -1 and keeps the old position.
sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = file.position;
    else if (whence == SEEK_END)
        base = file.size;
    const sf_count_t target = base + offset;
    if (target < 0 || target > file.size)
        return -1;
    file.position = target;
    return file.position;
}

sf_count_t Read(void* buffer, sf_count_t count, void* user)
{
    MemoryFile& file = *static_cast<MemoryFile*>(user);
    // Clamped to the bytes left, so a read past the end returns a short count, and 0 at the end.
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, file.size - file.position));
    std::memcpy(buffer, file.data + file.position, static_cast<size_t>(n));
    file.position += n;
    return n;
}

// The file is opened for reading only, so a write is answered with no bytes written.
sf_count_t Write(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t Tell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

} // namespace

bool DecodeSoundFile(const uint8_t* data, size_t size, DecodedSound& sound)
{
    sound = DecodedSound();
    if (data == nullptr || size == 0)
        return false;
    MemoryFile file{data, static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{GetLength, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* handle = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (handle == nullptr)
        return false;

    bool ok = (info.channels == 1 || info.channels == 2) && info.samplerate > 0 && info.samplerate <= 192000;
    if (ok)
    {
        sound.channels = info.channels;
        sound.sampleRate = info.samplerate;
        // Read in chunks: the frame count in a header is a claim, not a bound.
        constexpr sf_count_t kChunkFrames = 4096;
        // One chunk holds 4096 frames of every channel: 8192 samples for stereo.
        std::vector<int16_t> chunk(static_cast<size_t>(kChunkFrames * info.channels));
        for (;;)
        {
            const sf_count_t got = sf_readf_short(handle, chunk.data(), kChunkFrames);
            if (got <= 0)
                break;
            // The cap is 48000 * 60 * 20 = 57,600,000 frames; passing it fails the whole decode
            // instead of truncating.
            if (sound.FrameCount() + static_cast<size_t>(got) > kMaxDecodedFrames)
            {
                ok = false;
                break;
            }
            // Only `got` frames of the chunk are valid: for stereo, 1000 frames append 2000
            // samples.
            sound.samples.insert(sound.samples.end(), chunk.begin(),
                                 chunk.begin() + static_cast<ptrdiff_t>(got * info.channels));
        }
        // A file that opens but yields no frames fails too.
        ok = ok && sound.FrameCount() > 0;
    }
    sf_close(handle);
    if (!ok)
        sound = DecodedSound();
    return ok;
}

} // namespace Platform
