/*
 * Exercises the free audio facade functions, which drive one global audio system over a recording
 * layer. Creating a new system destroys the previous layer before the new one starts. The facade
 * counts as initialised for a started or silent device but not for a failed one, although a failed
 * system still exists and answers with neutral values. Group and listener calls are forwarded to
 * the named groups of the layer.
 */
#include "game/audio/AudioFacade.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/AudioTestBed.h"
#include "game/audio/Sound1D.h"
#include "game/audio/SoundPlayback.h"

#include <gtest/gtest.h>

TEST(AudioFacade, IsInitialisedOnlyWhileAStartedSystemExists)
{
    EXPECT_FALSE(AudioIsInitialised());
    CallLog life;
    // Every layer writes to the same life log, so the order of starts and destroys across layers
    // shows in one list.
    auto make = [&life](const char* name, Platform::SoundSystem::StartResult result)
    {
        auto* layer = new RecordingSoundSystem();
        layer->name = name;
        layer->lifeLog = &life;
        layer->startResult = result;
        return OwnerPtr<Platform::SoundSystem>(layer);
    };
    AudioCreateWithLayer(make("first", Platform::SoundSystem::StartResult::Started));
    EXPECT_TRUE(AudioIsInitialised());
    AudioCreateWithLayer(make("second", Platform::SoundSystem::StartResult::Silent));
    // The first layer is destroyed before the second one starts.
    EXPECT_EQ(life, (CallLog{"started first", "destroyed first", "started second"}));
    EXPECT_TRUE(AudioIsInitialised()) << "a silent device still counts";
    AudioDestroy();
    EXPECT_FALSE(AudioIsInitialised());
    EXPECT_EQ(AudioGetSoundSystem(), nullptr);

    AudioCreateWithLayer(make("broken", Platform::SoundSystem::StartResult::Failed));
    EXPECT_FALSE(AudioIsInitialised());
    EXPECT_NE(AudioGetSoundSystem(), nullptr);
    // After a failed start, group volume reads back as the neutral 1.
    EXPECT_EQ(AudioGetGroupVolume(kGroupSound), 1.0f);
    AudioDestroy();
}

TEST(AudioFacade, GroupCallsReachTheNamedGroups)
{
    AudioTestBed bed;
    AudioSetGroupMute(kGroupInterface, true);
    EXPECT_EQ(AudioSetGroupPaused(kGroupGameWorld, true), Platform::SoundResult::Ok);
    AudioSetGroupVolume(kGroupMusic, 0.5f);
    // The floor is set to 2 before the listener update, so the listener's y of 1 is raised to 2.
    AudioSetListenerFloor(2.0f);
    AudioUpdateListener({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    // Only the three group calls show up in the log; the listener update is checked through the
    // layer's stored position.
    EXPECT_EQ(bed.layer->log, (CallLog{"SetGroupMute Interface on", "SetGroupPaused GameWorld on",
                                       "SetGroupVolume Music 0.5"}));
    EXPECT_EQ(AudioGetGroupVolume(kGroupMusic), 0.5f);
    EXPECT_EQ(bed.layer->listenerPosition.y, 2.0f);
}
