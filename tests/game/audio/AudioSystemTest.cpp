/*
 * Tests AudioSystem directly over a recording layer. It covers the group tree Init builds, volume
 * clamping, what a disabled system does, bank loading through PollLoads, how play requests are
 * answered, listener placement and release. Make replaces the system with a fresh one, so a test
 * can compare start results in sequence. Answers to play requests are gathered by a listener as
 * "loaded" or "dropped" text in the order they arrive.
 */
#include "game/audio/AudioSystem.h"

#include "fakes/RecordingSoundSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// Remembers how each request was answered: "loaded <play id>" or
// "dropped <play id>".
class RecordingListener final : public SoundLoadListener
{
public:
    // The sound handle is ignored; only the play id is recorded.
    void OnLoaded(Platform::SoundHandle, const SharedPtr<SoundPlayRequest>& request) override
    {
        answers.push_back("loaded " + std::to_string(request->playId));
    }
    void OnPlayDropped(const SharedPtr<SoundPlayRequest>& request) override
    {
        answers.push_back("dropped " + std::to_string(request->playId));
    }
    std::vector<std::string> answers;
};

// A request carries nothing but its play id, which is how answers are matched to requests.
SharedPtr<SoundPlayRequest> Request(uint32_t playId)
{
    SharedPtr<SoundPlayRequest> request(new SoundPlayRequest());
    request->playId = playId;
    return request;
}

class AudioSystemTest : public ::testing::Test
{
protected:
    // A system over a fresh recording layer started with `result`.
    void Make(Platform::SoundSystem::StartResult result = Platform::SoundSystem::StartResult::Started)
    {
        // m_layer is a borrowed pointer; the system owns the layer, and the pointer is valid only
        // while m_system holds that system.
        m_layer = new RecordingSoundSystem();
        m_layer->startResult = result;
        // Reset destroys the previous system and its layer, so any earlier m_layer value must no
        // longer be used.
        m_system.Reset(new AudioSystem(OwnerPtr<Platform::SoundSystem>(m_layer)));
        m_system->Init();
    }
    void LoadBanks()
    {
        // This only starts the opens; with this layer they finish only when FinishOpens is called.
        m_system->Load1DBank("sound_1d.bank");
        m_system->Load3DBank("sound_3d.bank");
        m_system->LoadMusicBank("music.bank");
    }

    RecordingSoundSystem* m_layer = nullptr;
    OwnerPtr<AudioSystem> m_system;
    RecordingListener m_listener;
};

} // namespace

TEST_F(AudioSystemTest, InitBuildsTheSevenGroupTree)
{
    Make();
    ASSERT_TRUE(m_system->IsEnabled());
    // Seven groups are master plus the six created. The order of attaching under Sound (Interface,
    // Menu, GameWorld) differs from the order of creation.
    EXPECT_EQ(m_layer->log,
              (CallLog{"Start", "CreateGroup Sound", "CreateGroup Music", "CreateGroup Ambience",
                       "CreateGroup Menu", "CreateGroup Interface", "CreateGroup GameWorld",
                       "AddGroup master Sound", "AddGroup master Music", "AddGroup master Ambience",
                       "AddGroup Sound Interface", "AddGroup Sound Menu", "AddGroup Sound GameWorld"}));
    EXPECT_EQ(m_system->GetChannelGroup(kGroupMaster), m_layer->GetMasterGroup());
    EXPECT_EQ(m_system->GetChannelGroup(kGroupGameWorld), m_layer->GroupNamed("GameWorld"));
    // Index 7 is one past the last group, so it gives a zero handle and an empty name.
    EXPECT_EQ(m_system->GetChannelGroup(7), 0u);
    EXPECT_TRUE(GetChannelGroupName(7).IsEmpty());

    // No output device: the layer runs silently and the system works.
    Make(Platform::SoundSystem::StartResult::Silent);
    EXPECT_TRUE(m_system->IsEnabled());
    EXPECT_NE(m_layer->GroupNamed("GameWorld"), 0u);
}

TEST_F(AudioSystemTest, GroupVolumesAreClampedAndNeutralWhileDisabled)
{
    Make();
    const struct
    {
        float set;
        float expected;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& c : cases)
    {
        m_system->SetGroupVolume(kGroupSound, c.set);
        EXPECT_FLOAT_EQ(m_system->GetGroupVolume(kGroupSound), c.expected) << c.set;
    }
    // The checks show the first argument going to master, the third to music and the fourth to
    // ambience, each clamped.
    m_system->SetMainVolumes(2.0f, 0.5f, -1.0f, 0.25f);
    EXPECT_EQ(m_system->GetGroupVolume(kGroupMaster), 1.0f);
    EXPECT_EQ(m_system->GetGroupVolume(kGroupMusic), 0.0f);
    EXPECT_EQ(m_system->GetGroupVolume(kGroupAmbience), 0.25f);

    // The device would not start: disabled, nothing reaches the layer.
    Make(Platform::SoundSystem::StartResult::Failed);
    EXPECT_FALSE(m_system->IsEnabled());
    m_system->SetGroupVolume(kGroupSound, 0.2f);
    // While disabled, the volume reads back as 1, pausing reports Ok, loads start nothing and a
    // play is dropped at once. Only "Start" ever reaches the layer.
    EXPECT_EQ(m_system->GetGroupVolume(kGroupSound), 1.0f);
    EXPECT_EQ(m_system->SetGroupPaused(kGroupGameWorld, true), Platform::SoundResult::Ok);
    LoadBanks();
    EXPECT_FALSE(m_system->IsLoading());
    EXPECT_FALSE(m_system->RequestPlay(kBankWave1D, 0, &m_listener, Request(1)));
    EXPECT_EQ(m_listener.answers, std::vector<std::string>{"dropped 1"});
    EXPECT_EQ(m_layer->log, CallLog{"Start"});
}

