/*
 * Sets up, for one test, the process-wide state a content load needs and tears it down in reverse
 * order: recorded fatal errors are cleared and routed in, the file system runs over the fake io,
 * both managers are created, the content targets point at the bed's null managers, and the root
 * group is made. Load stores bytes as the fake file "package" and hands off to LoadFile, which
 * pumps the file system until its listener reports.
 */
#include "ContentTestBed.h"

#include "Content/ResourceFile.h"
#include "Core/StringId.h"
#include "FileSystem/FileSystem.h"
#include "Resources/SerialisableManager.h"
#include "Resources/StringTableManager.h"
#include "fakes/RecordingResourceFileListener.h"

#include <gtest/gtest.h>

namespace
{
int RecordFatalError(int code, const char* message)
{
    ContentTestBed::FatalErrors().emplace_back(code, message);
    return 0;
}
} // namespace

std::vector<std::pair<int, std::string>>& ContentTestBed::FatalErrors()
{
    // A function-local static lets the free handler reach it without a bed; the constructor clears
    // it so errors never carry over between tests.
    static std::vector<std::pair<int, std::string>> s_errors;
    return s_errors;
}

ContentTestBed::ContentTestBed()
{
    FatalErrors().clear();
    m_previousHandler = GetFatalErrorHandler();
    SetFatalErrorHandler(RecordFatalError);
    FileSystem::Init(io);
    SerialisableManager::Create();
    StringTableManager::Create();
    targets.textures = &textures;
    targets.scenes = &scenes;
    targets.materials = &materials;
    targets.geometry = &geometry;
    targets.animations = &animations;
    targets.particleSystems = &particleSystems;
    SetContentTargets(targets);
    group = ResourceGroup::CreateRoot(MakeStringId("Game").GetValue());
}

ContentTestBed::~ContentTestBed()
{
    group.Reset();
    SetContentTargets(ContentTargets());
    StringTableManager::Destroy();
    SerialisableManager::Destroy();
    FileSystem::Shutdown();
    SetFatalErrorHandler(m_previousHandler);
}

bool ContentTestBed::Load(const std::vector<uint8_t>& bytes)
{
    io.AddFile("package", bytes);
    return LoadFile("package");
}

bool ContentTestBed::LoadFile(const char* path)
{
    const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
    LoadResourceFile(group.Get(), path, WeakPtr<ResourceFileListener>(listener), nullptr);
    // Caps the pumping at 100000 updates so a load that never reports fails the expectation below
    // instead of hanging the test.
    for (int i = 0; i < 100000 && listener->calls == 0; ++i)
        FileSystem::Update();
    EXPECT_EQ(listener->calls, 1) << "the load of " << path << " never ended";
    EXPECT_EQ(FileSystem::GetPendingOperationCount(), 0u);
    progress = listener->progress;
    return listener->lastLoaded;
}
