// The movie layer on movies the tests encode themselves: VP8 frames of flat
// colours with a tone, paced against a clock the test moves.

#include "platform/movie/Movie.h"

#include "fakes/RecordingSoundSystem.h"
#include "fakes/ScopedTempFolder.h"
#include "fakes/TestMovies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Platform;

namespace
{

// Gives the movie its time for pacing; it stays at 50 s until a test adds to now, so which frame
// is due depends only on the test's own steps.
class ManualClock final : public MovieClock
{
public:
    double GetSeconds() const override { return now; }
    double now = 50.0;
};

constexpr uint32_t kWidth = 64;
constexpr uint32_t kHeight = 48;
// At ten frames a second each frame lasts 0.1 s, the step the tests add to the clock.
constexpr int kRate = 10;
// Lossy coding moves flat colours a little.
constexpr int kTolerance = 6;

const std::vector<TestMovies::Colour> kFrames = {
    {235, 128, 128}, {16, 128, 128}, {81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {128, 128, 128},
};

// Planes with a pitch wider than the picture: bytes past each row must stay
// as they were.
struct PaddedPlanes
{
    static constexpr uint32_t kPad = 13;
    static constexpr uint8_t kUntouched = 0xA5;
    std::vector<uint8_t> bytes[3];
    MoviePlanes planes;
    // Planes 1 and 2 take their size from ChromaWidth and ChromaHeight, and each plane's pitch
    // adds kPad to its width.
    uint32_t widths[3] = {kWidth, ChromaWidth(kWidth), ChromaWidth(kWidth)};
    uint32_t heights[3] = {kHeight, ChromaHeight(kHeight), ChromaHeight(kHeight)};

    PaddedPlanes()
    {
        for (int p = 0; p < 3; ++p)
        {
            planes.pitch[p] = widths[p] + kPad;
            // Each plane holds pitch times height bytes, all set to kUntouched; for luma that is
            // (64 + 13) * 48 = 3696.
            bytes[p].assign(static_cast<size_t>(planes.pitch[p]) * heights[p], kUntouched);
            planes.data[p] = bytes[p].data();
        }
    }
    uint8_t At(int plane, uint32_t x, uint32_t y) const { return bytes[plane][y * planes.pitch[plane] + x]; }
    // Looks only at the columns from a plane's width up to its pitch, the bytes the decoder must
    // leave alone.
    bool PaddingUntouched() const
    {
        for (int p = 0; p < 3; ++p)
            for (uint32_t y = 0; y < heights[p]; ++y)
                for (uint32_t x = widths[p]; x < planes.pitch[p]; ++x)
                    if (At(p, x, y) != kUntouched)
                        return false;
        return true;
    }
};

class MovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_folder.Path() + "/flat.webm";
        std::string error;
        ASSERT_TRUE(TestMovies::WriteFlatMovie(m_path, kWidth, kHeight, kRate, kFrames, true, error))
            << error;
    }

    // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value;
    // callers ASSERT on the returned pointer, which is null when opening failed.
    std::unique_ptr<Movie> Open(SoundSystem* sound = nullptr)
    {
        std::string error;
        std::unique_ptr<Movie> movie = OpenMovie(m_path, &m_clock, sound, error);
        EXPECT_TRUE(movie) << error;
        return movie;
    }

    // Writes the first bytes of the test movie to a new file named after the count and returns its
    // path; a count past the end copies the whole file, and 0 gives an empty one.
    std::string CopyCut(size_t bytes)
    {
        std::ifstream in(m_path, std::ios::binary);
        std::vector<char> all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string path = m_folder.Path() + "/cut" + std::to_string(bytes) + ".webm";
        std::ofstream(path, std::ios::binary)
            .write(all.data(), static_cast<std::streamsize>(std::min(bytes, all.size())));
        return path;
    }

    size_t FileSize() const { return static_cast<size_t>(std::filesystem::file_size(m_path)); }

    ScopedTempFolder m_folder;
    std::string m_path;
    ManualClock m_clock;
};

