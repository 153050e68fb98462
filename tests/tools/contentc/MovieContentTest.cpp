// The content compiler's movie recipes: the authored intro becomes a movie the
// movie layer plays, and faults in a recipe name their key and line.

#include "tools/contentc/MovieContent.h"

#include "fakes/ScopedTempFolder.h"
#include "platform/movie/Movie.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{

// Reads the whole file into one string; a file that cannot be opened gives an empty string rather
// than an exception.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MovieContent, TheIntroRecipeBecomesAPlayableMovieWithSound)
{
    ScopedTempFolder folder;
    const std::string recipe = VANTORR_CONTENT_DIR "/movies/rir_intro_movie.json";
    SourceErrors errors;
    // Compiles the authored intro recipe into the temporary folder; the streamed errors[0] is
    // evaluated only when the assertion fails, so it is not read after a successful compile.
    ASSERT_TRUE(MovieContent::Compile(recipe, ReadText(recipe), "rir_intro_movie", folder.Path(), errors))
        << errors[0].Describe();
    std::string error;
    std::unique_ptr<Platform::Movie> movie =
        Platform::OpenMovie(folder.Path() + "/rir_intro_movie.webm", nullptr, nullptr, error);
    ASSERT_TRUE(movie) << error;
    // 150 frames at 25 frames per second is a six-second clip at 320 by 180.
    EXPECT_EQ(movie->GetInfo().frameCount, 150u);
    EXPECT_DOUBLE_EQ(movie->GetInfo().framesPerSecond, 25.0);
    EXPECT_EQ(movie->GetInfo().width, 320u);
    EXPECT_EQ(movie->GetInfo().height, 180u);
    EXPECT_TRUE(movie->GetInfo().hasSound);
    // Small enough to ship beside the package.
    std::ifstream file(folder.Path() + "/rir_intro_movie.webm", std::ios::binary | std::ios::ate);
    // Opening with ios::ate starts at the end, so tellg is the file size in bytes; 1 << 20 is one
    // mebibyte.
    EXPECT_LT(file.tellg(), 1 << 20);
}

TEST(MovieContent, RecipeFaultsNameTheirKeyAndNothingIsWritten)
{
    // A recipe that compiles; each case below swaps one exact fragment of it to break a single
    // key.
    const std::string good = R"({"width": 32, "height": 32, "framesPerSecond": 10, "seconds": 1,
  "skyTop": "#000000", "skyBottom": "#FFFFFF", "sun": "#FFFF00", "tile": "#00FF00", "tileEdge": "#000000",
  "columns": 2, "rows": 1, "notes": [440], "note": 0.5, "drone": 110})";
    struct Case
    {
        std::string from, to, message;
    };
    const Case cases[] = {
        {"\"width\": 32", "\"width\": 4", "\"width\" must be a number from 16 to 1920"},
        {"\"skyTop\": \"#000000\"", "\"skyTop\": \"blue\"", "\"skyTop\" must be a colour \"#RRGGBB\""},
        {"\"notes\": [440]", "\"notes\": [440, 1]", "\"notes\" holds a value outside 20 to 8000"},
        {"\"drone\": 110", "\"droned\": 110", "\"drone\" is missing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.to);
        ScopedTempFolder folder;
        std::string text = good;
        // Each from fragment appears verbatim in good, so find always hits.
        text.replace(text.find(c.from), c.from.size(), c.to);
        SourceErrors errors;
        // Renaming drone to droned leaves drone missing; every case must report exactly one error
        // on a real line and leave no intro.webm behind.
        EXPECT_FALSE(MovieContent::Compile("intro.json", text, "intro", folder.Path(), errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].message, c.message);
        EXPECT_GE(errors[0].line, 1u);
        EXPECT_FALSE(std::ifstream(folder.Path() + "/intro.webm").good());
    }
}

} // namespace
