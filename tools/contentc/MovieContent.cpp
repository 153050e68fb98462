/*
 * Turns a movie recipe into an encoded movie file. RecipeReader checks each field of the recipe
 * object and records a fault for a missing, mistyped or out-of-range field, so one run reports
 * every bad field. Compile then spots faults by comparing the error count from before the fields
 * were read. For each frame, DrawFrame paints an RGB picture (sky, sun and a board of hexagon
 * tiles), ToPlanes converts it to three YCbCr planes with subsampled chroma, and MakeSound
 * produces the interleaved stereo samples up to the end of that frame. Both go to the platform
 * encoder, which writes a temporary file that is renamed into place only when everything
 * succeeded.
 */
#include "MovieContent.h"

#include "JsonSource.h"

#include "platform/movie/MovieEncoder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

using nlohmann::json;

namespace
{

// Used both as the encoder's rate and as the time base of MakeSound.
constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Rgb
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// Linear blend: t = 0 gives a, t = 1 gives b, t = 0.5 the midpoint.
Rgb Mix(const Rgb& a, const Rgb& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& c, float s)
{
    return {c.r * s, c.g * s, c.b * s};
}

// Clamps to 0..1, then applies the cubic 3t² - 2t³. For example, x halfway between the edges gives
// 0.5.
float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Filled field by field by Compile from RecipeReader; the zero defaults are never used to draw.
struct Recipe
{
    uint32_t width = 0;
    uint32_t height = 0;
    int framesPerSecond = 0;
    double seconds = 0.0;
    Rgb skyTop, skyBottom, sun, tile, tileEdge;
    int columns = 0;
    int rows = 0;
    std::vector<double> notes;
    double note = 0.0;
    double drone = 0.0;
};

class RecipeReader
{
public:
    RecipeReader(const std::string& file, const json& root, SourceErrors& errors)
        : m_file(file), m_root(root), m_errors(errors)
    {
    }

    // On any fault the lower bound is returned, so the fields stay defined even though Compile
    // then stops. Fractional values pass, and Compile's casts truncate them, so a width of 100.7
    // becomes 100.
    double Number(const char* key, double low, double high)
    {
        const json* value = Find(key);
        if (value == nullptr)
            return low;
        if (!value->is_number() || value->get<double>() < low || value->get<double>() > high)
        {
            Fault(key, std::string("must be a number from ") + Text(low) + " to " + Text(high));
            return low;
        }
        return value->get<double>();
    }

    Rgb Colour(const char* key)
    {
        const json* value = Find(key);
        if (value == nullptr)
            return {};
        // A value that is not a string becomes empty, which then fails the format check, so one
        // message covers both cases.
        const std::string text = value->is_string() ? value->get<std::string>() : std::string();
        unsigned parsed = 0;
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        {
            Fault(key, "must be a colour \"#RRGGBB\"");
            return {};
        }
        // The check above guarantees six hex digits, so stoul cannot fail here. "#FF8000" gives
        // 0xFF8000: r 1.0, g 128/255 ≈ 0.502, b 0.
        parsed = static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
        return {((parsed >> 16) & 0xFF) / 255.0f, ((parsed >> 8) & 0xFF) / 255.0f, (parsed & 0xFF) / 255.0f};
    }

    std::vector<double> Numbers(const char* key, double low, double high)
    {
        std::vector<double> numbers;
        const json* value = Find(key);
        if (value == nullptr)
            return numbers;
        // An empty list is refused here; MakeSound divides by the list's size.
        if (!value->is_array() || value->empty())
        {
            Fault(key, "must be a list of numbers");
            return numbers;
        }
        for (const json& item : *value)
        {
            if (!item.is_number() || item.get<double>() < low || item.get<double>() > high)
            {
                Fault(key, std::string("holds a value outside ") + Text(low) + " to " + Text(high));
                // One bad element discards the whole list and is reported once.
                return {};
            }
            numbers.push_back(item.get<double>());
        }
        return numbers;
    }

private:
    // A missing key is reported at the recipe object's own line, since it has no key line of its
    // own.
    const json* Find(const char* key)
    {
        auto it = m_root.find(key);
        if (it == m_root.end())
        {
            m_errors.push_back(
                {m_file, JsonSource::LineOf(m_root), std::string("\"") + key + "\" is missing"});
            return nullptr;
        }
        return &*it;
    }
    void Fault(const char* key, const std::string& message)
    {
        m_errors.push_back(
            {m_file, JsonSource::LineOf(m_root, key), std::string("\"") + key + "\" " + message});
    }
    // Trims to_string's trailing zeros for messages: 0.05 gives "0.050000" and then "0.05"; 16
    // gives "16.000000", then "16.", then "16".
    static std::string Text(double value)
    {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }

