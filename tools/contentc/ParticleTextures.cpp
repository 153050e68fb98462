/*
 * Draws procedural particle textures from JSON recipes. Compile checks each recipe's name, size
 * and colour, and builds a LatticeNoise from the recipe's seed. It then shades every texel through
 * Shade, which gives coverage and brightness for the named kind. It tints the result by the
 * colour, packs it into bytes and stores it as a TGA entry keyed by the hash of its path. Nothing
 * depends on time or global random state, so a recipe always yields the same pixels.
 */
#include "ParticleTextures.h"

#include "JsonSource.h"
#include "WorldRecords.h"

#include "Core/StringId.h"

#include <algorithm>
#include <cmath>

using nlohmann::json;
using WorldRecords::Rgba;

namespace
{

constexpr float kPi = 3.14159265358979f;

// Clamped cubic ease: with edges 0.35 and 1, x = 0.675 gives t = 0.5 and a result of 0.5. Values
// outside the edges give 0 or 1.
float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice of the given cells, tiling, from a seeded hash.
struct LatticeNoise
{
    uint32_t seed;

    float Corner(int x, int y, int cells) const
    {
        // Coordinates wrap modulo cells, negatives included: x = -1 with 4 cells becomes 3. This
        // makes the noise tile. Each wrapped coordinate and the seed are multiplied, combined and
        // stirred.
        uint32_t h = static_cast<uint32_t>((x % cells + cells) % cells) * 73856093u ^
                     static_cast<uint32_t>((y % cells + cells) % cells) * 19349663u ^ seed * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        // Only the low 16 bits are kept, giving a value from 0 to 1.
        return static_cast<float>(h & 0xffffu) / 65535.0f;
    }

    // Bilinear blend of the four surrounding lattice corners with smoothed weights. At u = 1, x
    // equals cells, which wraps to corner 0, so opposite edges match.
    float At(float u, float v, int cells) const
    {
        const float x = u * cells;
        const float y = v * cells;
        const int x0 = static_cast<int>(std::floor(x));
        const int y0 = static_cast<int>(std::floor(y));
        const float fx = Smooth(0.0f, 1.0f, x - x0);
        const float fy = Smooth(0.0f, 1.0f, y - y0);
        const float top = Corner(x0, y0, cells) + (Corner(x0 + 1, y0, cells) - Corner(x0, y0, cells)) * fx;
        const float bottom =
            Corner(x0, y0 + 1, cells) + (Corner(x0 + 1, y0 + 1, cells) - Corner(x0, y0 + 1, cells)) * fx;
        return top + (bottom - top) * fy;
    }

