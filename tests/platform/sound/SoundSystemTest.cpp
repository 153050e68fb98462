/*
 * Tests the SoundSystem from CreateSoundSystem through its public calls: opening sample and stream
 * banks, handing out sub-sounds, playing them on channels under a tree of groups, stealing voices,
 * the separate streaming voice, and a layer that was never started. Each parameterised test runs
 * twice: once with the empty device name, which opens the null output and starts as Started, and
 * once with a named device that does not exist, which starts as Silent but stays enabled. Bank
 * opens finish only through Update, so WaitForOpen polls it. End notifications reach the file-wide
 * g_endLog, which SetUp points at the fixture's log and TearDown clears.
 */
#include "platform/sound/SoundSystem.h"

#include "fakes/ScopedEnvironment.h"
#include "fakes/ScopedTempFolder.h"
#include "fakes/TestSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace Platform;

namespace
{

// Every end notification the tests saw: the channel and its user data.
struct EndLog
{
    // Pairs are kept in the order RecordEnd was called, so tests can check both which channel
    // ended and when.
    std::vector<std::pair<ChannelHandle, void*>> ends;
    // Runs inside a notification, when set.
    std::function<void(ChannelHandle)> onEnd;
};
// A global because the notification callback receives only the channel and its user data; it
// points at a log only between SetUp and TearDown.
EndLog* g_endLog = nullptr;

void RecordEnd(ChannelHandle channel, void* userData)
{
    g_endLog->ends.emplace_back(channel, userData);
    // onEnd lets a test collect the ends that happen during one call, such as a Play that steals a
    // voice.
    if (g_endLog->onEnd)
        g_endLog->onEnd(channel);
}

// The tests run twice: on OpenAL's null output (a device that mixes but is
// not heard) and on the silent device of a machine with no output device.
class SoundSystemTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        g_endLog = &m_log;
        m_system = CreateSoundSystem();
        // An empty parameter opens the default device, which m_drivers forces to the null output;
        // any other name is a device that does not exist and is expected to start silent.
        const SoundSystem::StartResult expected =
            GetParam()[0] == '\0' ? SoundSystem::StartResult::Started : SoundSystem::StartResult::Silent;
        ASSERT_EQ(m_system->Start(GetParam()), expected);
        // Both outputs must leave the layer enabled, so every later call in the test is served.
        ASSERT_TRUE(m_system->IsEnabled());
    }
    void TearDown() override
    {
        // The system is destroyed first, so g_endLog is still set for as long as the system
        // exists.
        m_system.reset();
        g_endLog = nullptr;
    }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = m_folder.Path() + "/" + name;
        // Replaces any earlier file of the same name; the stream tests rely on this to cut a bank
        // and restore it under an open stream.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Updates until the sound leaves Loading, for at most five seconds.
    SoundOpenState WaitForOpen(SoundHandle sound)
    {
        // Returns the first state other than Loading, or Loading itself after five seconds; Update
        // is what moves an open forward.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        SoundOpenState state = m_system->GetOpenState(sound);
        while (state == SoundOpenState::Loading && std::chrono::steady_clock::now() < limit)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            m_system->Update();
            state = m_system->GetOpenState(sound);
        }
        return state;
    }

    // A ready bank of tones and its sub-sounds.
    SoundHandle OpenTones(const std::vector<uint32_t>& frames, std::vector<SoundHandle>& subs)
    {
        SoundHandle bank = 0;
        // EXPECT rather than ASSERT because the helper returns a value; on failure the test goes
        // on with whatever handles it got.
        EXPECT_EQ(m_system->OpenBank(WriteFile("tones.bank", MakeToneBank(frames)), BankKind::Samples, bank),
                  SoundResult::Ok);
        EXPECT_EQ(WaitForOpen(bank), SoundOpenState::Ready);
        subs.clear();
        // Sub-sounds are fetched by index 0 to n-1, in the order of the frame list.
        for (size_t i = 0; i < frames.size(); ++i)
        {
            SoundHandle sub = 0;
            EXPECT_EQ(m_system->GetSubSound(bank, static_cast<int>(i), sub), SoundResult::Ok);
            subs.push_back(sub);
        }
        return bank;
    }

    ChannelHandle Start(SoundHandle sub, int priority = 128, bool loop = false)
    {
        PlayMode mode;
        mode.priority = priority;
        mode.loop = loop;
        ChannelHandle channel = 0;
        EXPECT_EQ(m_system->Play(sub, m_system->GetMasterGroup(), mode, channel), SoundResult::Ok);
        // The notification is set while the channel is still paused, so an end cannot slip by
        // before it is in place.
        m_system->SetEndNotification(channel, RecordEnd);
        m_system->SetPaused(channel, false);
        return channel;
    }

    // Set before SetUp creates the system, and kept until after TearDown destroys it, because
    // members outlive TearDown.
    ScopedEnvironment m_drivers{"ALSOFT_DRIVERS", "null"};
    ScopedTempFolder m_folder;
    EndLog m_log;
    std::unique_ptr<SoundSystem> m_system;
};

} // namespace