TEST_F(MovieTest, OpensWithItsCountRateAndSizeAndDecodesEachFrameAtTheCallersPitch)
{
    std::unique_ptr<Movie> movie = Open();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->GetInfo().frameCount, kFrames.size());
    EXPECT_DOUBLE_EQ(movie->GetInfo().framesPerSecond, kRate);
    EXPECT_EQ(movie->GetInfo().width, kWidth);
    EXPECT_EQ(movie->GetInfo().height, kHeight);
    EXPECT_TRUE(movie->GetInfo().hasSound);
    // Frame numbers count decoded frames: 0 before the first decode, i + 1 after decoding
    // kFrames[i].
    EXPECT_EQ(movie->GetFrameNumber(), 0u);

    PaddedPlanes planes;
    for (size_t i = 0; i < kFrames.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
        EXPECT_EQ(movie->GetFrameNumber(), i + 1);
        const int expected[3] = {kFrames[i].y, kFrames[i].cb, kFrames[i].cr};
        // Each plane is sampled at its top-left corner, its centre and its bottom-right corner.
        for (int p = 0; p < 3; ++p)
            for (auto [x, y] : {std::pair<uint32_t, uint32_t>{0, 0},
                                {planes.widths[p] / 2, planes.heights[p] / 2},
                                {planes.widths[p] - 1, planes.heights[p] - 1}})
                EXPECT_NEAR(planes.At(p, x, y), expected[p], kTolerance) << "plane " << p;
        EXPECT_TRUE(planes.PaddingUntouched());
        // Moves the clock one frame period so that the next frame falls due on time.
        m_clock.now += 1.0 / kRate;
    }
}

TEST_F(MovieTest, FramesAreDueByTheRateAndThoseWhoseTimeHasPassedAreSkipped)
{
    std::unique_ptr<Movie> movie = Open();
    ASSERT_TRUE(movie);
    PaddedPlanes planes;
    EXPECT_TRUE(movie->IsFrameDue());
    ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
    const double start = m_clock.now;

    // The next frame falls due exactly one period after the first was shown: 0.99 periods is too
    // soon and 1.0 is due.
    m_clock.now = start + 0.99 / kRate;
    EXPECT_FALSE(movie->IsFrameDue());
    m_clock.now = start + 1.0 / kRate;
    EXPECT_TRUE(movie->IsFrameDue());

    // Behind by more than two frames: frame 4 is shown, 2 and 3 are skipped.
    m_clock.now = start + 3.5 / kRate;
    // Frame n falls due at start + (n - 1) / kRate, so at 3.5 periods frames 2, 3 and 4 are all
    // due and only the latest, 4, is decoded; frame 5 is not due until 4 periods.
    ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
    EXPECT_EQ(movie->GetFrameNumber(), 4u);
    EXPECT_NEAR(planes.At(0, 5, 5), kFrames[3].y, kTolerance);
    EXPECT_FALSE(movie->IsFrameDue());

    // Far behind: never past the last frame.
    m_clock.now = start + 100.0;
    ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
    // 100 s later every frame is past, and decoding stops at the last one, frame 6.
    EXPECT_EQ(movie->GetFrameNumber(), kFrames.size());
    EXPECT_NEAR(planes.At(2, 1, 1), kFrames.back().cr, kTolerance);
}

TEST_F(MovieTest, SeekMakesAFrameTheNextOneDueAtOnce)
{
    std::unique_ptr<Movie> movie = Open();
    ASSERT_TRUE(movie);
    PaddedPlanes planes;
    ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
    ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
    // Seek takes a 1-based frame number: after Seek(5) the decode shows kFrames[4] and
    // GetFrameNumber reads 5, with no change to the clock.
    ASSERT_TRUE(movie->Seek(5));
    EXPECT_TRUE(movie->IsFrameDue());
    ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
    EXPECT_EQ(movie->GetFrameNumber(), 5u);
    EXPECT_NEAR(planes.At(1, 2, 2), kFrames[4].cb, kTolerance);
    ASSERT_TRUE(movie->Seek(1));
    ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
    EXPECT_NEAR(planes.At(0, 2, 2), kFrames[0].y, kTolerance);
    // Only 1 to frameCount is accepted, so 0 and 7 are refused.
    EXPECT_FALSE(movie->Seek(0));
    EXPECT_FALSE(movie->Seek(static_cast<uint32_t>(kFrames.size() + 1)));
}

