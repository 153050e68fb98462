#pragma once
// The move arrow's resources, made once when the content has loaded and held
// by the application: the geometry "Arrow" (a double-sided ribbon whose
// vertices the arrow rebuilds each time it is shown) and its normal and red
// materials in a material layer of their own.

#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Rendering/Geometry.h"
#include "Rendering/Materials/Material.h"

#include <cstdint>

class RenderDevice;
class ResourceGroup;

// Segments along the arrow's shaft.
constexpr uint32_t kArrowSegments = 50;
// Vertices of one side: three for the head, a pair per segment and the last pair.
constexpr uint32_t kArrowSideVertices = 2 * kArrowSegments + 5;
constexpr uint32_t kArrowVertices = 2 * kArrowSideVertices;
// Triangles of one side: three for the head, two per segment.
constexpr uint32_t kArrowSideTriangles = 2 * kArrowSegments + 3;

// The arrow's materials live in this material layer (a group id of the
// material manager), in the scope "ArrowMaterialScope".
const char* const kArrowMaterialLayer = "ArrowMaterialLayer";

// Index lists, three indices a triangle: the front side over vertices
// 0..104, and the back side, the front's triangles over the mirrored
// vertices 105..209 with reversed winding.
Vector<uint16_t> BuildArrowFrontIndices();
Vector<uint16_t> BuildArrowBackIndices();

// The geometry "Arrow" in the geometry group "ArrowGeometryScope" of the
// group (made when missing): 210 vertices (position, normal, two texture
// coordinates; not written yet), part 0 the front triangles, part 1 the back
// ones, both uploaded. Empty without a geometry manager.
GeometryRef CreateArrowGeometry(const ResourceGroup* group, RenderDevice* device);
// "ArrowMaterial" and "RedArrowMaterial" with their diffuse, specular and
// self-illumination textures from the group (a texture the group lacks
// leaves its map without one). Empty without a material manager.
MaterialResource CreateArrowMaterial(const ResourceGroup* group);
MaterialResource CreateRedArrowMaterial(const ResourceGroup* group);
// Deletes everything of the arrow's material layer; references still held
// then report no material.
void RemoveArrowMaterials();
