/*
 * Reads material records from a byte stream and gives the map slots their names.
 */
#include "Rendering/Materials/Material.h"

#include <bit>

namespace
{
const char* const kSlotNames[kMaterialMapSlotCount] = {
    "Material::Map_Diffuse", "Material::Map_Specular",         "Material::Map_Shininess",
    "Material::Map_Opacity", "Material::Map_SelfIllumination",
};

// Reads four bytes and reinterprets their bits as a float, with no numeric conversion.
float ReadFloat(ByteReader& reader)
{
    uint32_t word = 0;
    reader.ReadUInt32(word);
    return std::bit_cast<float>(word);
}
} // namespace

const char* MaterialMapSlotName(uint32_t slot)
{
    // Null for a slot number past the five named slots.
    return slot < kMaterialMapSlotCount ? kSlotNames[slot] : nullptr;
}

MaterialMap* Material::CreateMap(MaterialMapSlot slot)
{
    if (slot >= kMaterialMapSlotCount)
        return nullptr;
    m_maps[slot].Reset(new MaterialMap());
    return m_maps[slot].Get();
}

bool Material::Load(ByteReader& reader, Vector<ResourceLink>& textureLinks)
{
    // The whole record is checked first, so a short one changes nothing and
    // requests no texture.
    if (reader.Remaining() < kRecordSize)
    {
        reader.Skip(reader.Remaining() + 1);
        return false;
    }
    // The record is 80 bytes: state word 4, two transforms of 16 each, five texture ids of 8 each,
    // and shininess 4.
    reader.ReadUInt32(m_stateWord);
    for (float& value : m_diffuseSpecularUV)
        value = ReadFloat(reader);
    for (float& value : m_opacityUV)
        value = ReadFloat(reader);
    for (uint32_t slot = 0; slot < kMaterialMapSlotCount; ++slot)
    {
        uint64_t textureId = 0;
        reader.ReadUInt64(textureId);
        // Each slot is emptied first, so a zero id removes a map left from an earlier load.
        m_maps[slot].Reset();
        if (textureId == 0)
            continue;
        // The new map starts without a texture; the appended link names the slot to fill.
        MaterialMap* map = CreateMap(static_cast<MaterialMapSlot>(slot));
        ResourceLink link;
        link.target = map->GetTextureSlot();
        link.nameId = textureId;
        link.scopeId = 0;
        textureLinks.PushBack(link);
    }
    m_shininess = ReadFloat(reader);
    return true;
}
