// Our table-driven CRC-32 against zlib's crc32 on a datagram-sized buffer and
// a large one; both must give the same value.
#include "Core/Crc32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{

// A fixed seed gives every run and both benchmarks the same bytes; each draw keeps only its low
// eight bits.
std::vector<uint8_t> RandomBytes(size_t size)
{
    std::mt19937 generator(1234);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(generator());
    return bytes;
}

void BM_Crc32Ours(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = RandomBytes(static_cast<size_t>(state.range(0)));
    // Checked once before timing: a value different from zlib's, started from 0, ends this
    // benchmark with an error instead of a time.
    if (Crc32::Checksum(bytes.data(), bytes.size()) !=
        static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size()))))
    {
        state.SkipWithError("checksums differ from zlib");
        return;
    }
    // DoNotOptimize keeps the result so the call is not removed.
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32::Checksum(bytes.data(), bytes.size()));
    // Bytes per iteration times iterations lets the library report throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Crc32Zlib(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = RandomBytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_Crc32Ours)->Arg(1400)->Arg(64 * 1024);
BENCHMARK(BM_Crc32Zlib)->Arg(1400)->Arg(64 * 1024);
