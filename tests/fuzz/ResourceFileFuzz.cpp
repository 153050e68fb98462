// The content package reader over arbitrary bytes: the package is served from
// memory by the fake file services, every record kind has a manager (the
// string-table and serialisable managers with the sample classes, null
// managers for the rest), and the load is pumped until it ends.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Content/ResourceFile.h"
#include "Drix/Content/ContentTestBed.h"
#include "Drix/Resources/SampleTypes.h"
#include "FileSystem/FileSystem.h"
#include "FuzzCheck.h"
#include "fakes/RecordingResourceFileListener.h"

namespace
{
// Far more updates than any load of a package this size needs.
constexpr int kMaxUpdates = 100000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The content tests' bed: the fake file services, every manager, a
    // fatal-error handler that records; the sample classes for the objects.
    ContentTestBed bed;
    RegisterSampleTypes();
    bed.io.AddFile("package", std::vector<uint8_t>(data, data + size));
    const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
    LoadResourceFile(bed.group.Get(), "package", WeakPtr<ResourceFileListener>(listener), nullptr);
    for (int i = 0; i < kMaxUpdates && listener->calls == 0; ++i)
        FileSystem::Update();
    const int calls = listener->calls;
    const bool loaded = listener->lastLoaded;

    // The load ends, once, with nothing left in flight and the file closed;
    // it fails with exactly one fatal error 1 or loads without one.
    FuzzCheck(calls == 1);
    FuzzCheck(FileSystem::GetPendingOperationCount() == 0);
    FuzzCheck(bed.io.openCount == 1 && bed.io.closeCount == 1);
    const auto& errors = ContentTestBed::FatalErrors();
    FuzzCheck(errors.size() == (loaded ? 0u : 1u));
    FuzzCheck(errors.empty() || errors.front().first == 1);
    return 0;
}