// The name generator tells the two cases apart by the parameter's first character: empty gives
// NullOutput, anything else SilentDevice.
INSTANTIATE_TEST_SUITE_P(Outputs, SoundSystemTest, ::testing::Values("", "vantorr no such device"),
                         [](const auto& info)
                         { return std::string(info.param[0] ? "SilentDevice" : "NullOutput"); });

TEST_P(SoundSystemTest, BanksOpenWithoutBlockingAndHandOutSubSoundsByIndex)
{
    std::vector<SoundHandle> subs;
    const SoundHandle bank = OpenTones({100, 200, 300}, subs);
    int count = 0;
    EXPECT_EQ(m_system->GetSubSoundCount(bank, count), SoundResult::Ok);
    EXPECT_EQ(count, 3);
    SoundHandle again = 0;
    EXPECT_EQ(m_system->GetSubSound(bank, 1, again), SoundResult::Ok);
    EXPECT_EQ(again, subs[1]);
    // Index 3 is one past a count of 3, and negative indices are refused as well.
    EXPECT_EQ(m_system->GetSubSound(bank, 3, again), SoundResult::BadIndex);
    EXPECT_EQ(m_system->GetSubSound(bank, -1, again), SoundResult::BadIndex);

    // A missing file and a file that is no bank fail, and stay failed.
    SoundHandle missing = 0;
    SoundHandle junk = 0;
    // OpenBank returns Ok at once even for a missing file; the failure shows only in the open
    // state after updates.
    ASSERT_EQ(m_system->OpenBank(m_folder.Path() + "/none.bank", BankKind::Samples, missing),
              SoundResult::Ok);
    ASSERT_EQ(
        m_system->OpenBank(WriteFile("junk.bank", std::vector<uint8_t>(64, 1)), BankKind::Samples, junk),
        SoundResult::Ok);
    EXPECT_EQ(WaitForOpen(missing), SoundOpenState::Failed);
    EXPECT_EQ(WaitForOpen(junk), SoundOpenState::Failed);
    // Asking a failed bank for a sub-sound reports FormatError rather than a bad handle.
    EXPECT_EQ(m_system->GetSubSound(junk, 0, again), SoundResult::FormatError);

    // Released: its handles are dead, and so are the sub-sounds'.
    EXPECT_EQ(m_system->ReleaseSound(bank), SoundResult::Ok);
    // A released handle reads as Failed, the same state as an open that went wrong.
    EXPECT_EQ(m_system->GetOpenState(bank), SoundOpenState::Failed);
    ChannelHandle channel = 0;
    // The sub-sound handles died with their bank, so playing one is refused.
    EXPECT_EQ(m_system->Play(subs[0], m_system->GetMasterGroup(), PlayMode(), channel),
              SoundResult::InvalidHandle);
}

