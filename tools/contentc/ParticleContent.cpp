/*
 * Turns particle recipe files into the object-source JSON that ObjectCompiler accepts. Compile
 * reads the folder's .json files in sorted order, hands any "textures" section to ParticleTextures
 * and passes each recipe to ExpandEffects. ExpandEffects feeds each effect, once or once per
 * variant of a named set, to a single EffectExpander. For each effect the expander builds a
 * ParticleSystemConfiguration, one ParticleEmitterConfiguration per emitter, and every curve
 * object those reference, all named by dotted paths under the effect's name. Objects are grouped
 * by scope, and TakeSources yields one {"objects": [...]} source per scope for AddParsedSource.
 */
#include "ParticleContent.h"

#include "JsonSource.h"
#include "ParticleTextures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{

// The only keys an emitter may carry besides JsonSource's bookkeeping keys. Any other key fails
// the emitter instead of being ignored, so a misspelt key is reported.
const char* const kEmitterKeys[] = {
    "name",
    "texture",
    "blend",
    "soft",
    "lowres",
    "loop",
    "life",
    "gravity",
    "priority",
    "rate",
    "particle_life",
    "size",
    "speed",
    "rotation",
    "spin",
    "position",
    "yaw",
    "pitch",
    "spread",
    "colour",
    "alpha",
    "jitter",
    "size_over_life",
    "speed_over_life",
    "rotation_over_life",
    "fade",
    "tint",
    "children",
};

