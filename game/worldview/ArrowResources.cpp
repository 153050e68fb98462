/*
 * Builds the move arrow's GPU data. This covers index lists for a ribbon drawn from both sides, a
 * geometry that holds those lists as two uploaded parts, and two materials that differ only in
 * their textures. The index builders are pure functions that CreateArrowGeometry feeds through
 * FillPart. CreateMaterial fills one table in the arrow's layer, which RemoveArrowMaterials later
 * clears as a whole.
 */
#include "game/worldview/ArrowResources.h"

#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Resources/ResourceGroup.h"

namespace
{

constexpr uint32_t kPositionNormalTwoTexCoords = 0x0F;

struct ArrowMaterialTextures
{
    const char* name;
    const char* diffuse;
    const char* specular;
    const char* selfIllumination;
};

constexpr ArrowMaterialTextures kArrowMaterial{"ArrowMaterial", "Graphics/Textures/World/taxi_arrow.tga",
                                               "Graphics/Textures/Effects/Solid_Black.tga",
                                               "Graphics/Textures/World/taxi_arrow_emissive.tga"};
constexpr ArrowMaterialTextures kRedArrowMaterial{
    "RedArrowMaterial", "Graphics/Textures/World/taxi_arrow_red.tga",
    "Graphics/Textures/Effects/Solid_Black.tga", "Graphics/Textures/World/taxi_arrow_red_emissive.tga"};

void PushTriangle(Vector<uint16_t>& indices, uint32_t a, uint32_t b, uint32_t c)
{
    // The narrowing to 16 bits loses nothing here, since the highest index built is 209.
    indices.PushBack(static_cast<uint16_t>(a));
    indices.PushBack(static_cast<uint16_t>(b));
    indices.PushBack(static_cast<uint16_t>(c));
}

void FillPart(GeometryGroup& group, GeometryPart& part, const Vector<uint16_t>& indices)
{
    // Every part gets kArrowSideTriangles (103) triangles, so indices must hold 309 entries, which
    // is exactly what both builders produce.
    part.SetTriangleCount(kArrowSideTriangles);
    uint16_t* out = part.GetIndexData()->GetIndices();
    for (size_t i = 0; i < indices.Size(); ++i)
        out[i] = indices[i];
    // The indices are first copied into the part's index data, and the upload then hands that data
    // to the group.
    group.UploadIndices(*part.GetIndexData());
}

MaterialResource CreateMaterial(const ResourceGroup* group, const ArrowMaterialTextures& textures)
{
    MaterialManager* materials = GetMaterialManager();
    if (materials == nullptr)
        return MaterialResource();
    MaterialTable* table = materials->GetOrCreateTable(MakeStringId(kArrowMaterialLayer).GetValue(),
                                                       MakeStringId("ArrowMaterialScope").GetValue());
    MaterialResource material = MaterialManager::Create(*table, MakeStringId(textures.name));
    const StringId defaultScope;
    const struct
    {
        MaterialMapSlot slot;
        const char* texture;
    } maps[] = {{kMapDiffuse, textures.diffuse},
                {kMapSpecular, textures.specular},
                {kMapSelfIllumination, textures.selfIllumination}};
    for (const auto& map : maps)
        material->CreateMap(map.slot)->SetTexture(GetTexture(group, MakeStringId(map.texture), defaultScope));
    return material;
}

} // namespace

Vector<uint16_t> BuildArrowFrontIndices()
{
    Vector<uint16_t> indices;
    indices.Reserve(kArrowSideTriangles * 3);
    // The head: the tip (1) between the two barbs (0, 2) and the shaft's first pair (3, 4).
    PushTriangle(indices, 1, 2, 4);
    PushTriangle(indices, 3, 1, 4);
    PushTriangle(indices, 1, 3, 0);
    for (uint32_t k = 0; k < kArrowSegments; ++k)
    {
        // Segment k joins the pair (left, right) to the next pair two vertices on. Example: k 0
        // gives triangles (4, 5, 3) and (4, 6, 5), and the last segment, k 49, reaches 103 and
        // 104, the last pair of a side.
        const uint32_t left = 3 + 2 * k;
        const uint32_t right = 4 + 2 * k;
        PushTriangle(indices, right, left + 2, left);
        PushTriangle(indices, right, right + 2, left + 2);
    }
    return indices;
}

Vector<uint16_t> BuildArrowBackIndices()
{
    const Vector<uint16_t> front = BuildArrowFrontIndices();
    Vector<uint16_t> indices;
    indices.Reserve(front.Size());
    // Each front triangle (a, b, c) becomes (c, b, a) shifted by 105, so the back side faces the
    // other way. Example: (1, 2, 4) becomes (109, 107, 106).
    for (size_t t = 0; t + 2 < front.Size(); t += 3)
        PushTriangle(indices, kArrowSideVertices + front[t + 2], kArrowSideVertices + front[t + 1],
                     kArrowSideVertices + front[t]);
    return indices;
}

GeometryRef CreateArrowGeometry(const ResourceGroup* group, RenderDevice* device)
{
    GeometryManager* manager = GetGeometryManager();
    // A null resource group also returns an empty reference, since the geometry group is looked up
    // by the resource group's id.
    if (manager == nullptr || group == nullptr)
        return GeometryRef();
    const StringId scope = MakeStringId("ArrowGeometryScope");
    GeometryGroup* geometryGroup = manager->FindGroup(group->GetId(), scope.GetValue());
    // A geometry group already present for this resource group and scope is reused, and one is
    // created only when it is missing.
    if (geometryGroup == nullptr)
        geometryGroup = CreateGeometryGroup(group, scope, device);
    if (geometryGroup == nullptr)
        return GeometryRef();

    // The vertex buffer is dynamic while both index parts are static, matching a ribbon whose
    // shape changes but whose triangles never do.
    GeometryRef geometry = geometryGroup->CreateGeometry(
        MakeStringId("Arrow"), kArrowVertices, kPositionNormalTwoTexCoords, kBufferDynamic, true, Aabb());
    FillPart(*geometryGroup, *geometry->CreateIndexData(kArrowSideTriangles, kBufferStatic, true),
             BuildArrowFrontIndices());
    FillPart(*geometryGroup, *geometry->CreateIndexData(kArrowSideTriangles, kBufferStatic, true),
             BuildArrowBackIndices());
    return geometry;
}

MaterialResource CreateArrowMaterial(const ResourceGroup* group)
{
    return CreateMaterial(group, kArrowMaterial);
}

MaterialResource CreateRedArrowMaterial(const ResourceGroup* group)
{
    return CreateMaterial(group, kRedArrowMaterial);
}

void RemoveArrowMaterials()
{
    if (MaterialManager* materials = GetMaterialManager())
        materials->OnGroupUnloaded(MakeStringId(kArrowMaterialLayer).GetValue());
}