TEST_P(SoundSystemTest, VolumePauseAndMuteCascadeToEachVoice)
{
    std::vector<SoundHandle> subs;
    OpenTones({50000}, subs);
    GroupHandle sound = 0;
    GroupHandle world = 0;
    ASSERT_EQ(m_system->CreateGroup("Sound", sound), SoundResult::Ok);
    ASSERT_EQ(m_system->CreateGroup("GameWorld", world), SoundResult::Ok);
    ASSERT_EQ(m_system->AddGroup(sound, world), SoundResult::Ok);
    // world is already under sound, so putting sound under world would make a loop.
    EXPECT_EQ(m_system->AddGroup(world, sound), SoundResult::BadArgument); // a cycle
    // The master group is the root and cannot become a child.
    EXPECT_EQ(m_system->AddGroup(world, m_system->GetMasterGroup()), SoundResult::BadArgument);

    PlayMode looping;
    looping.loop = true;
    ChannelHandle channel = 0;
    ASSERT_EQ(m_system->Play(subs[0], world, looping, channel), SoundResult::Ok);
    bool paused = false;
    EXPECT_EQ(m_system->GetPaused(channel, paused), SoundResult::Ok);
    // Play leaves every channel paused until it is unpaused.
    EXPECT_TRUE(paused) << "a channel starts paused";
    m_system->SetPaused(channel, false);

    m_system->SetGroupVolume(m_system->GetMasterGroup(), 0.5f);
    m_system->SetGroupVolume(sound, 0.5f);
    m_system->SetGroupVolume(world, 0.8f);
    m_system->SetVolume(channel, 0.5f);
    float volume = 0.0f;
    m_system->GetAudibleVolume(channel, volume);
    // Audible volume is the channel's volume times each group's up to the master: 0.5 × 0.8 × 0.5
    // × 0.5 = 0.1.
    EXPECT_FLOAT_EQ(volume, 0.1f);
    m_system->GetVolume(channel, volume);
    // GetVolume gives the channel's own setting, untouched by its groups.
    EXPECT_FLOAT_EQ(volume, 0.5f);

    m_system->SetGroupMute(sound, true);
    m_system->GetAudibleVolume(channel, volume);
    EXPECT_EQ(volume, 0.0f);
    m_system->SetGroupMute(sound, false);

    // Releasing a group hangs its voices and children under the master.
    EXPECT_EQ(m_system->ReleaseGroup(sound), SoundResult::Ok);
    m_system->GetAudibleVolume(channel, volume);
    // With sound gone, world hangs under the master directly: 0.5 × 0.8 × 0.5 = 0.2.
    EXPECT_FLOAT_EQ(volume, 0.2f);
    EXPECT_EQ(m_system->SetGroupVolume(sound, 1.0f), SoundResult::InvalidHandle);
    // Releasing the master is refused.
    EXPECT_EQ(m_system->ReleaseGroup(m_system->GetMasterGroup()), SoundResult::BadArgument);

    // A short sound under a paused group does not play out until resumed.
    OpenTones({200}, subs);
    ChannelHandle shortChannel = 0;
    ASSERT_EQ(m_system->Play(subs[0], world, PlayMode(), shortChannel), SoundResult::Ok);
    m_system->SetEndNotification(shortChannel, RecordEnd);
    // The group is paused before the channel is unpaused, so the channel never gets to play.
    m_system->SetGroupPaused(world, true);
    m_system->SetPaused(shortChannel, false);
    // Fifteen updates 4 ms apart last about 60 ms, far longer than 200 frames, so an end here
    // would mean the group pause did not hold.
    for (int i = 0; i < 15; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        m_system->Update();
    }
    EXPECT_TRUE(m_log.ends.empty());
    m_system->SetGroupPaused(world, false);
    // Once resumed, the tone should end on its own; the five-second limit only keeps a broken run
    // from hanging.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_log.ends.empty() && std::chrono::steady_clock::now() < limit)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        m_system->Update();
    }
    ASSERT_EQ(m_log.ends.size(), 1u);
    EXPECT_EQ(m_log.ends[0].first, shortChannel);
}

TEST_P(SoundSystemTest, ASoundThatPlayedOutBeforeAPauseEndsInsteadOfStartingOver)
{
    std::vector<SoundHandle> subs;
    OpenTones({200}, subs);
    GroupHandle world = 0;
    ASSERT_EQ(m_system->CreateGroup("GameWorld", world), SoundResult::Ok);
    ChannelHandle channel = 0;
    ASSERT_EQ(m_system->Play(subs[0], world, PlayMode(), channel), SoundResult::Ok);
    m_system->SetEndNotification(channel, RecordEnd);
    m_system->SetPaused(channel, false);
    // Well past its 9 ms, but no update has seen it end yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // The tone has already played out, so pausing its group must not hold it for a restart; the
    // next Update delivers its end.
    m_system->SetGroupPaused(world, true);
    m_system->Update();
    ASSERT_EQ(m_log.ends.size(), 1u);
    EXPECT_EQ(m_log.ends[0].first, channel);
    m_system->SetGroupPaused(world, false);
    bool playing = true;
    // After that end the handle is stale, even once the group resumes.
    EXPECT_EQ(m_system->IsPlaying(channel, playing), SoundResult::InvalidHandle);
}