// Replaces every "{0}" with value. The search resumes after the inserted text, so a value that
// itself contains "{0}" is not expanded again. For example, "spark_{0}" with "blue" gives
// "spark_blue", and with an empty value the marker is simply dropped.
std::string Substitute(std::string text, const std::string& value)
{
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

// Expands the effects of one recipe file; faults go to errors with the line
// of the recipe part at fault.
class EffectExpander
{
public:
    // errors is held by reference, so the expander must not outlive the list it reports into.
    EffectExpander(const std::string& file, SourceErrors& errors) : m_file(file), m_errors(errors) {}

    // colours is kept in m_colours only for the duration of this call. Each call replaces it, and
    // InitialColour reads it while the emitters are built.
    void Effect(const json& effect, const std::string& variantName, const json& colours)
    {
        m_colours = &colours;
        const std::string name = Substitute(effect.value("name", ""), variantName);
        // The scope falls back to the raw "name" and is then substituted. A variant effect without
        // "scope" therefore gets one scope per variant: name "spark_{0}" with variant "red" gives
        // scope "spark_red".
        const std::string scope = Substitute(effect.value("scope", effect.value("name", "")), variantName);
        const json emitters = effect.value("emitters", json::array());
        if (name.empty() || !emitters.is_array() || emitters.empty())
        {
            Fail(effect, "an effect needs a name and a list of emitters");
            return;
        }
        // Every object this effect adds goes into its scope's list. The list is chosen here,
        // before any Add, and is shared with other effects of the same scope.
        m_objects = &ObjectsOf(scope);

        // Emitters fed by another are reached through it, not listed.
        std::set<std::string> fed;
        // Names are gathered in a first pass so that an emitter can list a later emitter as a
        // child. An emitter without "name" is called "emitter" plus its 1-based position, so the
        // third one is "emitter3".
        std::vector<std::string> names;
        for (size_t i = 0; i < emitters.size(); ++i)
        {
            const json& emitter = emitters[i];
            if (!emitter.is_object())
            {
                Fail(effect, "every emitter must be an object");
                return;
            }
            names.push_back(emitter.value("name", "emitter" + std::to_string(i + 1)));
            for (const json& child : emitter.value("children", json::array()))
            {
                if (child.is_string())
                    fed.insert(child.get<std::string>());
            }
        }
        // Only emitters that no other emitter names as a child go into the system's list. With A
        // listing child "B", the list holds only "<effect>.A". A failing emitter returns before
        // the system object is added.
        json listed = json::array();
        for (size_t i = 0; i < emitters.size(); ++i)
        {
            if (!Emitter(emitters[i], name + "." + names[i], name, names))
                return;
            if (fed.count(names[i]) == 0)
                listed.push_back(name + "." + names[i]);
        }
        Add("ParticleSystemConfiguration", name,
            json{{"ParticleEmitterConfigurations", listed}, {"Hidden", false}});
    }

    // Each object is stamped with its scope, and one source is made per scope, in the order scopes
    // were first used. The scope lists are moved out, so this is meant to be called once, after
    // all effects.
    std::vector<json> TakeSources()
    {
        std::vector<json> sources;
        for (auto& [scope, objects] : m_scopes)
        {
            for (json& object : objects)
                object["scope"] = scope;
            sources.push_back(json{{"objects", std::move(objects)}});
        }
        return sources;
    }

private:
    // A linear search over a vector keeps the scopes in first-use order, which TakeSources then
    // preserves.
    json& ObjectsOf(const std::string& scope)
    {
        for (auto& entry : m_scopes)
        {
            if (entry.first == scope)
                return entry.second;
        }
        m_scopes.emplace_back(scope, json::array());
        return m_scopes.back().second;
    }

    void Fail(const json& where, const std::string& message)
    {
        // The reported line is the one JsonSource::LineOf gives for where, which is the effect or
        // the emitter being expanded.
        m_errors.push_back({m_file, JsonSource::LineOf(where), message});
    }

    void Add(const char* type, const std::string& name, json properties)
    {
        m_objects->push_back(json{{"type", type}, {"name", name}, {"properties", std::move(properties)}});
    }

    // A BezierCurve: a number is flat, a list of [x, y] keys is joined by
    // straight segments (each a cubic with its handles at the thirds).
    bool Curve(const json& emitter, const json& spec, const std::string& name)
    {
        json points = json::array();
        if (spec.is_number())
        {
            // A single number becomes a flat curve from (0, y) to (1, y).
            const float y = spec.get<float>();
            points = json::array({json::array({0.0f, y}), json::array({1.0f, y})});
        }
        else if (spec.is_array() && !spec.empty())
        {
            float lastX = 0.0f;
            float lastY = 0.0f;
            for (size_t i = 0; i < spec.size(); ++i)
            {
                const json& key = spec[i];
                if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
                {
                    Fail(emitter, "a curve key of \"" + name + "\" must be [x, y]");
                    return false;
                }
                const float x = key[0].get<float>();
                const float y = key[1].get<float>();
                // The first key is the start point. Each later key adds two handles at the thirds
                // and the key itself, so keys [[0,0],[3,6]] give the points (0,0), (1,2), (2,4)
                // and (3,6).
                if (i == 0)
                    points.push_back(json::array({x, y}));
                else if (x <= lastX)
                {
                    Fail(emitter, "the keys of \"" + name + "\" must grow in x");
                    return false;
                }
                else
                {
                    const float dx = (x - lastX) / 3.0f;
                    const float dy = (y - lastY) / 3.0f;
                    points.push_back(json::array({lastX + dx, lastY + dy}));
                    points.push_back(json::array({lastX + 2.0f * dx, lastY + 2.0f * dy}));
                    points.push_back(json::array({x, y}));
                }
                lastX = x;
                lastY = y;
            }
            // A single key is extended to a flat segment one unit long, [x, y] then [x+1, y], so a
            // curve always has at least two points.
            if (spec.size() == 1)
                points.push_back(json::array({lastX + 1.0f, lastY}));
        }
        else
        {
            Fail(emitter, "\"" + name + "\" takes a number or a list of [x, y] keys");
            return false;
        }
        Add("BezierCurve", name, json{{"ControlPoints", points}});
        return true;
    }

    // A VariationCurve: a curve, [value, spread] or {"value", "variation"}.
    bool Varied(const json& emitter, const json& spec, const std::string& name)
    {
        json value = spec;
        json variation = 0.0f;
        // Only a pair of plain numbers is read as value and spread: [5, 1] gives a flat Value of 5
        // and a flat Variation of 1. A list of [x, y] keys has non-number elements, so it falls
        // through and is used whole as Value, with zero variation. A single number does the same.
        if (spec.is_array() && spec.size() == 2 && spec[0].is_number() && spec[1].is_number())
        {
            value = spec[0];
            variation = spec[1];
        }
        else if (spec.is_object())
        {
            value = spec.value("value", json(0.0f));
            variation = spec.value("variation", json(0.0f));
        }
        // The VariationCurve is added before its two curves, so if a curve then fails, this object
        // is already in the scope list when false is returned.
        Add("VariationCurve", name, json{{"Value", name + ".Value"}, {"Variation", name + ".Variation"}});
        return Curve(emitter, value, name + ".Value") && Curve(emitter, variation, name + ".Variation");
    }

    // The initial colour: [r, g, b, a] or "$key" of the variant's colours
    // (0-255, alpha 1); "alpha" overrides the alpha, "jitter" spreads r, g, b.
    bool InitialColour(const json& emitter, const std::string& name)
    {
        // Without "colour", the colour defaults to opaque white.
        const json spec = emitter.value("colour", json::array({1.0f, 1.0f, 1.0f, 1.0f}));
        float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // rfind with position 0 only matches at the start, so this tests that the string begins
        // with "$".
        if (spec.is_string() && spec.get<std::string>().rfind('$', 0) == 0)
        {
            const std::string key = spec.get<std::string>().substr(1);
            const json& colour =
                m_colours->is_object() && m_colours->contains(key) ? (*m_colours)[key] : json();
            if (!colour.is_array() || colour.size() != 3 || !colour[0].is_number() ||
                !colour[1].is_number() || !colour[2].is_number())
            {
                Fail(emitter, "the variant has no colour \"" + key + "\" of [r, g, b]");
                return false;
            }
            // Variant colours are 0-255 and are scaled to 0-1 while alpha stays 1, so [255, 0, 51]
            // gives 1, 0 and 0.2.
            for (int c = 0; c < 3; ++c)
                rgba[c] = colour[c].get<float>() / 255.0f;
        }
        else if (spec.is_array() && spec.size() == 4 &&
                 std::all_of(spec.begin(), spec.end(), [](const json& c) { return c.is_number(); }))
        {
            for (int c = 0; c < 4; ++c)
                rgba[c] = spec[c].get<float>();
        }
        else
        {
            Fail(emitter, "\"colour\" takes [r, g, b, a] or \"$<colour>\"");
            return false;
        }
        const float jitter = emitter.value("jitter", 0.0f);
        const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
        json properties = json::object();
        for (int c = 0; c < 4; ++c)
        {
            const std::string channel = name + "." + channels[c];
            properties[channels[c]] = channel;
            // Red, green and blue each vary by "jitter" around their value. Alpha instead takes
            // the whole "alpha" spec, which may itself be a curve or a [value, spread] pair, and
            // defaults to a flat rgba[3].
            const json varied =
                c == 3 ? emitter.value("alpha", json(rgba[3])) : json::array({rgba[c], jitter});
            if (!Varied(emitter, varied, channel))
                return false;
        }
        Add("Colour4VariationCurve", name, properties);
        return true;
    }

    bool Emitter(const json& emitter, const std::string& name, const std::string& effect,
                 const std::vector<std::string>& names)
    {
        // Unknown keys are rejected before anything is added for this emitter.
        for (const auto& item : emitter.items())
        {
            if (!JsonSource::IsBookkeepingKey(item.key()) &&
                std::find(std::begin(kEmitterKeys), std::end(kEmitterKeys), item.key()) ==
                    std::end(kEmitterKeys))
            {
                Fail(emitter, "an emitter has no key \"" + item.key() + "\"");
                return false;
            }
        }
        // Blend names map to the BlendMode numbers written out, and an emitter without "blend"
        // uses "alpha".
        static const std::pair<const char*, int> kBlends[] = {
            {"opaque", 0}, {"additive", 1}, {"multiply", 2}, {"alpha", 3}, {"premultiplied", 4}};
        const std::string blend = emitter.value("blend", "alpha");
        const auto found = std::find_if(std::begin(kBlends), std::end(kBlends),
                                        [&blend](const auto& b) { return blend == b.first; });
        if (found == std::end(kBlends))
        {
            Fail(emitter, "unknown blend \"" + blend + "\"");
            return false;
        }

        json p = json::object();
        p["BlendMode"] = found->second;
        p["RenderMode"] = 0;
        // "soft" switches RenderMode from 0 to 1 and supplies its two numbers as FallOffDistance
        // and ContrastPower.
        if (emitter.contains("soft"))
        {
            const json& soft = emitter["soft"];
            if (!soft.is_array() || soft.size() != 2 || !soft[0].is_number() || !soft[1].is_number())
            {
                Fail(emitter, "\"soft\" takes [fall-off distance, contrast power]");
                return false;
            }
            p["RenderMode"] = 1;
            p["FallOffDistance"] = soft[0];
            p["ContrastPower"] = soft[1];
        }
        p["UseLowResolutionRenderer"] = emitter.value("lowres", false);
        p["ShouldLoop"] = emitter.value("loop", false);
        p["EmitterLifeTime"] = emitter.value("life", 1.0f);
        p["Gravity"] = emitter.value("gravity", json::array({0.0f, 0.0f, 0.0f}));
        p["SortingPriority"] = emitter.value("priority", 0);
        // The texture name is placed inside ParticleTextures::kFolder with a ".tga" suffix.
        // Without "texture", no ParticleTexture property is written.
        if (emitter.contains("texture"))
            p["ParticleTexture"] =
                std::string(ParticleTextures::kFolder) + emitter.value("texture", "") + ".tga";

        const std::string prefix = name + ".";
        // Both helpers store in p the name of the object they then build, so emitter "fx.smoke"
        // refers to "fx.smoke.SpawnRate". The && chain stops at the first failure.
        auto varied = [&](const char* key, const char* property, const json& fallback)
        {
            p[property] = prefix + property;
            return Varied(emitter, emitter.value(key, fallback), prefix + property);
        };
        auto curve = [&](const char* key, const char* property, const json& fallback)
        {
            p[property] = prefix + property;
            return Curve(emitter, emitter.value(key, fallback), prefix + property);
        };
        bool ok = varied("rate", "SpawnRate", json(10.0f)) &&
                  varied("particle_life", "ParticleLifeTime", json(1.0f)) &&
                  varied("size", "InitialSize", json(1.0f)) && varied("speed", "InitialSpeed", json(0.0f)) &&
                  varied("rotation", "InitialRotation", json(0.0f)) &&
                  varied("spin", "InitialRotationRate", json(0.0f)) &&
                  curve("spread", "InitialDirectionSpreadAngle", json(0.0f)) &&
                  curve("size_over_life", "SizeOverLife", json(1.0f)) &&
                  curve("speed_over_life", "SpeedOverLife", json(1.0f)) &&
                  curve("rotation_over_life", "RotationOverLife", json(1.0f));
        if (!ok)
            return false;

        // Position, direction and colours.
        const json position = emitter.value("position", json::array({0.0f, 0.0f, 0.0f}));
        // Each axis is its own varied spec, so [0, [1, 0.5], 0] spreads only Y, by 0.5.
        if (!position.is_array() || position.size() != 3)
        {
            Fail(emitter, "\"position\" takes three varied values");
            return false;
        }
        const char* axes[] = {"X", "Y", "Z"};
        json positionProperties = json::object();
        for (int a = 0; a < 3; ++a)
        {
            const std::string axis = prefix + "InitialPosition." + axes[a];
            positionProperties[axes[a]] = axis;
            if (!Varied(emitter, position[a], axis))
                return false;
        }
        Add("Vector3VariationCurve", prefix + "InitialPosition", positionProperties);
        p["InitialPosition"] = prefix + "InitialPosition";

        const std::string direction = prefix + "InitialDirection";
        if (!Varied(emitter, emitter.value("yaw", json(0.0f)), direction + ".Yaw") ||
            !Varied(emitter, emitter.value("pitch", json(0.0f)), direction + ".Pitch"))
            return false;
        Add("DirectionVariationCurve", direction,
            json{{"Yaw", direction + ".Yaw"}, {"Pitch", direction + ".Pitch"}});
        p["InitialDirection"] = direction;

        if (!InitialColour(emitter, prefix + "InitialColour"))
            return false;
        p["InitialColour"] = prefix + "InitialColour";

        const std::string overLife = prefix + "ColourOverLife";
        // One "tint" spec drives red, green and blue alike, while "fade" drives alpha. Both
        // default to a flat 1.
        const json tint = emitter.value("tint", json(1.0f));
        if (!Curve(emitter, tint, overLife + ".Red") || !Curve(emitter, tint, overLife + ".Green") ||
            !Curve(emitter, tint, overLife + ".Blue") ||
            !Curve(emitter, emitter.value("fade", json(1.0f)), overLife + ".Alpha"))
            return false;
        Add("ColourCurve", overLife,
            json{{"Red", overLife + ".Red"},
                 {"Green", overLife + ".Green"},
                 {"Blue", overLife + ".Blue"},
                 {"Alpha", overLife + ".Alpha"}});
        p["ColourOverLife"] = overLife;

        json children = json::array();
        // Children are written as full object names. Each child must be an emitter of this same
        // effect, checked against the names gathered in Effect.
        for (const json& child : emitter.value("children", json::array()))
        {
            if (!child.is_string() ||
                std::find(names.begin(), names.end(), child.get<std::string>()) == names.end())
            {
                Fail(emitter, "\"children\" must name emitters of the same effect");
                return false;
            }
            children.push_back(effect + "." + child.get<std::string>());
        }
        p["Children"] = children;
        Add("ParticleEmitterConfiguration", name, p);
        return true;
    }

    std::string m_file;
    SourceErrors& m_errors;
    const json* m_colours = nullptr;
    json* m_objects = nullptr;
    std::vector<std::pair<std::string, json>> m_scopes;
};

} // namespace

