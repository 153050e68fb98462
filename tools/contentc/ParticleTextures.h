#pragma once

#include "PackageWriter.h"
#include "SourceError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Draws the particle textures of a recipe list, each an RGBA TGA of scope 0
// named "Graphics/Textures/Particles/<name>.tga":
//   {"name": "<name>", "kind": "<kind>", "size": <texels, 8 to 512>,
//    "colour": [r, g, b] (0-255, default white), "seed": <number>}
// Kinds: "glow" (a soft round light), "puff" and "cloud" (soft noisy blobs,
// fine and coarse), "spark" (a streak along v), "ring", "star" (a four-pointed
// flare), "leaf" (a pointed leaf with its vein) and "debris" (a few chunks).
// The same recipe always gives the same bytes.
class ParticleTextures
{
public:
    static constexpr const char* kFolder = "Graphics/Textures/Particles/";

    static void Compile(const std::string& file, const nlohmann::json& recipes,
                        std::vector<PackageWriter::Entry>& out, SourceErrors& errors);
};