TEST_P(SoundSystemTest, EndNotificationsComeInsideStopAndHandlesGoStale)
{
    std::vector<SoundHandle> subs;
    OpenTones({50000}, subs);
    int tag = 0;
    const ChannelHandle channel = Start(subs[0], 128, true);
    m_system->SetUserData(channel, &tag);
    void* userData = nullptr;
    EXPECT_EQ(m_system->GetUserData(channel, userData), SoundResult::Ok);
    EXPECT_EQ(userData, &tag);

    EXPECT_EQ(m_system->Stop(channel), SoundResult::Ok);
    // Stop delivers the end notification before it returns, with the user data set on the channel.
    ASSERT_EQ(m_log.ends.size(), 1u);
    EXPECT_EQ(m_log.ends[0], std::make_pair(channel, static_cast<void*>(&tag)));

    bool playing = true;
    EXPECT_EQ(m_system->IsPlaying(channel, playing), SoundResult::InvalidHandle);
    // IsPlaying sets playing to false even when it reports a stale handle.
    EXPECT_FALSE(playing);
    EXPECT_EQ(m_system->Stop(channel), SoundResult::InvalidHandle);
    // A second Stop on the stale handle is refused and does not notify again.
    EXPECT_EQ(m_log.ends.size(), 1u) << "a channel ends once";

    // The voice is reused by the next play under a new handle.
    const ChannelHandle next = Start(subs[0], 128, true);
    // The new play gets a different handle even if it lands on the same voice.
    EXPECT_NE(next, channel);
    EXPECT_EQ(m_system->SetVolume(channel, 1.0f), SoundResult::InvalidHandle);
    EXPECT_EQ(m_system->StopGroup(m_system->GetMasterGroup()), SoundResult::Ok);
    // Stopping the master group ends the new channel, a second notification.
    EXPECT_EQ(m_log.ends.size(), 2u);
}

TEST_P(SoundSystemTest, PlaysStealTheLeastImportantVoiceButNeverMusic)
{
    std::vector<SoundHandle> subs;
    OpenTones({50000}, subs);
    std::vector<ChannelHandle> effects;
    // Fills all kSoundVoiceCount voices with looping effects of equal priority 128.
    for (int i = 0; i < kSoundVoiceCount; ++i)
        effects.push_back(Start(subs[0], 128, true));
    EXPECT_TRUE(m_log.ends.empty());

    // A 33rd effect takes the oldest effect's voice; that play ends first.
    std::vector<ChannelHandle> endedDuringPlay;
    // Collects ends only during this one Play, which proves the steal happens inside that call.
    m_log.onEnd = [&](ChannelHandle ended) { endedDuringPlay.push_back(ended); };
    ChannelHandle newest = 0;
    ASSERT_EQ(m_system->Play(subs[0], m_system->GetMasterGroup(), PlayMode(), newest), SoundResult::Ok);
    m_log.onEnd = nullptr;
    // Among equal priorities the oldest effect loses its voice.
    ASSERT_EQ(endedDuringPlay, std::vector<ChannelHandle>{effects[0]});
    bool playing = true;
    // A stolen channel reports ChannelStolen, which is distinct from InvalidHandle.
    EXPECT_EQ(m_system->IsPlaying(effects[0], playing), SoundResult::ChannelStolen);
    EXPECT_FALSE(playing);
    EXPECT_EQ(m_system->IsPlaying(effects[1], playing), SoundResult::Ok);

    // Music (priority 0) takes an effect's voice; once only music plays, an
    // effect gets no voice and no music is stopped.
    m_system->StopGroup(m_system->GetMasterGroup());
    m_log.ends.clear();
    std::vector<ChannelHandle> music;
    for (int i = 0; i < kSoundVoiceCount; ++i)
        music.push_back(Start(subs[0], 0, true));
    ChannelHandle refused = 0;
    // With only music playing, the effect gets NoVoice, its handle stays 0 and nothing is ended.
    EXPECT_EQ(m_system->Play(subs[0], m_system->GetMasterGroup(), PlayMode(), refused), SoundResult::NoVoice);
    EXPECT_EQ(refused, 0u);
    EXPECT_TRUE(m_log.ends.empty());
    for (ChannelHandle channel : music)
        EXPECT_EQ(m_system->IsPlaying(channel, playing), SoundResult::Ok);
}