TEST_F(AudioSystemTest, LoadingLastsUntilEveryBankHasOpenedOrFailed)
{
    Make();
    // The layer fails the open of this path.
    m_layer->failingPaths = {"sound_3d.bank"};
    LoadBanks();
    EXPECT_TRUE(m_system->IsLoading());
    // The first poll comes before any open has finished, so loading goes on.
    m_system->PollLoads();
    EXPECT_TRUE(m_system->IsLoading());
    m_layer->FinishOpens();
    m_system->PollLoads();
    EXPECT_FALSE(m_system->IsLoading()) << "a failed bank does not hold start-up";

    // The failed bank's plays are dropped; the others play.
    EXPECT_FALSE(m_system->RequestPlay(kBankWave3D, 0, &m_listener, Request(1)));
    // A play on an open bank returns true and is answered "loaded" at once. A wave index of 99 or
    // a bank of 7 is dropped, and the answers come in request order.
    EXPECT_TRUE(m_system->RequestPlay(kBankWave1D, 2, &m_listener, Request(2)));
    EXPECT_FALSE(m_system->RequestPlay(kBankWave1D, 99, &m_listener, Request(3))) << "no such wave";
    EXPECT_FALSE(m_system->RequestPlay(7, 0, &m_listener, Request(4))) << "no such bank";
    EXPECT_EQ(m_listener.answers,
              (std::vector<std::string>{"dropped 1", "loaded 2", "dropped 3", "dropped 4"}));
}

TEST_F(AudioSystemTest, AWaitingMusicRequestIsReplacedByANewerOne)
{
    Make();
    LoadBanks();
    // A music request made while its bank is still opening is dropped at once.
    EXPECT_FALSE(m_system->RequestPlay(kBankMusicA, 0, &m_listener, Request(1)))
        << "the bank is still opening";
    m_layer->FinishOpens();
    m_system->PollLoads();

    // Once the bank is open, music requests return false and wait. Request 4 replaces the waiting
    // request 2 for the same bank A, so 2 is dropped, while 3 for bank B stays waiting.
    EXPECT_FALSE(m_system->RequestPlay(kBankMusicA, 3, &m_listener, Request(2)));
    EXPECT_FALSE(m_system->RequestPlay(kBankMusicB, 4, &m_listener, Request(3)));
    EXPECT_FALSE(m_system->RequestPlay(kBankMusicA, 5, &m_listener, Request(4)));
    EXPECT_EQ(m_listener.answers, (std::vector<std::string>{"dropped 1", "dropped 2"}));
    m_system->Update(0.016f);
    EXPECT_EQ(m_listener.answers.size(), 2u) << "nothing is decoded yet";
    m_layer->FinishOpens();
    m_system->Update(0.016f);
    // The first two answers are the drops already checked. The two deliveries have no fixed order,
    // so they are sorted before comparing.
    std::vector<std::string> delivered(m_listener.answers.begin() + 2, m_listener.answers.end());
    std::sort(delivered.begin(), delivered.end());
    EXPECT_EQ(delivered, (std::vector<std::string>{"loaded 3", "loaded 4"}));
}

TEST_F(AudioSystemTest, TheListenerStaysAboveTheFloor)
{
    Make();
    // Forward (0,0,2) and up (0,3,0) reach the layer as unit vectors. Position y 2 is not below
    // the default floor, so it is left as it is.
    m_system->UpdateListener({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 3.0f, 0.0f});
    EXPECT_EQ(m_layer->listenerPosition.y, 2.0f);
    EXPECT_EQ(m_layer->listenerForward.z, 1.0f);
    EXPECT_EQ(m_layer->listenerUp.y, 1.0f);
    // With the floor at 3, the same y of 2 is lifted to 3 while x stays 1.
    m_system->SetListenerFloor(3.0f);
    m_system->UpdateListener({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(m_layer->listenerPosition.y, 3.0f);
    EXPECT_EQ(m_layer->listenerPosition.x, 1.0f);
}

TEST_F(AudioSystemTest, ReleaseLetsGoOfGroupsAndBanks)
{
    Make();
    LoadBanks();
    // The log is cleared so only the release calls remain.
    m_layer->log.clear();
    EXPECT_EQ(m_system->Release1DBank(), Platform::SoundResult::Ok);
    EXPECT_EQ(m_system->Release1DBank(), Platform::SoundResult::Ok) << "nothing left to release";
    m_system->Release();
    // The expected log releases the 1D bank first, then the groups in creation order, then the 3D
    // bank, then music.bank twice. After this the system reports disabled.
    EXPECT_EQ(m_layer->log, (CallLog{"ReleaseSound sound_1d.bank", "ReleaseGroup Sound", "ReleaseGroup Music",
                                     "ReleaseGroup Ambience", "ReleaseGroup Menu", "ReleaseGroup Interface",
                                     "ReleaseGroup GameWorld", "ReleaseSound sound_3d.bank",
                                     "ReleaseSound music.bank", "ReleaseSound music.bank"}));
    EXPECT_FALSE(m_system->IsEnabled());
}