// Effects without "each" expand once with an empty variant name, so "{0}" vanishes, and with no
// colours, so a "$" colour fails. Effects with "each" expand once per variant of that set. A
// missing set is reported at the line of "each". A non-object effect is reported at the line of
// "effects", and the remaining effects still expand.
std::vector<json> ParticleContent::ExpandEffects(const std::string& file, const json& recipe,
                                                 SourceErrors& errors)
{
    EffectExpander expander(file, errors);
    const json variants = recipe.value("variants", json::object());
    // none lives for the whole loop because Effect keeps a pointer to the colours it is given.
    const json none = json::object();
    for (const json& effect : recipe.value("effects", json::array()))
    {
        if (!effect.is_object())
        {
            errors.push_back({file, JsonSource::LineOf(recipe, "effects"), "every effect must be an object"});
            continue;
        }
        if (!effect.contains("each"))
        {
            expander.Effect(effect, "", none);
            continue;
        }
        const std::string set = effect.value("each", "");
        if (!variants.contains(set) || !variants[set].is_array())
        {
            errors.push_back({file, JsonSource::LineOf(effect, "each"), "no variant set \"" + set + "\""});
            continue;
        }
        for (const json& variant : variants[set])
            expander.Effect(effect, variant.value("name", ""), variant.value("colours", none));
    }
    return expander.TakeSources();
}

void ParticleContent::Compile(const std::string& folder, ObjectCompiler& objects,
                              std::vector<PackageWriter::Entry>& textures, SourceErrors& errors)
{
    // Only regular .json files are taken, and they are sorted so the objects and the faults come
    // out in the same order whatever the directory listing order.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files)
    {
        std::ifstream stream(path, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        json recipe;
        // A file that cannot be read is reported here. For a parse failure, no fault is added here
        // and the file is skipped.
        if (!stream || !JsonSource::Parse(path.string(), text.str(), recipe, errors))
        {
            if (!stream)
                errors.push_back({path.string(), 0, "cannot be read"});
            continue;
        }
        if (!recipe.is_object())
        {
            errors.push_back({path.string(), 0, "expected an object"});
            continue;
        }
        // Textures of a recipe are compiled before its effects, and into a separate entry list
        // rather than the object sources.
        if (recipe.contains("textures"))
            ParticleTextures::Compile(path.string(), recipe["textures"], textures, errors);
        for (const json& source : ExpandEffects(path.string(), recipe, errors))
            objects.AddParsedSource(path.string(), source, errors);
    }
}
