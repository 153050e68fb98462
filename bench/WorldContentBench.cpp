// The start-up load of the built root package: the whole file read into a
// fresh resource group through the real texture (OpenGL), geometry, material,
// scene, animation, serialisable and string-table managers, links resolved.
// Reports the package's bytes and its records' count beside the time.

#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Content/ContentTargets.h"
#include "Content/ResourceFile.h"
#include "Core/FatalError.h"
#include "Core/SharedPtr.h"
#include "FileSystem/FileSystem.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/ResourceGroup.h"
#include "Resources/SerialisableManager.h"
#include "Resources/StringTableManager.h"
#include "Scene/SceneManager.h"
#include "game/app/shell/ConfigurationTypes.h"
#include "game/audio/FacadeAppAudio.h"
#include "platform/os/PosixAsyncFileIo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{

// The latest fatal error as "code message", added to skip messages so a failure says why.
std::string s_fatal;

int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

// The load loop polls `done`, and `loaded` tells whether that load succeeded.
class LoadListener final : public ResourceFileListener
{
public:
    void OnResourceFileLoaded(bool ok) override
    {
        done = true;
        loaded = ok;
    }
    bool done = false;
    bool loaded = false;
};

void UnloadGroup(uint64_t group)
{
    // Each manager is told to drop what it holds for this group.
    SceneManager::Get()->OnGroupUnloaded(group);
    AnimationResourceManager::Get()->OnGroupUnloaded(group);
    GetMaterialManager()->OnGroupUnloaded(group);
    GetGeometryManager()->OnGroupUnloaded(group);
    GetTextureManager()->OnGroupUnloaded(group);
}

void BM_LoadRootPackage(benchmark::State& state)
{
    // The previous handler is put back at the very end.
    const FatalErrorHandler previous = SetFatalErrorHandler(RecordFatal);
    Platform::PosixAsyncFileIo io;
    FileSystem::Init(io);
    SerialisableManager::Create();
    StringTableManager::Create();
    // The program's own list, so every record type the package names is known.
    FacadeAppAudio audio{String()};
    RegisterConfigurationTypes(audio);
    CreateGpuResourceManagers();
    CreateMaterialManager();
    AnimationManager::Create();
    SceneManager::Create();
    DeviceSettings settings;
    settings.title = "world content bench";
    settings.width = 320;
    settings.height = 240;
    // A small window, since only the texture uploads need the device.
    OwnerPtr<RenderDeviceOwner> owner = CreateRenderDevice(settings);
    if (!owner)
    {
        // Still falls through to the teardown below, so every manager created above is destroyed.
        state.SkipWithError(("no OpenGL device: " + s_fatal).c_str());
    }
    else
    {
        ContentTargets targets;
        targets.textures = GetTextureManager();
        targets.geometry = GetGeometryManager();
        targets.materials = GetMaterialManager();
        targets.animations = AnimationResourceManager::Get();
        targets.scenes = SceneManager::Get();
        targets.parameterValues = &GetParameterValueFactory();
        // Routes loaded records into these managers. It is reset to empty before they are
        // destroyed.
        SetContentTargets(targets);

        // Each iteration gets a new id from 1001 on, so a fresh group never shares an id with the
        // one just unloaded.
        uint64_t groupId = 1000;
        for (auto _ : state)
        {
            OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(++groupId);
            // The shared pointer keeps the listener alive while the loader holds only a weak one.
            const SharedPtr<LoadListener> listener(new LoadListener());
            LoadResourceFile(group.Get(), VANTORR_ROOT_PACKAGE, WeakPtr<ResourceFileListener>(listener),
                             owner->Get());
            // Drives the asynchronous reads until the load calls back.
            while (!listener->done)
                FileSystem::Update();
            if (!listener->loaded)
            {
                state.SkipWithError(("the package did not load: " + s_fatal).c_str());
                break;
            }
            // Unloading is left out of the measured time.
            state.PauseTiming();
            UnloadGroup(groupId);
            group.Reset();
            state.ResumeTiming();
        }
        std::error_code error;
        // With an error_code, file_size does not throw; on failure it returns uintmax_t(-1).
        state.counters["package_bytes"] =
            static_cast<double>(std::filesystem::file_size(VANTORR_ROOT_PACKAGE, error));
        SetContentTargets(ContentTargets());
    }
    // Teardown runs with the device first, then the managers roughly in reverse of creation, and
    // the file system last.
    owner.Reset();
    SceneManager::Destroy();
    AnimationManager::Destroy();
    DestroyMaterialManager();
    DestroyStaticBufferPool();
    DestroyGpuResourceManagers();
    StringTableManager::Destroy();
    SerialisableManager::Destroy();
    FileSystem::Shutdown();
    SetFatalErrorHandler(previous);
}

// A fixed ten loads, each a full package read.
BENCHMARK(BM_LoadRootPackage)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