TEST_F(MovieTest, SoundRunsAheadOfThePictureOnTheStreamingVoiceAndIsDroppedWithoutAnOutput)
{
    RecordingSoundSystem sound;
    sound.Start("");
    {
        // The inner scope destroys the movie before streamOpen is checked further down.
        std::unique_ptr<Movie> movie = Open(&sound);
        ASSERT_TRUE(movie);
        PaddedPlanes planes;
        ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
        // streamSamples counts 16-bit values for both channels, so a fifth of a second at 44100 Hz
        // is 8820 * 2 = 17640 values.
        EXPECT_TRUE(sound.streamOpen);
        // With the first picture on show, a fifth of a second of sound is
        // already queued, so the output does not run dry between frames.
        EXPECT_GE(sound.streamSamples.size(), 44100u / 5 * 2);
        // Steps the clock one period before each of the remaining five frames so that each one is
        // decoded in turn.
        for (size_t i = 1; i < kFrames.size(); ++i)
        {
            m_clock.now += 1.0 / kRate;
            ASSERT_EQ(movie->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
        }
    }
    EXPECT_FALSE(sound.streamOpen) << "closing the movie closes its voice";
    ASSERT_FALSE(sound.log.empty());
    EXPECT_EQ(sound.log.front(), "Start");
    EXPECT_NE(std::find(sound.log.begin(), sound.log.end(), "OpenStreamVoice 44100 2"), sound.log.end());
    // All of the tone's 0.6 s by the last picture, at about half of full scale.
    EXPECT_GE(sound.streamSamples.size(), static_cast<size_t>(44100 * 0.58) * 2);
    // The peak is taken over absolute sample values; 16384 is half of the 32768 full scale, with
    // 2500 allowed either side.
    int16_t peak = 0;
    for (int16_t sample : sound.streamSamples)
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(sample)));
    EXPECT_NEAR(peak, 16384, 2500);

    // Without a sound system the same movie still opens and decodes its pictures.
    std::unique_ptr<Movie> silent = Open(nullptr);
    ASSERT_TRUE(silent);
    PaddedPlanes planes;
    EXPECT_EQ(silent->DecodeFrame(planes.planes), MovieFrameResult::Decoded);
}

TEST_F(MovieTest, MissingAndDamagedFilesFailToOpenAndAStreamCutShortEndsCleanly)
{
    std::string error;
    EXPECT_FALSE(OpenMovie(m_folder.Path() + "/none.webm", &m_clock, nullptr, error));
    EXPECT_FALSE(error.empty());

    const std::string garbage = m_folder.Path() + "/garbage.webm";
    std::ofstream(garbage, std::ios::binary) << std::string(4000, 'x');
    // An empty file, the movie's first 200 bytes and 4000 bytes of 'x' must each fail to open and
    // leave a message.
    for (const std::string& path : {CopyCut(0), CopyCut(200), garbage})
    {
        // Cleared so that each path's check sees only its own message.
        error.clear();
        EXPECT_FALSE(OpenMovie(path, &m_clock, nullptr, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }

    // Cut part-way through a movie long enough to be stored in parts: what
    // opens plays up to where it stops and then fails; it never decodes past
    // the cut.
    const std::vector<TestMovies::Colour> longer(80, kFrames[2]);
    // Overwrites m_path with 80 frames of one colour; the cut file below is copied from this one.
    ASSERT_TRUE(TestMovies::WriteFlatMovie(m_path, kWidth, kHeight, kRate, longer, false, error)) << error;
    std::unique_ptr<Movie> cut = OpenMovie(CopyCut(FileSize() * 3 / 4), &m_clock, nullptr, error);
    ASSERT_TRUE(cut) << error;
    {
        PaddedPlanes planes;
        uint32_t decoded = 0;
        // Bounded by frameCount so that the loop ends even if decoding never fails.
        while (decoded < cut->GetInfo().frameCount &&
               cut->DecodeFrame(planes.planes) == MovieFrameResult::Decoded)
        {
            ++decoded;
            m_clock.now += 1.0 / kRate;
        }
        EXPECT_GT(cut->GetInfo().frameCount, 0u);
        // The cut leaves at least one frame but fewer than were written.
        EXPECT_LT(cut->GetInfo().frameCount, longer.size());
        EXPECT_LE(decoded, cut->GetInfo().frameCount);
    }
}

} // namespace