    // All three members are references, so the reader must not outlive the file name, the root or
    // the error list it was given.
    const std::string& m_file;
    const json& m_root;
    SourceErrors& m_errors;
};

// One frame of the picture at time t of the whole length, as RGB rows.
void DrawFrame(const Recipe& recipe, double t, std::vector<Rgb>& pixels)
{
    // Every pixel is overwritten, so pixels must hold width * height entries; stale content from
    // the last frame never shows.
    const int width = static_cast<int>(recipe.width);
    const int height = static_cast<int>(recipe.height);
    // Runs from 0 at the first frame towards 1 at the end of the movie.
    const float progress = static_cast<float>(t / recipe.seconds);
    // Dawn: the sky brightens over the first half.
    const float light = 0.3f + 0.7f * SmoothStep(0.0f, 0.6f, progress);
    const float sunX = width * 0.5f;
    // The sun's centre climbs from 0.75 to 0.30 of the height, reaching the top of its path at 80%
    // of the length.
    const float sunY = height * (0.75f - 0.45f * SmoothStep(0.0f, 0.8f, progress));
    const float sunRadius = height * 0.11f;
    for (int y = 0; y < height; ++y)
    {
        const Rgb sky = Scale(Mix(recipe.skyTop, recipe.skyBottom, static_cast<float>(y) / height), light);
        for (int x = 0; x < width; ++x)
        {
            const float dx = x - sunX, dy = y - sunY;
            const float distance = std::sqrt(dx * dx + dy * dy);
            Rgb colour = sky;
            // Outside the disc the sun glows into the sky: a 0.6 blend at its rim, dropping by a
            // factor of e for every 1.5 radii further out.
            if (distance < sunRadius)
                colour = recipe.sun;
            else
                colour =
                    Mix(colour, recipe.sun, 0.6f * std::exp(-(distance - sunRadius) / (sunRadius * 1.5f)));
            pixels[static_cast<size_t>(y) * width + x] = colour;
        }
    }

    // The board: pointy-top hexagons in offset rows over the lower part,
    // each rising from below the frame at its own moment.
    const float radius =
        std::min(width / (recipe.columns * 1.8f), height * 0.45f / (recipe.rows * 1.5f + 0.5f));
    const float halfWidth = radius * std::sqrt(3.0f) * 0.5f;
    // The extra halfWidth leaves room for odd rows, which are shifted right by half a tile.
    const float boardWidth = halfWidth * 2.0f * recipe.columns + halfWidth;
    const float left = (width - boardWidth) * 0.5f + halfWidth;
    // The board's bottom edge sits on the frame's bottom.
    const float top = height - (recipe.rows * 1.5f + 0.5f) * radius;
    const int tileCount = recipe.columns * recipe.rows;
    for (int row = 0; row < recipe.rows; ++row)
        for (int column = 0; column < recipe.columns; ++column)
        {
            const int index = row * recipe.columns + column;
            // Multiplying by 7 scatters the start times, which lie from 0.15 to just under 0.65.
            // With 10 tiles, index 1 maps to 7 and starts at 0.15 + 0.5 * 0.7 = 0.5.
            const float appear = 0.15f + 0.5f * static_cast<float>((index * 7) % tileCount) / tileCount;
            const float rise = SmoothStep(appear, appear + 0.15f, progress);
            if (rise <= 0.0f)
                continue;
            const float cx = left + column * halfWidth * 2.0f + (row % 2) * halfWidth;
            // While rising, the tile sits lower by up to 0.6 of the height; at rise 1 it rests in
            // its row.
            const float cy = top + radius + row * radius * 1.5f + (1.0f - rise) * height * 0.6f;
            // Alternate tiles are shaded 0.75 or 1.0, giving a checkered board that dims with the
            // sky.
            const Rgb face = Scale(recipe.tile, (0.75f + 0.25f * ((row + column) % 2)) * light);
            // The tile's bounding box, widened by a pixel and clamped to the frame, limits the
            // per-pixel test.
            const int x0 = std::max(0, static_cast<int>(cx - halfWidth) - 1);
            const int x1 = std::min(width - 1, static_cast<int>(cx + halfWidth) + 1);
            const int y0 = std::max(0, static_cast<int>(cy - radius) - 1);
            const int y1 = std::min(height - 1, static_cast<int>(cy + radius) + 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                {
                    const float ax = std::fabs(x - cx), ay = std::fabs(y - cy);
                    // Inside when within the vertical sides and the slanted ones.
                    const float edge = std::min(halfWidth - ax, (radius - ay - ax / std::sqrt(3.0f)) * 0.87f);
                    if (edge < 0.0f)
                        continue;
                    // Within 18% of the radius from the border, the tile fades from the edge
                    // colour to its face.
                    const float rim = SmoothStep(0.0f, radius * 0.18f, edge);
                    pixels[static_cast<size_t>(y) * width + x] =
                        Mix(Scale(recipe.tileEdge, light), face, rim);
                }
        }

    // Fade in from black and out to black.
    const float fade = SmoothStep(0.0f, 0.5f, static_cast<float>(t)) *
                       SmoothStep(0.0f, 0.7f, static_cast<float>(recipe.seconds - t));
    for (Rgb& pixel : pixels)
        pixel = Scale(pixel, fade);
}

// Studio-range BT.601 YCbCr, chroma averaged over each 2x2 block.
void ToPlanes(const std::vector<Rgb>& pixels, uint32_t width, uint32_t height, std::vector<uint8_t> planes[3])
{
    // Clamping before adding 0.5 makes the truncating cast round to the nearest byte.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    // Each chroma sample averages the pixels of its 2x2 block. The min() bounds below shrink
    // blocks that reach past an odd edge, and count records how many pixels were added.
    const uint32_t chromaWidth = Platform::ChromaWidth(width);
    const uint32_t chromaHeight = Platform::ChromaHeight(height);
    planes[0].resize(static_cast<size_t>(width) * height);
    planes[1].resize(static_cast<size_t>(chromaWidth) * chromaHeight);
    planes[2].resize(planes[1].size());
    for (uint32_t i = 0; i < pixels.size(); ++i)
    {
        const Rgb& p = pixels[i];
        // Luma spans 16 to 235, from black to white.
        planes[0][i] = byte(16.0f + 219.0f * (0.299f * p.r + 0.587f * p.g + 0.114f * p.b));
    }
    for (uint32_t cy = 0; cy < chromaHeight; ++cy)
        for (uint32_t cx = 0; cx < chromaWidth; ++cx)
        {
            Rgb sum;
            int count = 0;
            for (uint32_t y = cy * 2; y < std::min(height, cy * 2 + 2); ++y)
                for (uint32_t x = cx * 2; x < std::min(width, cx * 2 + 2); ++x, ++count)
                {
                    const Rgb& p = pixels[static_cast<size_t>(y) * width + x];
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
                }
            const Rgb p = Scale(sum, 1.0f / count);
            planes[1][cy * chromaWidth + cx] =
                byte(128.0f + 224.0f * (-0.168736f * p.r - 0.331264f * p.g + 0.5f * p.b));
            planes[2][cy * chromaWidth + cx] =
                byte(128.0f + 224.0f * (0.5f * p.r - 0.418688f * p.g - 0.081312f * p.b));
        }
}

// The sound of one frame: the notes in turn with a soft attack and decay
// over a low drone, faded in and out with the picture.
void MakeSound(const Recipe& recipe, size_t first, size_t count, std::vector<float>& samples)
{
    // Two interleaved floats per sample, left then right.
    samples.assign(count * 2, 0.0f);
    // note is at least 0.05 s, so a note lasts at least 2205 samples and the divisions below never
    // divide by zero.
    const size_t noteLength = static_cast<size_t>(recipe.note * kSampleRate);
    for (size_t i = 0; i < count; ++i)
    {
        const size_t n = first + i;
        const double t = static_cast<double>(n) / kSampleRate;
        // n counts samples from the start of the movie, so notes carry on across frames. With note
        // 0.5 (22050 samples), sample 50000 plays note 2, wrapped modulo the list length.
        const size_t noteIndex = (n / noteLength) % recipe.notes.size();
        const double inNote = static_cast<double>(n % noteLength) / kSampleRate;
        // A 20 ms linear attack, then an exponential decay that reaches e^-3 at the note's end.
        const double envelope = std::min(1.0, inNote / 0.02) * std::exp(-3.0 * inNote / recipe.note);
        const double frequency = recipe.notes[noteIndex];
        double value = 0.35 * envelope * std::sin(2.0 * kPi * frequency * t);
        value += 0.15 * std::sin(2.0 * kPi * recipe.drone * t) * (0.8 + 0.2 * std::sin(2.0 * kPi * 0.5 * t));
        // The same 0.5 s and 0.7 s windows as the picture, but linear.
        const double fade = std::min({1.0, t / 0.5, std::max(0.0, recipe.seconds - t) / 0.7});
        const float sample = static_cast<float>(value * fade);
        // A little apart on the two sides.
        samples[i * 2] = sample;
        // The right channel replaces 15% of the signal with a copy swayed by a 1 Hz cosine, so the
        // two sides differ slightly.
        samples[i * 2 + 1] =
            static_cast<float>(0.85 * sample + 0.15 * value * fade * std::cos(2.0 * kPi * t));
    }
}

} // namespace

bool MovieContent::Compile(const std::string& file, const std::string& text, const std::string& name,
                           const std::string& outputFolder, SourceErrors& errors)
{
    json root;
    if (!JsonSource::Parse(file, text, root, errors))
        return false;
    if (!root.is_object())
    {
        errors.push_back({file, 1, "a movie recipe is an object"});
        return false;
    }
    // Faults already in the list belong to earlier sources; only new ones count against this
    // recipe.
    const size_t errorsBefore = errors.size();
    RecipeReader reader(file, root, errors);
    Recipe recipe;
    recipe.width = static_cast<uint32_t>(reader.Number("width", 16, 1920));
    recipe.height = static_cast<uint32_t>(reader.Number("height", 16, 1080));
    recipe.framesPerSecond = static_cast<int>(reader.Number("framesPerSecond", 1, 60));
    recipe.seconds = reader.Number("seconds", 1, 60);
    recipe.skyTop = reader.Colour("skyTop");
    recipe.skyBottom = reader.Colour("skyBottom");
    recipe.sun = reader.Colour("sun");
    recipe.tile = reader.Colour("tile");
    recipe.tileEdge = reader.Colour("tileEdge");
    recipe.columns = static_cast<int>(reader.Number("columns", 1, 32));
    recipe.rows = static_cast<int>(reader.Number("rows", 1, 16));
    recipe.notes = reader.Numbers("notes", 20, 8000);
    recipe.note = reader.Number("note", 0.05, 4);
    recipe.drone = reader.Number("drone", 20, 2000);
    // With no output folder the recipe is only checked, and true means it had no faults.
    if (errors.size() != errorsBefore || outputFolder.empty())
        return errors.size() == errorsBefore;

    std::error_code ignored;
    std::filesystem::create_directories(outputFolder, ignored);
    const std::string path =
        (std::filesystem::path(outputFolder) / (name + Platform::kMovieFileExtension)).string();
    // Encoding goes to a temporary file so that a failed run never leaves a partial movie under
    // the final name.
    const std::string temporary = path + ".tmp";
    Platform::MovieEncodeSettings settings;
    settings.width = recipe.width;
    settings.height = recipe.height;
    settings.framesPerSecond = recipe.framesPerSecond;
    settings.sampleRate = kSampleRate;
    settings.videoBitRate = 600000;
    settings.soundBitRate = 80000;
    std::string error;
    std::unique_ptr<Platform::MovieEncoder> encoder =
        Platform::CreateMovieEncoder(temporary, settings, error);
    if (!encoder)
    {
        errors.push_back({file, 0, "the movie cannot be written: " + error});
        return false;
    }
    // Rounded to the nearest frame: 4 s at 25 fps gives 100 frames.
    const int frames = static_cast<int>(std::lround(recipe.seconds * recipe.framesPerSecond));
    // Allocated once and reused for every frame.
    std::vector<Rgb> pixels(static_cast<size_t>(recipe.width) * recipe.height);
    std::vector<uint8_t> planes[3];
    std::vector<float> samples;
    size_t sample = 0;
    bool ok = true;
    for (int frame = 0; frame < frames && ok; ++frame)
    {
        DrawFrame(recipe, static_cast<double>(frame) / recipe.framesPerSecond, pixels);
        ToPlanes(pixels, recipe.width, recipe.height, planes);
        Platform::MoviePlanes view;
        for (int p = 0; p < 3; ++p)
        {
            view.data[p] = planes[p].data();
            // Pitches equal the plane widths because ToPlanes packs its rows with no padding.
            view.pitch[p] = p == 0 ? recipe.width : Platform::ChromaWidth(recipe.width);
        }
        // The sound up to the end of this frame.
        const size_t end =
            static_cast<size_t>(static_cast<double>(frame + 1) * kSampleRate / recipe.framesPerSecond);
        MakeSound(recipe, sample, end - sample, samples);
        ok = encoder->WriteFrame(view) && encoder->WriteSound(samples.data(), end - sample);
        sample = end;
    }
    // Finish is called even after a failed write, and its result is combined with the earlier
    // ones.
    ok = encoder->Finish() && ok;
    if (ok)
    {
        std::error_code renameError;
        std::filesystem::rename(temporary, path, renameError);
        ok = !renameError;
    }
    if (!ok)
    {
        // The temporary file is removed on any failure, including a failed rename.
        std::filesystem::remove(temporary, ignored);
        errors.push_back({file, 0, "the movie could not be encoded into " + path});
        return false;
    }
    return true;
}
