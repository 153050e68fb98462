#include "game/app/StartupPhases.h"

#include "Core/FatalError.h"
#include "Core/Timer.h"
#include "fakes/FakeAppSubsystems.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<int32_t> g_fatalCodes;

int RecordFatalError(int32_t code, const char*)
{
    g_fatalCodes.push_back(code);
    return 0;
}

// A frame clock that moves only when told.
class ManualTimer final : public Timer
{
public:
    float GetElapsed() const override { return m_elapsed; }
    float GetDelta() const override { return m_delta; }
    void Update() override {}
    void SetRunning(bool) override {}
    bool IsRunning() const override { return true; }
    void SetElapsed(float seconds) override { m_elapsed = seconds; }

    void Advance(float seconds)
    {
        m_delta = seconds;
        m_elapsed += seconds;
    }

private:
    float m_elapsed = 0.0f;
    float m_delta = 0.0f;
};

// The phases over recording fakes, with fatal errors recorded instead of
// ending the process.
struct StartupBed
{
    StartupBed() : previousHandler(SetFatalErrorHandler(&RecordFatalError)) { g_fatalCodes.clear(); }
    ~StartupBed() { SetFatalErrorHandler(previousHandler); }

    // One start-up frame after `seconds` have passed; true when start-up ends.
    bool Step(float seconds, bool skip = false)
    {
        clock.Advance(seconds);
        return phases.Update(seconds, menu, skip);
    }

    void ReachLogo()
    {
        phases.OnContentLoaded(1.0f);
        phases.OnStatsReceived(0);
        for (int i = 0; i < 10 && phases.GetPhase() != StartupPhase::Logo; ++i)
            Step(1.0f / 60.0f);
        ASSERT_EQ(phases.GetPhase(), StartupPhase::Logo);
    }

    FatalErrorHandler previousHandler;
    FakeAppAudio audio;
    FakeUiManager ui;
    MenuRecord menuRecord;
    FakeMenuManager menu{menuRecord};
    RecordingUiMovie movie;
    ManualTimer clock;
    StartupPhases phases{audio, ui, movie, clock};
};

