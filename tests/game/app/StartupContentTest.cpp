#include <gtest/gtest.h>

#include "Content/ResourceFileTags.h"
#include "Core/ByteVector.h"
#include "Drix/Content/ContentTestBed.h"
#include "FileSystem/FileSystem.h"
#include "game/app/StartupContentStandIn.h"
#include "game/audio/AudioConfiguration.h"
#include "game/match/events/FireShellEvent.h"
#include "game/match/events/PropertyArchive.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "platform/os/PosixAsyncFileIo.h"

namespace
{

struct LoadedFlag final : ContentLoadListener
{
    void OnContentLoaded() override { loaded = true; }
    bool loaded = false;
};

} // namespace

// The start-up load of the package the build made, as the application runs
// it: once processed, the rules are in and the game events carry their keys.
TEST(StartupContentStandIn, ProcessingTheRootPackageRegistersTheEventKeys)
{
    ContentTestBed bed;
    RegisterGameRuleTypes();
    RegisterCameraSettingsType();
    RegisterAudioTypes();
    Platform::PosixAsyncFileIo io;
    FileSystem::Shutdown();
    FileSystem::Init(io);

    StartupContentStandIn content(VANTORR_DATA_DIR);
    const SharedPtr<LoadedFlag> loaded(new LoadedFlag());
    content.StartLoad(bed.group.Get(), GetRootPackageName(), nullptr, WeakPtr<ContentLoadListener>(loaded));
    for (int i = 0; i < 100000 && !loaded->loaded; ++i)
        FileSystem::Update();
    ASSERT_TRUE(loaded->loaded);

    ProcessedContent processed;
    content.Process(bed.group.Get(), processed);
    EXPECT_TRUE(ContentTestBed::FatalErrors().empty());
    EXPECT_NE(processed.cameraSettings, nullptr);

    // "event_type", "player_id" and the two tiles: four scalar entries.
    ByteVector archive;
    ASSERT_EQ(WriteProperties(FireShellEvent(1, 17, 40), archive), WriteResult::Ok);
    ASSERT_GE(archive.Size(), 4u);
    EXPECT_EQ(archive[0], 4u);

    FileSystem::Shutdown();
    FileSystem::Init(bed.io);
}