    // Three octaves from the given base cells, in [0, 1].
    float Octaves(float u, float v, int cells) const
    {
        // Weights 4, 2 and 1 sum to 7, so dividing by 7 keeps the result in [0, 1] while finer
        // octaves add less detail.
        return (At(u, v, cells) * 4.0f + At(u, v, cells * 2) * 2.0f + At(u, v, cells * 4)) / 7.0f;
    }
};

// Coverage (alpha) and brightness of one texel of a kind at (u, v) in [0, 1].
struct Texel
{
    float alpha = 0.0f;
    float light = 1.0f;
};

Texel Shade(const std::string& kind, float u, float v, const LatticeNoise& noise, bool& known)
{
    // u and v in [0, 1] become x and y in [-1, 1], so d is the distance from the texture's centre
    // and is about 1 at the middle of each edge.
    const float x = u * 2.0f - 1.0f;
    const float y = v * 2.0f - 1.0f;
    const float d = std::sqrt(x * x + y * y);
    Texel t;
    known = true;
    if (kind == "glow")
    {
        const float falloff = std::clamp(1.0f - d, 0.0f, 1.0f);
        // Squared fall-off: at d = 0.5 the alpha is 0.25, and it is zero from d = 1 out to the
        // corners.
        t.alpha = falloff * falloff;
    }
    else if (kind == "puff" || kind == "cloud")
    {
        // A noisy blob: the noise eats into the edge, not the middle.
        const int cells = kind == "puff" ? 4 : 3;
        const float n = noise.Octaves(u, v, cells);
        // Noise shifts the distance by up to ±0.3 before the fade from 0.35 to 1, so the rim
        // wobbles while the centre stays solid.
        const float edge = 1.0f - Smooth(0.35f, 1.0f, d + (n - 0.5f) * 0.6f);
        t.alpha = std::clamp(edge * (0.55f + 0.6f * n), 0.0f, 1.0f);
        // Brighter toward v = 0, with a little noise in the brightness.
        t.light = 0.8f + 0.2f * (1.0f - v) + 0.15f * (n - 0.5f);
    }
    else if (kind == "spark")
    {
        // Gaussian across x with width 0.18 gives a thin streak, and its length fades to zero at y
        // = ±1.
        const float across = x / 0.18f;
        const float along = y;
        t.alpha = std::exp(-across * across) * std::clamp(1.0f - along * along, 0.0f, 1.0f);
    }
    else if (kind == "ring")
    {
        // Gaussian band centred at radius 0.72: at d = 0.86 the band is 1 and the alpha is about
        // 0.37.
        const float band = (d - 0.72f) / 0.14f;
        t.alpha = std::exp(-band * band);
    }
    else if (kind == "star")
    {
        // The rays follow the two axes and fade toward the edge. The square of the core adds a
        // solid centre within d < 1/2.2.
        const float rays = std::exp(-std::fabs(x) * 14.0f) + std::exp(-std::fabs(y) * 14.0f);
        const float core = std::clamp(1.0f - d * 2.2f, 0.0f, 1.0f);
        t.alpha = std::clamp(rays * std::clamp(1.0f - d, 0.0f, 1.0f) + core * core, 0.0f, 1.0f);
    }
    else if (kind == "leaf")
    {
        // Pointed at both ends along v; a darker vein along the middle.
        const float halfWidth = 0.55f * std::sin(std::clamp((y + 0.9f) / 1.8f, 0.0f, 1.0f) * kPi);
        // The half-width follows a sine over y from -0.9 to 0.9 and is zero beyond it. The final
        // 0.08 of the width is softened.
        const float inside =
            halfWidth > 0.0f ? 1.0f - Smooth(halfWidth - 0.08f, halfWidth, std::fabs(x)) : 0.0f;
        t.alpha = inside;
        // Texels within 0.04 of the middle line form the darker vein.
        t.light = std::fabs(x) < 0.04f ? 0.6f : 0.9f + 0.1f * noise.At(u, v, 8);
    }
    else if (kind == "debris")
    {
        // Chunks where coarse noise peaks, inside the round frame.
        const float n = noise.At(u, v, 5);
        // Alpha appears only where the noise rises past 0.62 to 0.68, and it is cut off between d
        // = 0.8 and 0.95.
        t.alpha = Smooth(0.62f, 0.68f, n) * (1.0f - Smooth(0.8f, 0.95f, d));
        t.light = 0.6f + 0.5f * noise.At(u, v, 16);
    }
    else
        known = false;
    return t;
}

uint8_t Byte(float v)
{
    // Clamps, then rounds to the nearest byte: 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

void ParticleTextures::Compile(const std::string& file, const json& recipes,
                               std::vector<PackageWriter::Entry>& out, SourceErrors& errors)
{
    if (!recipes.is_array())
    {
        errors.push_back({file, 0, "\"textures\" must be a list"});
        return;
    }
    for (const json& recipe : recipes)
    {
        const size_t line = JsonSource::LineOf(recipe);
        // Non-object recipes get an empty name and a size of 0, so they fail the check below
        // instead of throwing.
        const std::string name = recipe.is_object() ? recipe.value("name", "") : "";
        const std::string kind = recipe.is_object() ? recipe.value("kind", "") : "";
        const uint32_t size = recipe.is_object() ? recipe.value("size", 0u) : 0u;
        if (name.empty() || size < 8 || size > 512)
        {
            errors.push_back({file, line, "a particle texture needs a name and a size of 8 to 512 texels"});
            continue;
        }
        // Defaults to white. Components are only checked to be numbers, and each is scaled by
        // 1/255 below.
        const json colour = recipe.value("colour", json::array({255, 255, 255}));
        if (!colour.is_array() || colour.size() != 3 || !colour[0].is_number() || !colour[1].is_number() ||
            !colour[2].is_number())
        {
            errors.push_back({file, line, "\"colour\" takes [r, g, b]"});
            continue;
        }
        const LatticeNoise noise{recipe.value("seed", 1u)};
        std::vector<Rgba> pixels(size_t(size) * size);
        bool known = true;
        // Shading stops at the first texel once Shade reports an unknown kind, instead of filling
        // the whole texture.
        for (uint32_t y = 0; y < size && known; ++y)
        {
            for (uint32_t x = 0; x < size && known; ++x)
            {
                const Texel t = Shade(kind, (x + 0.5f) / size, (y + 0.5f) / size, noise, known);
                Rgba& p = pixels[size_t(y) * size + x];
                for (int c = 0; c < 3; ++c)
                    p[c] = Byte(colour[c].get<float>() / 255.0f * t.light);
                p[3] = Byte(t.alpha);
            }
        }
        if (!known)
        {
            errors.push_back(
                {file, JsonSource::LineOf(recipe, "kind"), "unknown particle texture kind \"" + kind + "\""});
            continue;
        }
        const std::string path = std::string(kFolder) + name + ".tga";
        // The entry is in scope 0, and its id is the hash of the full path.
        out.push_back({0, StringId(path.c_str()).GetValue(), WorldRecords::TgaBytes(size, size, pixels)});
    }
}