// Every wait gives up after its bound; only content or UI movies that never
// load end the game (code 1), the rest of start-up goes on without what did
// not come.
TEST(StartupPhases, EveryWaitIsBoundedAndOnlyMissingContentOrMoviesAreFatal)
{
    constexpr int32_t kNoStats = -1;
    struct Case
    {
        const char* name;
        bool contentLoads;
        bool containersBusy;
        bool banksPending;
        bool statsCome;
        bool moviesLoad;
        StartupPhase waitingIn;
        float bound;
        bool fatal;
        StartupPhase after;
        int32_t statsResult; // kNoStats: not checked
    } cases[] = {
        {"content never loads", false, false, false, true, true, StartupPhase::WaitForContent,
         kContentWaitSeconds, true, StartupPhase::WaitForContent, kNoStats},
        {"sound containers stay busy", true, true, false, true, true, StartupPhase::WaitForContent,
         kContentWaitSeconds, false, StartupPhase::WaitForSoundBanks, kNoStats},
        {"sound banks never open", true, false, true, true, true, StartupPhase::WaitForSoundBanks,
         kStartupPhaseWaitSeconds, false, StartupPhase::WaitForStats, kNoStats},
        {"statistics never come", true, false, false, false, true, StartupPhase::WaitForStats,
         kStartupPhaseWaitSeconds, false, StartupPhase::WaitForUiMovies,
         static_cast<int32_t>(Platform::StoreResult::TimedOut)},
        {"UI movies never load", true, false, false, true, false, StartupPhase::WaitForUiMovies,
         kStartupPhaseWaitSeconds, true, StartupPhase::WaitForUiMovies, kNoStats},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartupBed bed;
        bed.audio.containersBusy = c.containersBusy;
        bed.audio.pendingOpens = c.banksPending;
        bed.ui.hudLoaded = c.moviesLoad;
        if (c.contentLoads)
            bed.phases.OnContentLoaded(1.0f);
        if (c.statsCome)
            bed.phases.OnStatsReceived(0);
        for (int i = 0; i < 10 && bed.phases.GetPhase() != c.waitingIn; ++i)
            bed.Step(0.01f);
        ASSERT_EQ(bed.phases.GetPhase(), c.waitingIn);

        int seconds = 0;
        while (seconds < 200 && bed.phases.GetPhase() == c.waitingIn && g_fatalCodes.empty())
        {
            bed.Step(1.0f);
            ++seconds;
        }
        EXPECT_GE(seconds, static_cast<int>(c.bound));
        EXPECT_LE(seconds, static_cast<int>(c.bound) + 1);
        EXPECT_EQ(g_fatalCodes, c.fatal ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        EXPECT_EQ(bed.phases.GetPhase(), c.after);
        if (c.statsResult != kNoStats)
        {
            EXPECT_EQ(bed.phases.GetStatsResult(), c.statsResult);
        }
    }
}

// The content wait runs from the load's last progress: a load that keeps
// bringing records in goes on past the bound, one that stops fails a bound
// after its last record.
TEST(StartupPhases, TheContentWaitIsBoundedFromTheLastProgress)
{
    StartupBed bed;
    for (int second = 1; second <= 3 * static_cast<int>(kContentWaitSeconds); ++second)
    {
        bed.Step(1.0f);
        if (second % 60 == 0)
            bed.phases.OnContentProgress();
    }
    ASSERT_TRUE(g_fatalCodes.empty());
    ASSERT_EQ(bed.phases.GetPhase(), StartupPhase::WaitForContent);

    int seconds = 0;
    while (seconds < 200 && g_fatalCodes.empty())
    {
        bed.Step(1.0f);
        ++seconds;
    }
    EXPECT_EQ(g_fatalCodes, std::vector<int32_t>{1});
    EXPECT_GE(seconds, static_cast<int>(kContentWaitSeconds));
    EXPECT_LE(seconds, static_cast<int>(kContentWaitSeconds) + 1);
}

// A statistics answer after start-up gave up on it replaces the time-out.
TEST(StartupPhases, ALateStatisticsAnswerReplacesTheTimeOut)
{
    StartupBed bed;
    bed.phases.OnContentLoaded(1.0f);
    for (int i = 0; i < 40 && bed.phases.GetPhase() != StartupPhase::WaitForUiMovies; ++i)
        bed.Step(1.0f);
    ASSERT_EQ(bed.phases.GetStatsResult(), static_cast<int32_t>(Platform::StoreResult::TimedOut));
    bed.phases.OnStatsReceived(static_cast<int32_t>(Platform::StoreResult::Ok));
    EXPECT_EQ(bed.phases.GetStatsResult(), static_cast<int32_t>(Platform::StoreResult::Ok));
}

// However long an update took, the logo moves on by one frame in it; the time
// left over shows one frame per later update.
TEST(StartupPhases, ALongFrameAdvancesTheLogoByOneFrameOnly)
{
    StartupBed bed;
    bed.ReachLogo();
    const uint32_t before = bed.phases.GetLogoFrame();
    EXPECT_FALSE(bed.Step(1.0f));
    EXPECT_EQ(bed.phases.GetLogoFrame(), before + 1);
    EXPECT_EQ(bed.movie.calls.back(), "logoAnimation.gotoAndStop(" + std::to_string(before + 1) + ")");
    // The movie gets typed values: the frame as a number, the disclaimer
    // hidden by a boolean every update.
    EXPECT_EQ(bed.movie.records.back().values, std::vector<UiMovieValue>{UiMovieValue(before + 1.0)});
    const RecordingUiMovie::Record& hide = bed.movie.records[bed.movie.records.size() - 2];
    EXPECT_EQ(hide.path, "_root.disclaimer._visible");
    EXPECT_EQ(hide.values, std::vector<UiMovieValue>{UiMovieValue(false)});
    EXPECT_FALSE(bed.Step(0.0f));
    EXPECT_EQ(bed.phases.GetLogoFrame(), before + 2);
}

// The logo ends start-up when its last frame shows, or at once when skipped.
TEST(StartupPhases, TheLogoEndsStartUpAtItsLastFrameOrWhenSkipped)
{
    StartupBed bed;
    bed.ReachLogo();
    int frames = 1;
    while (!bed.Step(1.0f / 60.0f) && frames < 2000)
        ++frames;
    EXPECT_NEAR(frames / 60.0, 8.0, 0.1);
    EXPECT_EQ(bed.phases.GetLogoFrame(), 185u);

    StartupBed skipped;
    skipped.ReachLogo();
    EXPECT_TRUE(skipped.Step(1.0f / 60.0f, true));
    EXPECT_LT(skipped.phases.GetLogoFrame(), 185u);
}

} // namespace
