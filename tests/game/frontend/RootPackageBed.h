#pragma once

// The root package the build made, loaded with its game rules and level
// tables, for tests of pages that read the authored campaign and texts.

#include "Content/ResourceFile.h"
#include "Drix/Content/ContentTestBed.h"
#include "FileSystem/FileSystem.h"
#include "Particles/ParticleTypes.h"
#include "game/audio/AudioConfiguration.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"
#include "platform/os/PosixAsyncFileIo.h"

#include "fakes/RecordingResourceFileListener.h"

#include <gtest/gtest.h>

#include <memory>

class RootPackageBed
{
public:
    // Loads the package through the real file system; false (with a test
    // failure) when it cannot.
    bool Load()
    {
        m_content.reset(new ContentTestBed());
        RegisterGameRuleTypes();
        RegisterCameraSettingsType();
        RegisterAudioTypes();
        RegisterParticleTypes();
        RegisterVegetationTypes();
        RegisterPostProcessSettingsType();
        FileSystem::Shutdown();
        FileSystem::Init(m_io);
        const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
        LoadResourceFile(m_content->group.Get(), VANTORR_ROOT_PACKAGE,
                         WeakPtr<ResourceFileListener>(listener), nullptr);
        for (int i = 0; i < 1000000 && listener->calls == 0; ++i)
            FileSystem::Update();
        EXPECT_TRUE(listener->calls == 1 && listener->lastLoaded) << "the root package";
        if (listener->calls != 1 || !listener->lastLoaded)
            return false;
        String failure;
        const bool rules = TryLoadGameRules(m_content->group.Get(), failure);
        EXPECT_TRUE(rules) << failure.CStr();
        return rules;
    }

    ~RootPackageBed()
    {
        if (m_content)
        {
            FileSystem::Shutdown();
            FileSystem::Init(m_content->io);
        }
    }

    ResourceGroup* Group() const { return m_content->group.Get(); }

private:
    Platform::PosixAsyncFileIo m_io;
    std::unique_ptr<ContentTestBed> m_content;
};
