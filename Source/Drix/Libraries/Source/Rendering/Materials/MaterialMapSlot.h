#pragma once

#include <cstdint>

// The five texture maps of a material; a slot's number is also the sampler
// stage its map is bound to.
enum MaterialMapSlot : uint32_t
{
    kMapDiffuse = 0,
    kMapSpecular = 1,
    kMapShininess = 2,
    kMapOpacity = 3,
    kMapSelfIllumination = 4,
    kMaterialMapSlotCount = 5,
};

// "Material::Map_Diffuse" and so on; null for a number outside the slots.
const char* MaterialMapSlotName(uint32_t slot);