TEST_P(SoundSystemTest, TwoStreamsOnOneFileDecodeOneSubSoundEachOnRequest)
{
    const std::string path = WriteFile("music.bank", MakeToneBank({300, 400, 500}));
    SoundHandle streams[2] = {};
    for (SoundHandle& stream : streams)
    {
        // Two streams on one file each open and become Ready on their own.
        ASSERT_EQ(m_system->OpenBank(path, BankKind::Stream, stream), SoundResult::Ok);
        ASSERT_EQ(WaitForOpen(stream), SoundOpenState::Ready);
    }
    SoundHandle first = 0;
    SoundHandle second = 0;
    ASSERT_EQ(m_system->GetSubSound(streams[0], 2, first), SoundResult::Ok);
    ASSERT_EQ(m_system->GetSubSound(streams[1], 0, second), SoundResult::Ok);
    EXPECT_EQ(WaitForOpen(first), SoundOpenState::Ready);
    EXPECT_EQ(WaitForOpen(second), SoundOpenState::Ready);
    // Decoding a sub-sound leaves the stream itself Ready.
    EXPECT_EQ(m_system->GetOpenState(streams[0]), SoundOpenState::Ready);

    // Another sub-sound of a stream ends the plays of the current one.
    const ChannelHandle channel = Start(first, 0, true);
    SoundHandle replaced = 0;
    // Asking streams[0] for index 1 ends the play of its index-2 sub-sound inside this call.
    ASSERT_EQ(m_system->GetSubSound(streams[0], 1, replaced), SoundResult::Ok);
    ASSERT_EQ(m_log.ends.size(), 1u);
    EXPECT_EQ(m_log.ends[0].first, channel);
    EXPECT_EQ(WaitForOpen(replaced), SoundOpenState::Ready);
    // The replaced sub-sound's handle reads as Failed.
    EXPECT_EQ(m_system->GetOpenState(first), SoundOpenState::Failed) << "the old sub-sound is gone";
}

// A stream reads each entry from its file when the entry is asked for, so a
// file cut short since the stream opened fails that entry alone, and the
// whole file back makes it decode again.
TEST_P(SoundSystemTest, AStreamReadsEachEntryFromItsFileWhenAsked)
{
    const std::vector<uint8_t> bank = MakeToneBank({300, 400});
    const std::string path = WriteFile("music.bank", bank);
    SoundHandle stream = 0;
    ASSERT_EQ(m_system->OpenBank(path, BankKind::Stream, stream), SoundResult::Ok);
    ASSERT_EQ(WaitForOpen(stream), SoundOpenState::Ready);

    // Keeps only the first 16 bytes, so entry 1 can no longer be read from the file.
    WriteFile("music.bank", std::vector<uint8_t>(bank.begin(), bank.begin() + 16));
    SoundHandle cut = 0;
    ASSERT_EQ(m_system->GetSubSound(stream, 1, cut), SoundResult::Ok);
    EXPECT_EQ(WaitForOpen(cut), SoundOpenState::Failed);
    // Only that entry fails; the stream stays Ready.
    EXPECT_EQ(m_system->GetOpenState(stream), SoundOpenState::Ready);

    // With the whole file back, the next entry asked for decodes again.
    WriteFile("music.bank", bank);
    SoundHandle whole = 0;
    ASSERT_EQ(m_system->GetSubSound(stream, 0, whole), SoundResult::Ok);
    EXPECT_EQ(WaitForOpen(whole), SoundOpenState::Ready);
}

