#pragma once

#include "ObjectCompiler.h"
#include "PackageWriter.h"
#include "SourceError.h"

#include <nlohmann/json.hpp>

#include <string>

// The particle effects of content/particles/, written as short recipes and
// expanded into the object sources of their reflected configuration objects
// (a ParticleSystemConfiguration named after the effect, its emitters and all
// their curves), one scope per effect unless the recipe names another. Each
// recipe file may hold:
//   "textures": particle texture recipes (ParticleTextures)
//   "variants": {"<set>": [{"name": "<text for {0}>", "colours": {"<key>":
//               [r, g, b] (0-255)}}, ...]}: an effect with "each": "<set>" is
//               made once per variant, "{0}" in its name and scope replaced by
//               the variant's name and "$<key>" colours by the variant's
//   "effects": [{"name", "scope"?, "each"?, "emitters": [...]}]
// An emitter (every key optional):
//   "name"            its name within the effect; "children" refer to it
//   "texture"         a particle texture's name
//   "blend"           "opaque", "additive", "multiply", "alpha" (default) or
//                     "premultiplied"
//   "soft"            [fall-off distance, contrast power]: soft particles
//   "lowres"          drawn at reduced resolution (alpha or additive only)
//   "loop", "life"    restart after "life" seconds (default 1) instead of ending
//   "gravity"         [x, y, z]; "priority": draw order within its list
//   "rate", "particle_life", "size", "speed", "rotation", "spin"
//                     varied values over the emission time
//   "position"        [x, y, z] varied values; "yaw", "pitch": varied angles
//                     (radians); "spread": the cone's half-angle (a curve)
//   "colour"          [r, g, b, a] (0-1) or "$<key>" (alpha 1), and
//                     "alpha", "jitter" (colour spread): the initial colour
//   "size_over_life", "speed_over_life", "rotation_over_life", "fade" (alpha),
//   "tint" (colour factor): curves over the particle's life (default 1)
//   "children"        names of emitters fed by this one's particles; an
//                     emitter somebody feeds is not listed in the effect
// A curve is a number (flat) or a list of [x, y] keys joined by straight
// lines; a varied value is a curve, [value, spread] or {"value": curve,
// "variation": curve} (spread: the half-width of the random range).
class ParticleContent
{
public:
    // Every recipe file of the folder: textures into the texture entries,
    // effects into the object compiler.
    static void Compile(const std::string& folder, ObjectCompiler& objects,
                        std::vector<PackageWriter::Entry>& textures, SourceErrors& errors);

    // One recipe file's effects in the object compiler's source form, one
    // source per scope.
    static std::vector<nlohmann::json> ExpandEffects(const std::string& file, const nlohmann::json& recipe,
                                                     SourceErrors& errors);
};
