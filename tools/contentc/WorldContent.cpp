/*
 * Generates the world's content records from nine JSON recipes in a folder: palette atlases,
 * gradient and noise textures, hexagonal tile columns, assets built from box and lathe primitives,
 * overlay rings, lighting scenes with a day-clock clip, a camera rig, and keyed or shaken
 * animation clips. WorldContent::Compile runs a Builder. Its Run reads every recipe and then
 * builds in a fixed order, because the palette it fills first is what tiles and assets later read
 * through Swatch and SwatchUv. Each build step files its bytes into one map per record kind, keyed
 * by scope and name, and reports recipe faults into the shared error list. Only when no fault was
 * added does Compile call Emit, which turns each non-empty map into one package record.
 */
#include "WorldContent.h"

#include "JsonSource.h"
#include "WorldRecords.h"

#include "Content/ResourceRecordKind.h"
#include "game/worldview/WorldContentCatalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace WorldRecords;

namespace
{

constexpr float kPi = 3.14159265358979f;
// Turns a recipe's degrees into radians; every angle a recipe gives passes through it, e.g. 90 *
// kDegrees is about 1.5708.
constexpr float kDegrees = kPi / 180.0f;
constexpr uint32_t kAtlasCells = 4; // swatches lie in a 4 x 4 grid of cells
// Texels per side of each palette atlas; with four cells a side, each swatch cell is 32 / 4 = 8
// texels square.
constexpr uint32_t kAtlasSize = 32;
// Shifted left by three and ORed into the stateWord of every material built here, beside the blend
// value in the low bits.
constexpr uint32_t kCullOff = 1;
// Name under which every scene record is filed in its scope, so a scope holds at most one scene.
constexpr const char* kVisualScene = "VisualSceneNode";

// A small deterministic generator, so that the same recipes give the same bytes.
struct Noise
{
    // The generator's whole state; each caller picks the seed, so equal seeds repeat the same
    // sequence.
    uint32_t state;
    float Next()
    {
        // Linear congruential step, wrapping modulo 2^32 through unsigned overflow.
        state = state * 1664525u + 1013904223u;
        // Keeps the top 24 bits and divides by 2^24, giving a value in [0, 1).
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    // Maps Next onto [-1, 1).
    float Signed() { return Next() * 2.0f - 1.0f; }
};

uint8_t Clamp8(float v)
{
    // Clamps to 0..255, then rounds to nearest by adding 0.5 before truncation: 127.6 becomes 128
    // and 300 becomes 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

Rgba Scaled(Rgba c, float f)
{
    // Scales the three colour channels and leaves alpha as it is; a factor above 1 brightens until
    // a channel saturates at 255.
    return {Clamp8(c[0] * f), Clamp8(c[1] * f), Clamp8(c[2] * f), c[3]};
}

Rgba Mixed(Rgba a, Rgba b, float t)
{
    // Linear blend of all four channels: t = 0 gives a and t = 1 gives b; a channel going from 0
    // to 200 at t = 0.25 gives 50.
    return {Clamp8(a[0] + (b[0] - a[0]) * t), Clamp8(a[1] + (b[1] - a[1]) * t),
            Clamp8(a[2] + (b[2] - a[2]) * t), Clamp8(a[3] + (b[3] - a[3]) * t)};
}

// Replaces every occurrence of key. The search resumes past the inserted value, so a value that
// itself contains the key is not expanded again. Example: "{p}_tile" with "kangaroo" gives
// "kangaroo_tile".
std::string Replace(std::string text, const std::string& key, const std::string& value)
{
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

struct Faction
{
    std::string prefix; // "kangaroo" ... or "neutral"
    std::string folder; // texture folder; the world folder for neutral assets
    // Filled per asset in Assets and empty everywhere else, so "{material}" expands to nothing
    // outside assets.
    std::string material = {};
};

// Lists the catalogue's factions in index order, with neutral appended last when asked; neutral's
// folder is the world texture folder.
std::vector<Faction> Factions(bool withNeutral)
{
    std::vector<Faction> out;
    for (uint32_t f = 0; f < WorldContentCatalogue::kFactionCount; ++f)
        out.push_back(
            {WorldContentCatalogue::FactionPrefix(f), WorldContentCatalogue::FactionTextureFolder(f)});
    if (withNeutral)
        out.push_back({"neutral", "Graphics/Textures/World/"});
    return out;
}

std::string ForFaction(const std::string& pattern, const Faction& faction)
{
    // Expands {p}, then {folder}, then {material}. Because {material} is replaced last, a material
    // name holding "{p}" stays as written.
    return Replace(Replace(Replace(pattern, "{p}", faction.prefix), "{folder}", faction.folder), "{material}",
                   faction.material);
}

Vec3 Rotated(Vec3 p, float pitch, float yaw, float roll)
{
    // Roll about z, then pitch about x, then yaw about y.
    const float cr = std::cos(roll), sr = std::sin(roll);
    Vec3 a{p[0] * cr - p[1] * sr, p[0] * sr + p[1] * cr, p[2]};
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    Vec3 b{a[0], a[1] * cp - a[2] * sp, a[1] * sp + a[2] * cp};
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    // Worked case: p = (1, 0, 0) with only a yaw of 90 degrees ends as (0, 0, -1).
    return {b[0] * cy + b[2] * sy, b[1], -b[0] * sy + b[2] * cy};
}

// Collects every record the recipes produce, keyed by kind, scope and name, together with the
// palette that later steps colour with; Run fills it and Emit writes it out.
class Builder
{
public:
    Builder(const fs::path& folder, SourceErrors& errors) : m_folder(folder), m_errors(errors) {}

    bool Run();
    void Emit(PackageWriter& package) const;

private:
    // Indexes m_records; the order matches the ResourceRecordKind list in Emit.
    enum Record
    {
        kTextures,
        kGeometry,
        kMaterials,
        kScenes,
        kClips,
        kRecordCount
    };
    using Key = std::pair<std::string, std::string>; // scope (empty: 0), name

    bool Read(const std::string& name, json& out);
    // Reports a recipe fault in the named file under the folder, at the source line of the JSON
    // value where.
    void Fail(const std::string& file, const json& where, const std::string& message)
    {
        m_errors.push_back({(m_folder / file).string(), JsonSource::LineOf(where), message});
    }

    // A second Put with the same record, scope and name replaces the earlier bytes, so the last
    // writer wins.
    void Put(Record record, const std::string& scope, const std::string& name, std::vector<uint8_t> bytes)
    {
        m_records[record][{scope, name}] = std::move(bytes);
    }
    // Textures always go in the empty scope, which Emit writes as scope 0.
    void Texture(const std::string& name, uint32_t w, uint32_t h, const std::vector<Rgba>& pixels)
    {
        Put(kTextures, "", name, TgaBytes(w, h, pixels));
    }
    void MaterialIn(const std::string& scope, const std::string& name, const Material& material)
    {
        Put(kMaterials, scope, name, material.Bytes());
    }

    // Palette and atlases.
    void Palette(const json& recipe);
    Rgba Swatch(const std::string& faction, const std::string& swatch) const;
    std::array<float, 2> SwatchUv(const std::string& swatch) const;

    void Textures(const json& recipe);
    void Tiles(const json& recipe);
    void Assets(const std::string& file, const json& recipe);
    void Overlays(const json& recipe);
    void Lighting(const json& recipe);
    void Clips(const json& recipe);

    // Node trees of primitives.
    Node BuildNode(const std::string& file, const json& source, const std::string& scope,
                   const Faction& faction, const std::string& material);
    void AddPart(const std::string& file, Mesh& mesh, const json& part);

    fs::path m_folder;
    SourceErrors& m_errors;
    // One ordered map per record kind; the map order fixes the order of the entries Emit hands to
    // the package.
    std::map<Key, std::vector<uint8_t>> m_records[kRecordCount];
    // Swatch names in atlas cell order; a name's position is its cell.
    std::vector<std::string> m_swatches;
    // Colour per faction prefix (or neutral) and swatch name, read back through Swatch.
    std::map<std::string, std::map<std::string, Rgba>> m_palette;
};

bool Builder::Read(const std::string& name, json& out)
{
    const fs::path path = m_folder / name;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        m_errors.push_back({path.string(), 0, "cannot be read"});
        return false;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return JsonSource::Parse(path.string(), text.str(), out, m_errors);
}

// A colour [r, g, b] or [r, g, b, a] of 0 to 255; a missing one is the
// fallback, a malformed one a fault of the recipe (thrown, reported by Compile).
Rgba ColourOf(const json& value, Rgba fallback = {255, 0, 255, 255})
{
    // A null value, as from an absent key, takes the fallback; anything but an array of numbers
    // throws from get.
    if (value.is_null())
        return fallback;
    const std::vector<int> c = value.get<std::vector<int>>();
    if (c.size() < 3 || c.size() > 4)
        throw std::length_error("a colour needs three or four channels");
    auto channel = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    // Each channel is clamped, so [300, -5, 10] becomes (255, 0, 10, 255); alpha is 255 when only
    // three channels are given.
    return {channel(c[0]), channel(c[1]), channel(c[2]), c.size() > 3 ? channel(c[3]) : uint8_t(255)};
}

Vec3 Vec3Of(const json& value, Vec3 fallback = {0, 0, 0})
{
    if (value.is_null())
        return fallback;
    // As in ColourOf, an absent value gives the fallback and any length but three throws; Compile
    // catches the throw.
    const std::vector<float> v = value.get<std::vector<float>>();
    if (v.size() != 3)
        throw std::length_error("a position needs three numbers");
    return {v[0], v[1], v[2]};
}

bool Builder::Run()
{
    // Counts the faults already in the list, so only faults added by this build make Run fail.
    const size_t before = m_errors.size();
    const char* files[] = {"palette.json", "textures.json", "tiles.json",    "buildings.json", "units.json",
                           "scenery.json", "overlays.json", "lighting.json", "clips.json"};
    json recipes[std::size(files)];
    // Every recipe is read before anything is built, so a missing or unparsable file stops the
    // build with no records filed.
    for (size_t i = 0; i < std::size(files); ++i)
    {
        if (!Read(files[i], recipes[i]))
            return false;
    }
    // Palette must run first. Tiles, assets and their parts read m_palette and m_swatches through
    // Swatch and SwatchUv, which would otherwise fall back to grey and cell 0.
    Palette(recipes[0]);
    Textures(recipes[1]);
    Tiles(recipes[2]);
    // The three asset recipes share one format; the file name is passed so that faults point at
    // the right file.
    Assets(files[3], recipes[3]);
    Assets(files[4], recipes[4]);
    Assets(files[5], recipes[5]);
    Overlays(recipes[6]);
    Lighting(recipes[7]);
    Clips(recipes[8]);
    return m_errors.size() == before;
}

void Builder::Emit(PackageWriter& package) const
{
    // Maps each Record slot to the package's record kind; clips are filed as Animation.
    const ResourceRecordKind kinds[kRecordCount] = {ResourceRecordKind::Texture, ResourceRecordKind::Geometry,
                                                    ResourceRecordKind::Material, ResourceRecordKind::Scene,
                                                    ResourceRecordKind::Animation};
    for (int record = 0; record < kRecordCount; ++record)
    {
        std::vector<PackageWriter::Entry> entries;
        for (const auto& [key, bytes] : m_records[record])
            entries.push_back({key.first.empty() ? 0 : Id(key.first), Id(key.second), bytes});
        // Kinds with no entries produce no record at all.
        if (!entries.empty())
            package.AddRecord(uint8_t(kinds[record]), std::move(entries));
    }
}

// ---------------------------------------------------------------------------
// Palette: every faction's swatches, and one atlas per faction and building
// kind in three looks (the exported diffuse look, the night emissive look and
// the greyed look of a building already used this turn).

void Builder::Palette(const json& recipe)
{
    // Reads the ordered swatch names; a name's position decides its atlas cell.
    for (const json& name : recipe.value("swatches", json::array()))
        m_swatches.push_back(name.get<std::string>());
    // An empty list would leave no first swatch for the spare cells, and 4 x 4 cells hold at most
    // 16 swatches, so in either case no atlases are made.
    if (m_swatches.empty() || m_swatches.size() > kAtlasCells * kAtlasCells)
    {
        Fail("palette.json", recipe, "\"swatches\" must name 1 to 16 swatches");
        return;
    }
    const json coloursObject = recipe.value("colours", json::object());
    for (const auto& [faction, swatches] : coloursObject.items())
    {
        // Keys that JsonSource treats as bookkeeping are skipped at both levels, so they never
        // become factions or swatches.
        if (JsonSource::IsBookkeepingKey(faction))
            continue;
        for (const auto& [swatch, colour] : swatches.items())
        {
            if (!JsonSource::IsBookkeepingKey(swatch))
                m_palette[faction][swatch] = ColourOf(colour);
        }
    }
    // Defaults: saturation 0.2 keeps a fifth of the colour, and brightness 0.6 darkens the result.
    const json& inactive = recipe.value("inactive", json::object());
    const float saturation = inactive.value("saturation", 0.2f);
    const float brightness = inactive.value("brightness", 0.6f);
    // Swatches whose emissive texels carry their base colour; every other texel is black in the
    // emissive atlas.
    std::vector<std::string> glowing;
    for (const json& name : recipe.value("glowing", json::array()))
        glowing.push_back(name.get<std::string>());

    // Eight texels per cell with the default sizes.
    const uint32_t cell = kAtlasSize / kAtlasCells;
    for (const Faction& faction : Factions(true))
    {
        std::vector<Rgba> diffuse(kAtlasSize * kAtlasSize), emissive(diffuse.size()), greyed(diffuse.size());
        // One generator per faction, seeded from the Id of its prefix and advanced once per texel,
        // so the grain is the same in all of that faction's building atlases.
        Noise noise{static_cast<uint32_t>(Id(faction.prefix))};
        for (uint32_t y = 0; y < kAtlasSize; ++y)
        {
            for (uint32_t x = 0; x < kAtlasSize; ++x)
            {
                // Cell index of the texel: x = 10, y = 17 fall in column 1, row 2, so the index is
                // 2 * 4 + 1 = 9.
                const size_t index = (y / cell) * kAtlasCells + x / cell;
                // Cells beyond the named swatches repeat the first swatch.
                const std::string swatch = index < m_swatches.size() ? m_swatches[index] : m_swatches[0];
                // A soft bevel towards each cell's edges and a little grain.
                const float ex = std::min(x % cell, cell - 1 - x % cell) / float(cell / 2);
                const float ey = std::min(y % cell, cell - 1 - y % cell) / float(cell / 2);
                // ex and ey run from 0 on a cell's edge to 0.75 in its middle (3 / 4 for 8-texel
                // cells), so shade spans about 0.88 to 0.97, plus or minus 0.04 of grain.
                const float shade = 0.88f + 0.12f * std::min(ex, ey) + 0.04f * noise.Signed();
                const Rgba base = Swatch(faction.prefix, swatch);
                const Rgba lit = Scaled(base, shade);
                diffuse[y * kAtlasSize + x] = lit;
                const bool glows = std::find(glowing.begin(), glowing.end(), swatch) != glowing.end();
                emissive[y * kAtlasSize + x] = glows ? base : Rgba{0, 0, 0, 255};
                // Luminance with weights 0.3, 0.59 and 0.11, mixed back toward the lit colour by
                // saturation and then darkened by brightness. A red channel lit at 200 gives grey
                // 60, mixes at 0.2 to 88, and ends at 53 after scaling by 0.6.
                const float grey = (lit[0] * 0.3f + lit[1] * 0.59f + lit[2] * 0.11f);
                greyed[y * kAtlasSize + x] = Scaled(
                    Mixed({Clamp8(grey), Clamp8(grey), Clamp8(grey), 255}, lit, saturation), brightness);
            }
        }
        // Neutral gets one diffuse and one emissive atlas and no greyed look.
        if (faction.prefix == "neutral")
        {
            Texture("Graphics/Textures/World/neutral_diffuse.tga", kAtlasSize, kAtlasSize, diffuse);
            Texture("Graphics/Textures/World/neutral_emissive.tga", kAtlasSize, kAtlasSize, emissive);
            continue;
        }
        // Building kinds 2 to 7 each get their own three files, but every kind of one faction
        // holds the same bytes.
        for (uint32_t kind = 2; kind <= 7; ++kind)
        {
            const std::string stem =
                faction.folder + faction.prefix + "_" + WorldContentCatalogue::BuildingKindName(kind);
            Texture(stem + "_diffuse.tga", kAtlasSize, kAtlasSize, diffuse);
            Texture(stem + "_emissive.tga", kAtlasSize, kAtlasSize, emissive);
            Texture(stem + "_inactive.tga", kAtlasSize, kAtlasSize, greyed);
        }
    }
}

// Looks up the faction's own colour, then neutral's, and ends at mid grey when neither names the
// swatch; a faction with no palette entry goes straight to neutral.
Rgba Builder::Swatch(const std::string& faction, const std::string& swatch) const
{
    for (const std::string& owner : {faction, std::string("neutral")})
    {
        const auto colours = m_palette.find(owner);
        if (colours == m_palette.end())
            continue;
        const auto found = colours->second.find(swatch);
        if (found != colours->second.end())
            return found->second;
    }
    return {128, 128, 128, 255};
}

std::array<float, 2> Builder::SwatchUv(const std::string& swatch) const
{
    // Unknown swatch names take cell 0.
    const auto found = std::find(m_swatches.begin(), m_swatches.end(), swatch);
    const size_t index = found == m_swatches.end() ? 0 : size_t(found - m_swatches.begin());
    // Returns the centre of the swatch's cell in atlas UV: index 6 gives ((2 + 0.5) / 4, (1 + 0.5)
    // / 4) = (0.625, 0.375).
    return {(float(index % kAtlasCells) + 0.5f) / kAtlasCells,
            (float(index / kAtlasCells) + 0.5f) / kAtlasCells};
}

// ---------------------------------------------------------------------------
// Shared textures.

void Builder::Textures(const json& recipe)
{
    // Each entry makes one texture in the empty scope, named exactly by its "name".
    for (const json& texture : recipe.value("textures", json::array()))
    {
        const std::string name = texture.value("name", "");
        const std::string kind = texture.value("kind", "fill");
        const uint32_t w = texture.value("width", 16u);
        // Height defaults to the width, so an entry with no size is a 16 x 16 square.
        const uint32_t h = texture.value("height", w);
        if (name.empty() || w == 0 || h == 0 || w > 1024 || h > 1024)
        {
            Fail("textures.json", texture, "a texture needs a name and a size of 1 to 1024 texels");
            continue;
        }
        const Rgba a = ColourOf(texture.value("colour", json()), {255, 255, 255, 255});
        // The second colour defaults to the first, so a gradient without "to" is flat.
        const Rgba b = ColourOf(texture.value("to", json()), a);
        // Grain is seeded from the Id of the texture's name, so a texture gets the same grain in
        // every build.
        Noise noise{static_cast<uint32_t>(Id(name))};
        const float grain = texture.value("grain", 0.0f);
        std::vector<Rgba> pixels(size_t(w) * h);
        for (uint32_t y = 0; y < h; ++y)
        {
            for (uint32_t x = 0; x < w; ++x)
            {
                // Texel centres in [0, 1]: with width 4, x = 0 samples u = 0.125.
                const float u = (x + 0.5f) / w;
                const float v = (y + 0.5f) / h;
                Rgba c = a;
                if (kind == "vertical")
                    c = Mixed(a, b, v);
                else if (kind == "horizontal")
                    c = Mixed(a, b, u);
                else if (kind == "radial")
                {
                    // Distance from the centre, scaled so that the middle of an edge is 1 and a
                    // corner about 1.41. Colour a holds inside inner and then blends to b; d =
                    // 0.75 with inner 0.5 gives t = 0.5. The 0.01 floor on the divisor avoids
                    // dividing by zero when inner is 1 or more.
                    const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
                    const float inner = texture.value("inner", 0.5f);
                    c = Mixed(a, b, std::clamp((d - inner) / std::max(1.0f - inner, 0.01f), 0.0f, 1.0f));
                }
                else if (kind == "chevron")
                {
                    // Arrow chevrons along v on a clear background.
                    const float stripe =
                        std::fmod(v * texture.value("count", 4.0f) + std::fabs(u - 0.5f), 1.0f);
                    // The stripe phase grows with v times count and with distance from the
                    // vertical centre line, so the bands bend; the first half of each period takes
                    // colour a, the second half b.
                    c = stripe < 0.5f ? a : b;
                }
                else if (kind == "palette444")
                {
                    // Each texel gets a 12-bit code from its index, split into three 4-bit fields
                    // for red, green and blue, each times 17 so that 15 maps to 255. Index 291
                    // gives (17, 34, 51), and the codes repeat after 4096 texels.
                    const uint32_t index = y * w + x;
                    c = {uint8_t((index >> 8 & 15) * 17), uint8_t((index >> 4 & 15) * 17),
                         uint8_t((index & 15) * 17), 255};
                }
                else if (kind != "fill")
                {
                    Fail("textures.json", texture, "unknown texture kind \"" + kind + "\"");
                    break;
                }
                // Grain scales each texel's colour by up to plus or minus the grain fraction and
                // leaves alpha untouched.
                if (grain > 0.0f)
                    c = Scaled(c, 1.0f + grain * noise.Signed());
                pixels[y * w + x] = c;
            }
        }
        Texture(name, w, h, pixels);
    }
}

// ---------------------------------------------------------------------------
// Tiles: hexagonal columns of 6-unit layers with a groove between layers.
// The column model prefix + "_tile_TRANSFORM" wears the theme's layer
// material (the top of its texture is the ground, the rest one layer band);
// owned tiles carry a cap in their faction's colours.

struct TileShape
{
    // Defaults that the tile recipe may override; bandTop is not read from the recipe.
    float radius = 14.9f;
    float layerHeight = 6.0f;
    int layers = 12;
    float groove = 0.5f;
    float capHeight = 0.8f;
    float capInset = 1.2f;
    float bandTop = 0.25f; // where the band starts in the layer texture's v
};

Vec3 HexCorner(float radius, int corner, float y)
{
    // Flat-topped: corners on the x axis, as the board's columns are 23.3 apart.
    const float angle = corner * 60.0f * kDegrees;
    // Corner 6 lands where corner 0 is, so e + 1 needs no wrap for the last sector.
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Column sides from y = 0 down; sectors [first, last) of the six.
void ColumnSides(Mesh& mesh, size_t part, const TileShape& s, int firstSector, int lastSector, float inward)
{
    // Radius at the bottom of a groove.
    const float inner = s.radius - s.groove;
    for (int layer = 0; layer < s.layers; ++layer)
    {
        const float top = -layer * s.layerHeight;
        const float bottom = top - s.layerHeight;
        // Profile of one layer, top to bottom: groove floor at the top, then the full face from
        // one groove below the top to one groove above the bottom, then groove floor again. With
        // the defaults, layer 1 runs (14.4, -6), (14.9, -6.5), (14.9, -11.5), (14.4, -12).
        const float bands[4][2] = {
            {inner, top}, {s.radius, top - s.groove}, {s.radius, bottom + s.groove}, {inner, bottom}};
        // Texture v of those four points: the upper bevel runs from bandTop to bandTop + 0.06, the
        // face reaches 0.94 and the lower bevel ends at 1. This puts the band's groove-coloured
        // ends on the bevels.
        const float vs[4] = {s.bandTop, s.bandTop + 0.06f, 0.94f, 1.0f};
        for (int e = firstSector; e < lastSector; ++e)
        {
            for (int b = 0; b < 3; ++b)
            {
                // inward pulls every radius in by the same amount; the broken wedges use it to
                // stand clear of each other.
                const float r0 = bands[b][0] - inward, r1 = bands[b + 1][0] - inward;
                // Each quad spans one sector, with u running from 0 to 1.
                mesh.Polygon(part,
                             {HexCorner(r0, e, bands[b][1]), HexCorner(r1, e, bands[b + 1][1]),
                              HexCorner(r1, e + 1, bands[b + 1][1]), HexCorner(r0, e + 1, bands[b][1])},
                             {{0.0f, vs[b]}, {0.0f, vs[b + 1]}, {1.0f, vs[b + 1]}, {1.0f, vs[b]}});
            }
        }
    }
}

std::array<float, 2> TopUv(const TileShape& s, const Vec3& p)
{
    // Maps a point on the top into the ground region of the layer texture: u covers 0.02 to 0.98
    // across the radius and v stays within [0, bandTop]. With the defaults, the corner (radius, 0,
    // 0) gives (0.98, 0.125).
    return {0.5f + 0.48f * p[0] / s.radius, s.bandTop * (0.5f + 0.48f * p[2] / s.radius)};
}

void Builder::Tiles(const json& recipe)
{
    TileShape s;
    // Keys the recipe leaves out keep the TileShape defaults.
    s.radius = recipe.value("radius", s.radius);
    s.layerHeight = recipe.value("layerHeight", s.layerHeight);
    s.layers = recipe.value("layers", s.layers);
    s.groove = recipe.value("groove", s.groove);
    s.capHeight = recipe.value("capHeight", s.capHeight);
    s.capInset = recipe.value("capInset", s.capInset);
    // A radius or layer height of no more than two grooves would make the groove faces overlap;
    // the layer count is held to 1 to 40.
    if (s.radius <= 2 * s.groove || s.layers < 1 || s.layers > 40 || s.layerHeight <= 2 * s.groove)
    {
        Fail("tiles.json", recipe, "the tile's radius, groove and layers don't make a column");
        return;
    }

    // Layer textures per theme: ground on top, one band below; the cracked
    // look adds dark cracks. Specular maps: bright band faces, dull grooves.
    const uint32_t n = 64;
    // Textures here are 64 x 64. Each theme key makes one set, and the key is appended to every
    // file name.
    const json themesObject = recipe.value("themes", json::object());
    for (const auto& [suffix, theme] : themesObject.items())
    {
        if (JsonSource::IsBookkeepingKey(suffix))
            continue;
        const Rgba ground = ColourOf(theme.value("ground", json()));
        const Rgba earth = ColourOf(theme.value("earth", json()));
        const Rgba groove = ColourOf(theme.value("groove", json()));
        // Pass 0 writes the intact look as tile_layer_2 with the plain specular map; pass 1 writes
        // the cracked look as tile_layer_1 with the cracked specular map.
        for (int cracked = 0; cracked < 2; ++cracked)
        {
            std::vector<Rgba> pixels(n * n), specular(n * n);
            // The seed differs per theme and per pass.
            Noise noise{static_cast<uint32_t>(Id(suffix)) + uint32_t(cracked)};
            for (uint32_t y = 0; y < n; ++y)
            {
                for (uint32_t x = 0; x < n; ++x)
                {
                    const float v = (y + 0.5f) / n;
                    Rgba c;
                    uint8_t shine = 40;
                    // Above bandTop is the ground. Below it, the band darkens from 1.05 to 0.8 of
                    // the earth colour towards its bottom.
                    if (v < s.bandTop)
                        c = Scaled(ground, 0.9f + 0.15f * noise.Signed());
                    else
                    {
                        const float t = (v - s.bandTop) / (1.0f - s.bandTop);
                        c = Scaled(earth, 1.05f - 0.25f * t + 0.06f * noise.Signed());
                        // The outer 8 percent at each end of the band takes the groove colour at
                        // shine 40; the face between them shines at 90.
                        if (t < 0.08f || t > 0.92f)
                            c = groove;
                        else
                            shine = 90;
                    }
                    if (cracked)
                    {
                        // Cracks follow a warped sine pattern, plus a sparse dotted lattice where
                        // x + 3y is a multiple of 29. They are dark groove colour at shine 10.
                        const float line = std::fabs(std::sin(x * 0.35f + std::sin(y * 0.21f) * 3.0f));
                        if (line < 0.07f || (x + y * 3) % 29 == 0)
                            c = Scaled(groove, 0.6f), shine = 10;
                    }
                    pixels[y * n + x] = c;
                    specular[y * n + x] = {shine, shine, shine, 255};
                }
            }
            const std::string base = "Graphics/Textures/World/tile_layer_";
            Texture(base + (cracked ? "1" : "2") + suffix + ".tga", n, n, pixels);
            Texture(base + (cracked ? "cracked_specular" : "specular") + suffix + ".tga", n, n, specular);
        }
    }

    // Named positions that every tile model carries, the buildings' places among them.
    std::vector<std::pair<std::string, Vec3>> attachments;
    const json attachmentsObject = recipe.value("attachments", json::object());
    for (const auto& [name, at] : attachmentsObject.items())
    {
        if (!JsonSource::IsBookkeepingKey(name))
            attachments.push_back({name, Vec3Of(at)});
    }
    // Vegetation locators, added to neutral tiles only.
    std::vector<std::pair<std::string, Vec3>> locators;
    const json vegetationObject = recipe.value("vegetation", json::object());
    for (const auto& [name, at] : vegetationObject.items())
    {
        if (!JsonSource::IsBookkeepingKey(name))
            locators.push_back({name, Vec3Of(at)});
    }

    for (const Faction& faction : Factions(true))
    {
        const bool neutral = faction.prefix == "neutral";
        // Swatch falls back through neutral to grey, so a faction without "main" or "trim" still
        // gets a cap.
        const Rgba main = Swatch(faction.prefix, "main");
        const Rgba trim = Swatch(faction.prefix, "trim");

        // The faction cap's texture: its colour, a light rim, cracks when cracked.
        for (int cracked = 0; cracked < 2 && !neutral; ++cracked)
        {
            // Cap textures are only made for factions; neutral tiles have no cap.
            std::vector<Rgba> pixels(n * n);
            Noise noise{static_cast<uint32_t>(Id(faction.prefix)) + 7u * uint32_t(cracked)};
            for (uint32_t y = 0; y < n; ++y)
            {
                for (uint32_t x = 0; x < n; ++x)
                {
                    const float u = (x + 0.5f) / n * 2.0f - 1.0f;
                    const float w = (y + 0.5f) / n * 2.0f - 1.0f;
                    // A hexagon-like distance from the texture's centre, 0 in the middle and
                    // reaching 1 at the square's sides. Beyond 0.86 is the trim rim, and a thin
                    // darker ring sits between 0.6 and 0.66.
                    const float edge = std::max(std::fabs(w), (std::fabs(u) + std::fabs(w) * 0.5f));
                    Rgba c = edge > 0.86f ? trim : Scaled(main, 0.92f + 0.08f * noise.Signed());
                    if (edge > 0.6f && edge < 0.66f)
                        c = Scaled(main, 0.75f);
                    // Two fixed lines, one of them wavy, darken the cracked cap to 0.3 of the main
                    // colour.
                    if (cracked && (std::fabs(u * 0.7f - w + 0.15f * std::sin(u * 9.0f)) < 0.035f ||
                                    std::fabs(u + w * 0.4f - 0.2f) < 0.03f))
                        c = Scaled(main, 0.3f);
                    pixels[y * n + x] = c;
                }
            }
            Texture("Graphics/Textures/World/" + faction.prefix +
                        (cracked ? "_tile_top_cracked" : "_tile_top") + ".tga",
                    n, n, pixels);
        }

        for (int variant = 0; variant < 3; ++variant) // intact, cracked, broken
        {
            // The broken variant reuses the cracked textures.
            const bool cracked = variant > 0;
            // Each variant is its own scope, so the same material and scene names can repeat
            // across variants.
            const std::string scope = faction.prefix + (variant == 0   ? "_tile"
                                                        : variant == 1 ? "_tile_cracked"
                                                                       : "_tile_broken");
            Material layer;
            // Layer and cap materials are opaque: only the kCullOff bits are set.
            layer.stateWord = kCullOff << 3;
            // Refers to the layer files without a theme suffix.
            layer.maps[0] =
                Id(std::string("Graphics/Textures/World/tile_layer_") + (cracked ? "1" : "2") + ".tga");
            layer.maps[1] = Id(std::string("Graphics/Textures/World/") +
                               (cracked ? "tile_layer_cracked_specular.tga" : "tile_layer_specular.tga"));
            layer.shininess = 12.0f;
            MaterialIn(scope, "DrixBasicMaterial5", layer);
            Material cap;
            cap.stateWord = kCullOff << 3;
            cap.maps[0] = Id("Graphics/Textures/World/" + faction.prefix +
                             (cracked ? "_tile_top_cracked" : "_tile_top") + ".tga");
            cap.maps[1] = Id("Graphics/Textures/World/specular_soft.tga");
            cap.shininess = 16.0f;
            // Neutral tiles carry no cap material.
            if (!neutral)
                MaterialIn(scope, "tile_top_material", cap);

            // Each tile's hierarchy: tile_TRANSFORM holds tile_ANIM, which holds this tile_ROTATE
            // with the models, and the attachment points beside it.
            Node rotate = TransformNode("tile_ROTATE");
            const float capTop = s.capHeight;
            const float capRadius = s.radius - s.groove;
            // For each sector, adds a sloped rim from capRadius at y 0 up to capInset further in
            // at capTop, plus a triangle closing it to the centre. UVs map x and z over capRadius
            // into 0 to 1.
            auto addCap = [&](Mesh& mesh, size_t part, int first, int last, float inward)
            {
                const float r0 = capRadius - inward;
                const float r1 = r0 - s.capInset;
                for (int e = first; e < last; ++e)
                {
                    const Vec3 p[4] = {HexCorner(r0, e, 0), HexCorner(r0, e + 1, 0),
                                       HexCorner(r1, e + 1, capTop), HexCorner(r1, e, capTop)};
                    // Wound as the ground is, so that the cap's normals face
                    // up into the sun and the fill light, not down.
                    mesh.Polygon(part, {p[3], p[2], p[1], p[0]},
                                 {{0.5f + 0.5f * p[3][0] / capRadius, 0.5f + 0.5f * p[3][2] / capRadius},
                                  {0.5f + 0.5f * p[2][0] / capRadius, 0.5f + 0.5f * p[2][2] / capRadius},
                                  {0.5f + 0.5f * p[1][0] / capRadius, 0.5f + 0.5f * p[1][2] / capRadius},
                                  {0.5f + 0.5f * p[0][0] / capRadius, 0.5f + 0.5f * p[0][2] / capRadius}});
                    const Vec3 centre{0, capTop, 0};
                    mesh.Polygon(part, {centre, p[2], p[3]},
                                 {{0.5f, 0.5f},
                                  {0.5f + 0.5f * p[2][0] / capRadius, 0.5f + 0.5f * p[2][2] / capRadius},
                                  {0.5f + 0.5f * p[3][0] / capRadius, 0.5f + 0.5f * p[3][2] / capRadius}});
                }
            };
            // A fan of one triangle per sector at y 0, taking corner e + 1 before e, textured from
            // the ground region of the layer texture through TopUv.
            auto addGround = [&](Mesh& mesh, size_t part, int first, int last, float inward)
            {
                for (int e = first; e < last; ++e)
                {
                    const Vec3 centre{0, 0, 0};
                    const Vec3 a = HexCorner(capRadius - inward, e + 1, 0);
                    const Vec3 b = HexCorner(capRadius - inward, e, 0);
                    mesh.Polygon(part, {centre, a, b}, {TopUv(s, centre), TopUv(s, a), TopUv(s, b)});
                }
            };

            if (variant < 2)
            {
                Mesh column;
                // Intact and cracked tiles each get one full column of all six sectors, with its
                // ground.
                ColumnSides(column, 0, s, 0, 6, 0.0f);
                addGround(column, 0, 0, 6, 0.0f);
                // The column model has the same name, prefix + "_tile_TRANSFORM", in every variant
                // scope.
                const std::string columnName = faction.prefix + "_tile_TRANSFORM";
                Put(kGeometry, scope, columnName, column.GeometryBytes());
                rotate.Add(ModelNode(columnName, columnName, {"DrixBasicMaterial5"}));
                if (!neutral)
                {
                    Mesh top;
                    addCap(top, 0, 0, 6, 0.0f);
                    const std::string topName = faction.prefix + "_tile_top";
                    Put(kGeometry, scope, topName, top.GeometryBytes());
                    rotate.Add(ModelNode(topName, topName, {"tile_top_material"}));
                }
            }
            else
            {
                // Three wedges of two sectors each, drawn a little apart, and
                // the collapse effects' locators on top.
                for (int chunk = 0; chunk < 3; ++chunk)
                {
                    // Factions get two mesh parts: part 0 is the wedge and part 1 its cap,
                    // matching the two material names given below.
                    Mesh mesh(neutral ? 1 : 2);
                    ColumnSides(mesh, 0, s, chunk * 2, chunk * 2 + 2, 0.3f);
                    addGround(mesh, 0, chunk * 2, chunk * 2 + 2, 0.3f);
                    // e takes both edges of the wedge, chunk * 2 and chunk * 2 + 2, and each gets
                    // a face from the axis down to the column's foot.
                    for (int e = chunk * 2; e <= chunk * 2 + 2; e += 2)
                    {
                        // The wedge's inner faces.
                        const Vec3 rim = HexCorner(s.radius - 0.3f, e, 0);
                        // With the defaults the depth is -12 * 6 = -72.
                        const float depth = -s.layers * s.layerHeight;
                        // Every corner of the inner faces takes the one UV (0.5, 0.6).
                        mesh.Polygon(0, {{0, 0, 0}, rim, {rim[0], depth, rim[2]}, {0, depth, 0}},
                                     {0.5f, 0.6f});
                    }
                    if (!neutral)
                        addCap(mesh, 1, chunk * 2, chunk * 2 + 2, 0.3f);
                    // Chunks are named broken_chunk01 to broken_chunk03, each a transform holding
                    // its _MESH model.
                    const std::string name = "broken_chunk0" + std::to_string(chunk + 1);
                    Put(kGeometry, scope, name + "_MESH", mesh.GeometryBytes());
                    Node holder = TransformNode(name);
                    std::vector<std::string> materials{"DrixBasicMaterial5"};
                    if (!neutral)
                        materials.push_back("tile_top_material");
                    holder.Add(ModelNode(name + "_MESH", name + "_MESH", materials));
                    rotate.Add(std::move(holder));
                }
            }
            // Vegetation locators ride under tile_ROTATE, on neutral tiles only.
            if (neutral)
            {
                for (const auto& [name, at] : locators)
                    rotate.Add(TransformNode(name, at));
            }

            // Attachment points sit in tile_ANIM beside the rotate node. For factions they rise by
            // capTop so that they rest on the top of the cap rather than on the ground.
            Node anim = TransformNode("tile_ANIM");
            anim.Add(std::move(rotate));
            // Every model carries the buildings' places, the broken one too:
            // what stands on a collapsing tile falls with it.
            for (const auto& [name, at] : attachments)
                anim.Add(TransformNode(name, {at[0], at[1] + (neutral ? 0.0f : capTop), at[2]}));
            // Only the broken variant gets the four particle spawns, at odd corners, half the
            // radius out and at height 0.5.
            if (variant == 2)
            {
                for (int i = 0; i < 4; ++i)
                    anim.Add(TransformNode("particle_SPAWN0" + std::to_string(i + 1),
                                           HexCorner(s.radius * 0.5f, i * 2 + 1, 0.5f)));
            }
            Node root = TransformNode("tile_TRANSFORM");
            root.Add(std::move(anim));
            // One scene per variant scope.
            Put(kScenes, scope, kVisualScene, SceneBytes({root}));
        }
    }
}

// ---------------------------------------------------------------------------
// Assets built from node trees of primitives.

void Builder::AddPart(const std::string& file, Mesh& mesh, const json& part)
{
    // A part without a shape is a box; its position and angles default to zero.
    const std::string shape = part.value("shape", "box");
    const Vec3 at = Vec3Of(part.value("at", json()));
    const float yaw = part.value("yaw", 0.0f) * kDegrees;
    const float pitch = part.value("pitch", 0.0f) * kDegrees;
    const float roll = part.value("roll", 0.0f) * kDegrees;
    // Every vertex of the part takes the centre of its swatch's atlas cell, so the part shows that
    // swatch's flat colour; the default swatch is "main".
    const std::array<float, 2> uv = SwatchUv(part.value("swatch", "main"));
    // Rotates about the part's own origin, then moves it to "at".
    auto place = [&](Vec3 p)
    {
        const Vec3 r = Rotated(p, pitch, yaw, roll);
        return Vec3{r[0] + at[0], r[1] + at[1], r[2] + at[2]};
    };
    auto polygon = [&](std::vector<Vec3> corners)
    {
        for (Vec3& c : corners)
            c = place(c);
        mesh.Polygon(0, corners, uv);
    };
    if (shape == "box")
    {
        // Standing on its base, centred on x and z.
        const Vec3 size = Vec3Of(part.value("size", json()), {1, 1, 1});
        // A size of [4, 2, 6] spans x from -2 to 2, y from 0 to 2 and z from -3 to 3.
        const float x = size[0] / 2, y = size[1], z = size[2] / 2;
        polygon({{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}});
        polygon({{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}});
        polygon({{-x, 0, -z}, {-x, y, -z}, {x, y, -z}, {x, 0, -z}});
        polygon({{-x, 0, z}, {x, 0, z}, {x, y, z}, {-x, y, z}});
        polygon({{-x, 0, -z}, {-x, 0, z}, {-x, y, z}, {-x, y, -z}});
        polygon({{x, 0, -z}, {x, y, -z}, {x, y, z}, {x, 0, z}});
    }
    else if (shape == "lathe")
    {
        // A profile of (radius, height) pairs turned about the y axis.
        const int sides = std::clamp(part.value("sides", 6), 3, 24);
        // Sides are clamped to 3 to 24; profile points that are not a two-number array are skipped
        // without a fault.
        std::vector<std::pair<float, float>> profile;
        for (const json& point : part.value("profile", json::array()))
        {
            if (point.is_array() && point.size() == 2)
                profile.push_back({point[0].get<float>(), point[1].get<float>()});
        }
        if (profile.size() < 2)
        {
            Fail(file, part, "a lathe needs a profile of at least two [radius, height] points");
            return;
        }
        // Vertices are offset by half a step, so with six sides the first lies at 30 degrees.
        auto ring = [&](float radius, float y, int i)
        {
            const float angle = (i + 0.5f) * 2.0f * kPi / sides;
            return Vec3{radius * std::cos(angle), y, radius * std::sin(angle)};
        };
        for (size_t k = 0; k + 1 < profile.size(); ++k)
        {
            const auto [r0, y0] = profile[k];
            const auto [r1, y1] = profile[k + 1];
            for (int i = 0; i < sides; ++i)
            {
                // A segment with both radii at or below zero adds nothing. One radius at or below
                // zero collapses that end to a point on the axis, which gives triangles.
                if (r0 <= 0.0f && r1 <= 0.0f)
                    continue;
                if (r0 <= 0.0f)
                    polygon({{0, y0, 0}, ring(r1, y1, i), ring(r1, y1, i + 1)});
                else if (r1 <= 0.0f)
                    polygon({ring(r0, y0, i), {0, y1, 0}, ring(r0, y0, i + 1)});
                else
                    polygon({ring(r0, y0, i), ring(r1, y1, i), ring(r1, y1, i + 1), ring(r0, y0, i + 1)});
            }
        }
        // Close the ends that have a radius.
        for (const auto& [r, y] : {profile.front(), profile.back()})
        {
            // Ends with a positive radius are closed by one polygon of all the ring vertices; an
            // end at radius 0 already closes at the axis.
            if (r <= 0.0f)
                continue;
            std::vector<Vec3> cap;
            for (int i = 0; i < sides; ++i)
                cap.push_back(ring(r, y, i));
            polygon(cap);
        }
    }
    else
    {
        // After a fault here the mesh keeps what it had and building continues; the fault makes
        // Run fail.
        Fail(file, part, "unknown shape \"" + shape + "\" (box or lathe)");
    }
}

Node Builder::BuildNode(const std::string& file, const json& source, const std::string& scope,
                        const Faction& faction, const std::string& inherited)
{
    // The name, and the material below, expand the faction's placeholders.
    Node node =
        TransformNode(ForFaction(source.value("name", ""), faction), Vec3Of(source.value("at", json())));
    // Building continues after this fault, but the fault makes Run fail.
    if (node.name.empty())
        Fail(file, source, "a node needs a name");
    const float yaw = source.value("yaw", 0.0f) * kDegrees;
    const float pitch = source.value("pitch", 0.0f) * kDegrees;
    // Yaw about y times pitch about x; no roll is read for nodes.
    node.rotation = Multiply(AxisAngle({0, 1, 0}, yaw), AxisAngle({1, 0, 0}, pitch));
    const float scale = source.value("scale", 1.0f);
    node.scale = {scale, scale, scale};
    // A node without its own material inherits its parent's, and the chain starts from the asset's
    // material.
    const std::string material = ForFaction(source.value("material", inherited), faction);
    if (source.contains("parts"))
    {
        Mesh mesh;
        for (const json& part : source["parts"])
            AddPart(file, mesh, part);
        // The vertex limit is reported as a fault, which makes Run return false.
        if (mesh.VertexCount() > 0xFFFF)
            Fail(file, source, "a model can't have more than 65535 vertices");
        // The node itself is the model, or it holds one named after it.
        const std::string modelName = source.value("model", false) ? node.name : node.name + "_MESH";
        Put(kGeometry, scope, modelName, mesh.GeometryBytes());
        if (source.value("model", false))
        {
            node.kind = NodeKind::Model;
            node.geometry = modelName;
            node.materials = {material};
        }
        else
        {
            node.Add(ModelNode(modelName, modelName, {material}));
        }
    }
    // Children are built recursively and inherit this node's resolved material.
    for (const json& child : source.value("children", json::array()))
        node.Add(BuildNode(file, child, scope, faction, material));
    return node;
}

void Builder::Assets(const std::string& file, const json& recipe)
{
    for (const json& asset : recipe.value("assets", json::array()))
    {
        std::vector<Faction> owners;
        // A faction asset is built once per faction, with no neutral copy; any other asset is
        // neutral only.
        if (asset.value("factions", false))
            owners = Factions(false);
        else
            owners.push_back({"neutral", "Graphics/Textures/World/"});
        // faction is a copy, so the material can be set per asset without changing the list.
        for (Faction faction : owners)
        {
            // "{material}": the asset's exported material, named per faction where its models differ.
            const json& named = asset.value("materialFor", json::object());
            // materialFor picks a per-faction name, otherwise the asset's "material" applies; the
            // result fills {material} below.
            faction.material = named.value(faction.prefix, asset.value("material", ""));
            const std::string scope = ForFaction(asset.value("scope", ""), faction);
            // A missing scope stops this asset for all remaining factions.
            if (scope.empty())
            {
                Fail(file, asset, "an asset needs a scope");
                break;
            }
            const json materialsObject = asset.value("materials", json::object());
            for (const auto& [name, entry] : materialsObject.items())
            {
                if (JsonSource::IsBookkeepingKey(name))
                    continue;
                Material material;
                const std::string blend = entry.value("blend", "opaque");
                // Blend sets the low bits: opaque 0, additive 1, alpha 3; an unknown word counts
                // as opaque.
                material.stateWord = (blend == "additive" ? 1u : blend == "alpha" ? 3u : 0u) | kCullOff << 3;
                size_t slot = 0;
                // Maps fill slots in order. An empty or non-string map leaves its slot unset but
                // still uses it up, and maps beyond the last slot are dropped.
                for (const json& map : entry.value("maps", json::array()))
                {
                    if (slot < material.maps.size() && map.is_string() && !map.get<std::string>().empty())
                        material.maps[slot] = Id(ForFaction(map.get<std::string>(), faction));
                    ++slot;
                }
                material.shininess = entry.value("shininess", 10.0f);
                const std::string materialName = ForFaction(name, faction);
                MaterialIn(scope, materialName, material);
            }
            // The asset's top-level nodes become the roots of its one scene; a later asset with
            // the same scope replaces it.
            std::vector<Node> roots;
            for (const json& node : asset.value("nodes", json::array()))
                roots.push_back(BuildNode(file, node, scope, faction, faction.material));
            Put(kScenes, scope, kVisualScene, SceneBytes(roots));
        }
    }
}

// ---------------------------------------------------------------------------
// Highlights and focus indicators: flat hexagonal rings in glowing colours,
// each named after its state, holding a model of the same name.

void Builder::Overlays(const json& recipe)
{
    // A rule may widen or narrow the ring (its own inner radius) so that the
    // states a player acts on read as bands and the quiet ones as thin lines.
    struct Rule
    {
        std::string key;
        Rgba colour;
        float inner;
    };
    // Both families read the same recipe keys and build one texture, material, mesh and scene for
    // each catalogue name.
    for (const char* family : {"highlights", "indicators"})
    {
        const json& entry = recipe.value(family, json::object());
        std::vector<Rule> rules;
        // Ring defaults: inner radius 11, outer radius 14, height 0.9.
        const float inner = entry.value("inner", 11.0f);
        for (const json& rule : entry.value("colours", json::array()))
            rules.push_back({rule.value("contains", ""), ColourOf(rule.value("colour", json())),
                             rule.value("inner", inner)});
        const Rgba fallback = ColourOf(entry.value("colour", json()), {230, 230, 230, 255});
        // Alpha blending keeps a ring's colour over bright ground, where an
        // additive ring washes out; the colour's fourth channel is its cover.
        const bool alpha = entry.value("blend", std::string("additive")) == "alpha";
        const float outer = entry.value("outer", 14.0f);
        const float height = entry.value("height", 0.9f);
        const float waitingScale = entry.value("waitingBrightness", 0.6f);

        size_t count = 0;
        const char* const* names = std::string(family) == "highlights"
                                       ? WorldContentCatalogue::HighlightNames(count)
                                       : WorldContentCatalogue::IndicatorNames(count);
        for (size_t i = 0; i < count; ++i)
        {
            const std::string name = names[i];
            Rgba colour = fallback;
            std::string colourKey = "default";
            float ringInner = inner;
            // The first rule whose non-empty key occurs in the name wins and supplies the colour,
            // texture key and inner radius. With no match, the fallback colour and the family's
            // inner radius are used.
            for (const Rule& rule : rules)
            {
                if (!rule.key.empty() && name.find(rule.key) != std::string::npos)
                {
                    colour = rule.colour;
                    colourKey = rule.key;
                    ringInner = rule.inner;
                    break;
                }
            }
            // Names holding "waiting_mode" are dimmed by waitingBrightness (0.6 by default) and
            // get their own texture key.
            const bool waiting = name.find("waiting_mode") != std::string::npos;
            if (waiting)
                colour = Scaled(colour, waitingScale), colourKey += "_waiting";
            // Texture files are named by family and colour key, so names matching the same rule
            // share one texture, which is filed again with equal bytes each time.
            const std::string texture =
                std::string("Graphics/Textures/World/") + family + "_" + colourKey + ".tga";
            {
                // A 16 x 16 ramp from 0.6 of the colour at x 0 to the full colour at x 15.
                std::vector<Rgba> pixels(16 * 16);
                for (uint32_t y = 0; y < 16; ++y)
                    for (uint32_t x = 0; x < 16; ++x)
                        pixels[y * 16 + x] = Scaled(colour, 0.6f + 0.4f * (x / 15.0f));
                Texture(texture, 16, 16, pixels);
            }
            Material material;
            // Alpha blending writes 3, otherwise additive 1.
            material.stateWord = (alpha ? 3u : 1u) | kCullOff << 3;
            material.maps[0] = Id(texture);
            material.maps[1] = Id("Graphics/Textures/zwart.tga");
            material.maps[4] = Id(texture);
            // The state's name is the scope of its material, geometry and scene.
            MaterialIn(name, "overlay_material", material);

            Mesh mesh;
            for (int e = 0; e < 6; ++e)
            {
                // Ring faces: u runs 0 inside to 1 outside, so the glow brightens outwards.
                mesh.Polygon(0,
                             {HexCorner(ringInner, e, height), HexCorner(ringInner, e + 1, height),
                              HexCorner(outer, e + 1, height), HexCorner(outer, e, height)},
                             {{0.0f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}});
            }
            Put(kGeometry, name, name, mesh.GeometryBytes());
            Node holder = TransformNode(name);
            holder.Add(ModelNode(name, name, {"overlay_material"}));
            Put(kScenes, name, kVisualScene, SceneBytes({holder}));
        }
    }
}

// ---------------------------------------------------------------------------
// Lighting scenes per theme with their day clocks, and the camera scene.

void Builder::Lighting(const json& recipe)
{
    // Sun defaults: elevation from 30 to 65 degrees and a starting azimuth of -70.
    const json& sun = recipe.value("sun", json::object());
    const uint32_t fps = recipe.value("frameRate", 24u);
    const uint32_t frames = recipe.value("dayFrames", 2401u);
    const float elevationLow = sun.value("elevationLow", 30.0f) * kDegrees;
    const float elevationHigh = sun.value("elevationHigh", 65.0f) * kDegrees;
    const float azimuthStart = sun.value("azimuthStart", -70.0f) * kDegrees;
    const json& shadow = recipe.value("shadowCamera", json::object());

    const json themesObject = recipe.value("themes", json::object());
    for (const auto& [suffix, theme] : themesObject.items())
    {
        if (JsonSource::IsBookkeepingKey(suffix))
            continue;
        // Builds one light from a theme entry: words hold the intensity, then red, green and blue
        // in 0 to 1. Yaw and pitch orient the light, with pitch 45 by default.
        auto light = [&, &theme = theme](NodeKind kind, const std::string& name, const char* key)
        {
            const json& entry = theme.value(key, json::object());
            Node node = TransformNode(name);
            node.kind = kind;
            const Rgba c = ColourOf(entry.value("colour", json()), {255, 255, 255, 255});
            node.words = {entry.value("intensity", 1.0f), c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
            const float yaw = entry.value("yaw", 0.0f) * kDegrees;
            const float pitch = entry.value("pitch", 45.0f) * kDegrees;
            node.rotation = Multiply(AxisAngle({0, 1, 0}, yaw), AxisAngle({1, 0, 0}, pitch));
            return node;
        };
        std::vector<Node> roots;
        // Each theme's scene holds the ambient, sun and fill lights and the orthographic shadow
        // camera, whose words are near, far, width and height.
        roots.push_back(light(NodeKind::AmbientLight, "neutral_tile_ambientLight1", "ambient"));
        roots.push_back(light(NodeKind::DirectionalLight, "sun", "sun"));
        roots.push_back(light(NodeKind::DirectionalLight, "directionalLight2", "fill"));
        Node shadowCamera = TransformNode("ShadowCamera", Vec3Of(shadow.value("at", json()), {0, 300, -300}));
        shadowCamera.kind = NodeKind::OrthographicCamera;
        shadowCamera.rotation = AxisAngle({1, 0, 0}, shadow.value("pitch", 45.0f) * kDegrees);
        shadowCamera.words = {shadow.value("near", 1.0f), shadow.value("far", 900.0f),
                              shadow.value("width", 420.0f), shadow.value("height", 420.0f)};
        roots.push_back(shadowCamera);
        // The scene and the day clip share the name "lighting" + theme key; the scene is filed in
        // that scope, the clip in the empty one.
        const std::string name = "lighting" + suffix;
        Put(kScenes, name, kVisualScene, SceneBytes(roots));

        // The day clock turns the sun once round. The light curves put noon at
        // the start of the day (frame 0), dusk at a quarter and midnight at
        // half of it: the sun stands highest at noon and low at dusk and dawn,
        // and by night the same light is the moon, highest at midnight.
        Track track{"sun", "Rotation", 3, {}};
        // A track of kind 3 (the kind Clips uses for rotation) on node "sun", with four quaternion
        // values per frame.
        for (uint32_t f = 0; f < frames; ++f)
        {
            // t runs from 0 on the first frame to 1 on the last, one full turn apart, so the first
            // and last frames match.
            const float t = float(f) / float(frames - 1);
            const float azimuth = azimuthStart + t * 2.0f * kPi;
            // Elevation follows |cos|, so it is high at t = 0 and 0.5 and lowest at 0.25 and 0.75.
            // With the defaults, t = 0.25 gives an elevation of 30 degrees and an azimuth of -70 +
            // 90 = 20 degrees.
            const float elevation =
                elevationLow + (elevationHigh - elevationLow) * std::fabs(std::cos(t * 2.0f * kPi));
            // Azimuth about y is applied after elevation about x.
            const Quat q = Multiply(AxisAngle({0, 1, 0}, azimuth), AxisAngle({1, 0, 0}, elevation));
            track.values.insert(track.values.end(), q.begin(), q.end());
        }
        Put(kClips, "", name, ClipBytes(frames, fps, {track}));
    }

    const json& camera = recipe.value("camera", json::object());
    // Camera defaults: placed at (0, 200, -180) and pitched 48 degrees; its words are near, far
    // and field of view.
    Node lens = TransformNode("Camera", Vec3Of(camera.value("at", json()), {0, 200, -180}));
    lens.kind = NodeKind::PerspectiveCamera;
    lens.rotation = AxisAngle({1, 0, 0}, camera.value("pitch", 48.0f) * kDegrees);
    lens.words = {camera.value("near", 5.0f), camera.value("far", 2500.0f),
                  camera.value("fieldOfView", 0.75f)};
    // The lens hangs under camera_SHAKE, which hangs under camera_TRANSFORM, so moving either one
    // carries the lens.
    Node shake = TransformNode("camera_SHAKE");
    shake.Add(std::move(lens));
    Node rig = TransformNode("camera_TRANSFORM");
    rig.Add(std::move(shake));
    // The victory fireworks rise from four locators that ride with the rig, so
    // they ring the point the player looks at wherever the camera has panned.
    const json spawns = camera.value("victorySpawns", json());
    // Exactly four spawn points are required; otherwise none are added and the fault fails the
    // build.
    if (!spawns.is_array() || spawns.size() != 4)
        Fail("lighting.json", camera, "the camera needs four victory spawn points");
    else
        for (size_t i = 0; i < spawns.size(); ++i)
            rig.Add(TransformNode("particle_SPAWN" + std::to_string(i + 1), Vec3Of(spawns[i], {0, 0, 0})));
    // Filed in the scope camera_out.
    Put(kScenes, "camera_out", kVisualScene, SceneBytes({rig}));
}

// ---------------------------------------------------------------------------
// Clips: keyed tracks eased between keys, and decaying shakes that end at rest.

void Builder::Clips(const json& recipe)
{
    // A clip's own frameRate overrides this default when its bytes are written.
    const uint32_t defaultRate = recipe.value("frameRate", 24u);
    for (const json& clip : recipe.value("clips", json::array()))
    {
        std::vector<Faction> owners;
        // Faction clips repeat once per faction with placeholders expanded. Other clips run once
        // with an empty prefix and folder, so their placeholders expand to nothing.
        if (clip.value("factions", false))
            owners = Factions(false);
        else
            owners.push_back({"", ""});
        const uint32_t frames = clip.value("frames", 24u);
        // With fewer than two frames, the frames - 1 divisors below would be zero.
        if (frames < 2 || frames > 10000)
        {
            Fail("clips.json", clip, "a clip needs 2 to 10000 frames");
            continue;
        }
        for (const Faction& faction : owners)
        {
            std::vector<std::string> names;
            // Every listed name receives the same tracks, written once per name.
            if (clip.contains("names"))
                for (const json& name : clip["names"])
                    names.push_back(ForFaction(name.get<std::string>(), faction));
            else
                names.push_back(ForFaction(clip.value("name", ""), faction));
            std::vector<Track> tracks;
            for (const json& entry : clip.value("tracks", json::array()))
            {
                Track track;
                track.node = ForFaction(entry.value("node", ""), faction);
                track.property = entry.value("property", "Translation");
                const bool rotation = track.property == "Rotation";
                // Kind 3 is rotation, 0 the "visibility" property and 2 anything else; their keys
                // carry 5, 2 and 4 numbers.
                track.kind = rotation ? 3 : track.property == "visibility" ? 0 : 2;
                if (entry.contains("shake"))
                {
                    const json& shake = entry["shake"];
                    // Shake amplitude defaults to 1 on each axis and frequency to 8 cycles over
                    // the clip.
                    const Vec3 amplitude = Vec3Of(shake.value("amplitude", json()), {1, 1, 1});
                    const float frequency = shake.value("frequency", 8.0f);
                    // Phases are seeded from the Id of the first name, so every shaken track of
                    // one clip starts from the same phases, repeated each build.
                    Noise noise{static_cast<uint32_t>(Id(names[0]))};
                    const float phase[3] = {noise.Next() * 6.0f, noise.Next() * 6.0f, noise.Next() * 6.0f};
                    for (uint32_t f = 0; f < frames; ++f)
                    {
                        const float t = float(f) / float(frames - 1);
                        // Quadratic decay: with 25 frames, frame 12 has t = 0.5 and an amplitude
                        // factor of 0.25.
                        const float decay = (1.0f - t) * (1.0f - t);
                        for (int axis = 0; axis < 3; ++axis)
                        {
                            const float wave =
                                std::sin(phase[axis] + t * frequency * 2.0f * kPi * (1.0f + 0.3f * axis));
                            // Each axis runs a little faster (1, 1.3 and 1.6 times), and the last
                            // frame is forced to 0 so that the shake ends at rest.
                            track.values.push_back(f + 1 == frames ? 0.0f : amplitude[axis] * decay * wave);
                        }
                    }
                    tracks.push_back(std::move(track));
                    continue;
                }
                // Keys: [frame, x, y, z] or, for rotations, [frame, axis x, y, z, degrees].
                std::vector<std::vector<float>> keys;
                // Keys are read as flat number lists and must be in frame order for the search
                // below.
                for (const json& key : entry.value("keys", json::array()))
                    keys.push_back(key.get<std::vector<float>>());
                const size_t width = rotation ? 5 : track.kind == 0 ? 2 : 4;
                // No keys at all, or any key of the wrong width, skips the track and fails the
                // build.
                if (keys.empty() ||
                    std::any_of(keys.begin(), keys.end(), [&](auto& k) { return k.size() != width; }))
                {
                    Fail("clips.json", entry,
                         "every key of this track needs " + std::to_string(width) + " numbers");
                    continue;
                }
                // Turns a key into its value: a rotation's axis and degrees into a quaternion,
                // anything else into the numbers after the frame.
                auto value = [&](const std::vector<float>& key)
                {
                    if (rotation)
                    {
                        const Quat q = AxisAngle({key[1], key[2], key[3]}, key[4] * kDegrees);
                        return std::vector<float>(q.begin(), q.end());
                    }
                    return std::vector<float>(key.begin() + 1, key.end());
                };
                for (uint32_t f = 0; f < frames; ++f)
                {
                    size_t k = 0;
                    // k becomes the last key at or before f. Frames before the first key hold its
                    // value, and frames after the last key hold the last value.
                    while (k + 1 < keys.size() && keys[k + 1][0] <= float(f))
                        ++k;
                    std::vector<float> a = value(keys[k]);
                    // Between two keys the value eases with smoothstep: for keys at 0 and 10,
                    // frame 2 gives t = 0.2, eased to 0.104.
                    if (k + 1 < keys.size() && float(f) > keys[k][0])
                    {
                        const std::vector<float> b = value(keys[k + 1]);
                        // The 1e-3 floor keeps two keys on the same frame from dividing by zero.
                        float t = (float(f) - keys[k][0]) / std::max(keys[k + 1][0] - keys[k][0], 1e-3f);
                        t = t * t * (3.0f - 2.0f * t);
                        float dot = 0.0f;
                        for (size_t i = 0; i < a.size(); ++i)
                            dot += a[i] * b[i];
                        // For rotations, a negative dot product flips the target quaternion so the
                        // blend takes the shorter way round.
                        const float sign = rotation && dot < 0.0f ? -1.0f : 1.0f;
                        for (size_t i = 0; i < a.size(); ++i)
                            a[i] = a[i] + (b[i] * sign - a[i]) * t;
                        // The blended quaternion is renormalised to unit length.
                        if (rotation)
                        {
                            const float length =
                                std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3]);
                            for (float& c : a)
                                c /= length;
                        }
                    }
                    track.values.insert(track.values.end(), a.begin(), a.end());
                }
                tracks.push_back(std::move(track));
            }
            for (const std::string& name : names)
                Put(kClips, "", name, ClipBytes(frames, clip.value("frameRate", defaultRate), tracks));
        }
    }
}

} // namespace

// Runs the builder and writes records only when it finished without faults, so a failed compile
// adds nothing to the package.
bool WorldContent::Compile(const std::string& folder, PackageWriter& package, SourceErrors& errors)
{
    Builder builder(folder, errors);
    try
    {
        if (!builder.Run())
            return false;
    }
    catch (const std::exception& fault)
    {
        // A value of the wrong type or shape in a recipe.
        errors.push_back({folder, 0, std::string("a recipe holds a malformed value: ") + fault.what()});
        return false;
    }
    builder.Emit(package);
    return true;
}