TEST_P(SoundSystemTest, PositionedPlaysTakeDistancesAndTheListenerMoves)
{
    std::vector<SoundHandle> subs;
    OpenTones({50000}, subs);
    PlayMode mode;
    mode.loop = true;
    mode.space = SoundSpace::WorldRelative;
    // The minimum distance from the mode is changed afterwards by SetMinMaxDistance.
    mode.minDistance = 25.0f;
    ChannelHandle channel = 0;
    ASSERT_EQ(m_system->Play(subs[0], m_system->GetMasterGroup(), mode, channel), SoundResult::Ok);
    EXPECT_EQ(m_system->SetPosition(channel, {1.0f, 2.0f, 3.0f}), SoundResult::Ok);
    EXPECT_EQ(m_system->SetMinMaxDistance(channel, 10.0f, 10000.0f), SoundResult::Ok);
    // A maximum below the minimum is refused.
    EXPECT_EQ(m_system->SetMinMaxDistance(channel, 10.0f, 5.0f), SoundResult::BadArgument);
    // The listener is given as a position, a forward vector and an up vector.
    m_system->SetListener({0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    m_system->SetPaused(channel, false);
    m_system->Update();
    bool playing = false;
    // Only checks that the positioned channel still plays after an update has applied the
    // listener.
    EXPECT_EQ(m_system->IsPlaying(channel, playing), SoundResult::Ok);
}

TEST_P(SoundSystemTest, TheStreamingVoiceTakesSamplesUpToItsQueueBoundAndRefusesThemClosed)
{
    // 88200 samples make 44100 frames of two channels, one second at 44100 Hz.
    const std::vector<int16_t> second(44100 * 2, 1000); // one second of stereo
    // Before a stream voice is opened, samples are refused as InvalidHandle.
    EXPECT_EQ(m_system->QueueStreamSamples(second.data(), 44100), SoundResult::InvalidHandle);
    // Three channels are refused, as is a zero sample rate.
    EXPECT_EQ(m_system->OpenStreamVoice(44100, 3), SoundResult::BadArgument);
    EXPECT_EQ(m_system->OpenStreamVoice(0, 2), SoundResult::BadArgument);
    ASSERT_EQ(m_system->OpenStreamVoice(44100, 2), SoundResult::Ok);
    // A null sample pointer is refused.
    EXPECT_EQ(m_system->QueueStreamSamples(nullptr, 10), SoundResult::BadArgument);
    // A minute queued at once: the real output holds a bounded queue and
    // drops the rest; the silent device drops it all.
    int refused = 0;
    for (int i = 0; i < 70; ++i)
        refused += m_system->QueueStreamSamples(second.data(), 44100) == SoundResult::NoVoice ? 1 : 0;
    // Real output must refuse some of 70 queued seconds with NoVoice; the silent device refuses
    // none.
    EXPECT_EQ(refused > 0, !m_system->IsSilent());
    // The stream plays outside the groups: stopping the master leaves it be.
    EXPECT_EQ(m_system->StopGroup(m_system->GetMasterGroup()), SoundResult::Ok);
    m_system->CloseStreamVoice();
    // Once closed, the voice refuses samples as it did before it was opened.
    EXPECT_EQ(m_system->QueueStreamSamples(second.data(), 44100), SoundResult::InvalidHandle);
    // Opened again after closing, it takes samples once more.
    ASSERT_EQ(m_system->OpenStreamVoice(22050, 1), SoundResult::Ok);
    // 100 frames of mono at 22050 Hz, read from the start of the larger buffer.
    EXPECT_EQ(m_system->QueueStreamSamples(second.data(), 100), SoundResult::Ok);
}

TEST(SoundSystem, ALayerThatNeverStartedRefusesEveryCall)
{
    std::unique_ptr<SoundSystem> system = CreateSoundSystem();
    EXPECT_FALSE(system->IsEnabled());
    // A layer that never started reports master group 0.
    EXPECT_EQ(system->GetMasterGroup(), 0u);
    GroupHandle group = 1;
    EXPECT_EQ(system->CreateGroup("Sound", group), SoundResult::Disabled);
    // Out handles are set to 0 even on Disabled.
    EXPECT_EQ(group, 0u);
    SoundHandle bank = 1;
    EXPECT_EQ(system->OpenBank("x.bank", BankKind::Samples, bank), SoundResult::Disabled);
    // The zeroed handle reads as Failed.
    EXPECT_EQ(system->GetOpenState(bank), SoundOpenState::Failed);
    ChannelHandle channel = 1;
    EXPECT_EQ(system->Play(1, 1, PlayMode(), channel), SoundResult::Disabled);
    EXPECT_EQ(system->Stop(1), SoundResult::Disabled);
    EXPECT_EQ(system->OpenStreamVoice(44100, 2), SoundResult::Disabled);
    const int16_t sample[2] = {};
    EXPECT_EQ(system->QueueStreamSamples(sample, 1), SoundResult::Disabled);
    // The calls that return nothing must simply do nothing on a disabled layer.
    system->CloseStreamVoice();
    system->Update();
    system->SetListener({}, {0, 0, 1}, {0, 1, 0});
}
