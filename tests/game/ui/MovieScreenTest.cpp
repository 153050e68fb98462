// The movie screen over a recording player and UI manager: which files it
// opens, the order it closes and opens in, and when the subtitles move.

#include "game/ui/SubtitledMovieScreen.h"

#include "fakes/FakeAppSubsystems.h"
#include "fakes/RecordingUiMovie.h"
#include "fakes/RecordingVideoPlayer.h"

#include <gtest/gtest.h>

namespace
{

// Every test gets a fresh recording player and fake UI manager, and Subtitles() returns the movie
// that the UI manager hands out.
class MovieScreenTest : public ::testing::Test
{
protected:
    RecordingUiMovie& Subtitles() { return m_ui.Movie(); }

    RecordingVideoPlayer m_player;
    FakeUiManager m_ui;
};

TEST_F(MovieScreenTest, EachLanguageOpensItsSubtitleMovieBesideThePicture)
{
    const struct
    {
        int language;
        const char* suffix;
    } cases[] = {{0, "_NL"}, {1, "_EN"}, {2, "_FR"}, {3, "_GE"}, {4, "_SP"}, {-1, ""}, {5, ""}, {1000, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        EXPECT_STREQ(SubtitledMovieScreen::SubtitleSuffix(c.language), c.suffix);
        SubtitledMovieScreen screen(&m_player, &m_ui);
        // The fixture's fakes are shared by every case in the loop, so they are cleared before
        // each Open.
        m_ui.loadedPaths.clear();
        m_player.calls.clear();
        screen.Open("rir_intro_movie", c.language);
        const std::string movie = std::string("rir_intro_movie_subtitles") + c.suffix;
        ASSERT_EQ(m_ui.loadedPaths.size(), 1u);
        // The path is the movie name twice with a backslash between, e.g. for language 1
        // "rir_intro_movie_subtitles_EN\rir_intro_movie_subtitles_EN".
        EXPECT_EQ(m_ui.loadedPaths[0], movie + "\\" + movie);
        // The picture is the base name plus ".webm", whatever the language, and Open does not
        // start playback.
        EXPECT_EQ(m_player.calls, (std::vector<std::string>{"Open rir_intro_movie.webm"}));
        EXPECT_TRUE(screen.IsOpen());
        EXPECT_FALSE(screen.IsPlaying());
    }
}

TEST_F(MovieScreenTest, OpeningAnOpenScreenClosesThePlayerAndDropsTheSubtitlesFirst)
{
    SubtitledMovieScreen screen(&m_player, &m_ui);
    screen.Open("first", 1);
    screen.Play();
    screen.Update(0.0f);
    m_player.calls.clear();
    // Keeps the first subtitles alive and gives the UI manager a different movie, so the second
    // Open can be told apart from the first.
    const SharedPtr<UiMovie> firstSubtitles = m_ui.movie;
    m_ui.movie = SharedPtr<UiMovie>(new RecordingUiMovie());
    screen.Open("second", 1);
    // The old picture is closed before the new one opens.
    EXPECT_EQ(m_player.calls, (std::vector<std::string>{"Close", "Open second.webm"}));
    EXPECT_EQ(m_ui.loadedPaths.back(), "second_subtitles_EN\\second_subtitles_EN");
    EXPECT_FALSE(screen.IsPlaying());
    // The screen holds the new subtitles only: the test's is the last other
    // reference to the first.
    screen.Play();
    screen.Update(0.25f);
    // The first subtitles get none of the 0.25 s, so the screen no longer updates them.
    EXPECT_EQ(static_cast<RecordingUiMovie&>(*firstSubtitles).advancedSeconds, 0.0f);
    EXPECT_EQ(Subtitles().advancedSeconds, 0.25f);
}

TEST_F(MovieScreenTest, SubtitlesAdvanceOnlyWhileThePictureIsPlayingAndStayOpenAfterTheEnd)
{
    // With two frames, Update(0) shows frame 1 and the next update with time shows frame 2, the
    // last one.
    m_player.frameCount = 2;
    SubtitledMovieScreen screen(&m_player, &m_ui);
    screen.Open("rir_intro_movie", 1);
    screen.Update(0.5f); // open, not playing
    EXPECT_EQ(Subtitles().advancedSeconds, 0.0f);

    screen.Play();
    screen.Update(0.0f);
    screen.Update(0.1f); // the player shows its last frame in this update
    EXPECT_FALSE(screen.IsPlaying());
    // The update in which the end arrives still advances the subtitles by its 0.1 s. Later updates
    // add nothing, and the player stays open.
    EXPECT_FLOAT_EQ(Subtitles().advancedSeconds, 0.1f);
    screen.Update(0.2f);
    EXPECT_FLOAT_EQ(Subtitles().advancedSeconds, 0.1f);
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_TRUE(m_player.open);

    // The recording fakes accept a null device. Draw reaches the player and shows the subtitles
    // once.
    screen.Draw(nullptr);
    EXPECT_EQ(m_player.calls.back(), "Draw");
    EXPECT_EQ(Subtitles().displays, 1);

    screen.Close();
    EXPECT_FALSE(m_player.open);
    EXPECT_FALSE(screen.HasSubtitles());
    EXPECT_FALSE(screen.IsOpen());
}

TEST_F(MovieScreenTest, WithoutItsSubtitleMovieThePicturePlaysAlone)
{
    // An empty pointer means the UI manager has no subtitle movie to give.
    m_ui.movie = SharedPtr<UiMovie>();
    m_player.frameCount = 2;
    SubtitledMovieScreen screen(&m_player, &m_ui);
    screen.Open("rir_intro_movie", 2);
    EXPECT_FALSE(screen.HasSubtitles());
    screen.Play();
    screen.Update(0.0f);
    EXPECT_TRUE(screen.IsPlaying());
    screen.Draw(nullptr);
    screen.Update(0.04f);
    EXPECT_FALSE(screen.IsPlaying());
}

TEST_F(MovieScreenTest, AMissingPictureEndsTheMovieAtTheFirstUpdate)
{
    // The recording player fails to open any name listed here.
    m_player.missingFiles = {"rir_intro_movie.webm"};
    SubtitledMovieScreen screen(&m_player, &m_ui);
    screen.Open("rir_intro_movie", 1);
    screen.Play();
    screen.Update(0.0f);
    EXPECT_FALSE(screen.IsPlaying());
}

TEST_F(MovieScreenTest, DestroyingAnOpenScreenClosesThePlayer)
{
    {
        // The destructor closes an open screen.
        SubtitledMovieScreen screen(&m_player, &m_ui);
        screen.Open("rir_intro_movie", 1);
    }
    EXPECT_EQ(m_player.calls.back(), "Close");
    EXPECT_FALSE(m_player.open);
}

} // namespace
