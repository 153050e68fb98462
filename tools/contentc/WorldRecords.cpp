/*
 * Turns generated world assets into the little-endian byte records the engine loads. Meshes
 * collect flat-shaded polygons as interleaved vertices plus one index list per part, and
 * GeometryBytes writes them after a bounds and count header. Materials, node trees, animation
 * clips and TGA images each have their own writer, and every name is stored as its 64-bit
 * StringId. The quaternion helpers build the rotations that nodes and rotation tracks carry.
 */
#include "WorldRecords.h"

#include "Core/StringId.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace WorldRecords
{

namespace
{

void PutU8(std::vector<uint8_t>& out, uint8_t v)
{
    out.push_back(v);
}

// Least significant byte first: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU64(std::vector<uint8_t>& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The float's raw IEEE bits go out in the same byte order as a uint32.
void PutF32(std::vector<uint8_t>& out, float v)
{
    PutU32(out, std::bit_cast<uint32_t>(v));
}

Vec3 Normalised(Vec3 v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero-length vector, such as the normal of collinear corners or a zero axis in AxisAngle,
    // falls back to the up axis instead of dividing by zero.
    if (length <= 0.0f)
        return {0, 1, 0};
    return {v[0] / length, v[1] / length, v[2] / length};
}

// Writes the kind byte, the name id, then 3 translation, 4 rotation (x, y, z, w) and 3 scale
// floats. A model adds its geometry id, a material count and the material ids. Any other kind
// writes its words with no count before them. The child count follows, then the children
// depth-first.
void PutNode(std::vector<uint8_t>& out, const Node& node)
{
    PutU8(out, static_cast<uint8_t>(node.kind));
    PutU64(out, Id(node.name));
    for (float v : node.translation)
        PutF32(out, v);
    for (float v : node.rotation)
        PutF32(out, v);
    for (float v : node.scale)
        PutF32(out, v);
    if (node.kind == NodeKind::Model)
    {
        PutU64(out, Id(node.geometry));
        PutU32(out, static_cast<uint32_t>(node.materials.size()));
        for (const std::string& material : node.materials)
            PutU64(out, Id(material));
    }
    else
    {
        for (float v : node.words)
            PutF32(out, v);
    }
    PutU32(out, static_cast<uint32_t>(node.children.size()));
    for (const Node& child : node.children)
        PutNode(out, child);
}

} // namespace

// Equal names always give equal ids, so records refer to each other by hashing the same string.
uint64_t Id(const std::string& name)
{
    return StringId(name.c_str()).GetValue();
}

// Each part holds three indices per triangle.
size_t Mesh::TriangleCount() const
{
    size_t count = 0;
    for (const auto& part : m_parts)
        count += part.size() / 3;
    return count;
}

void Mesh::Polygon(size_t part, const std::vector<Vec3>& corners, std::array<float, 2> uv)
{
    // Repeats the single coordinate once per corner so the per-corner overload can index uvs[i].
    Polygon(part, corners, std::vector<std::array<float, 2>>(corners.size(), uv));
}

void Mesh::Polygon(size_t part, const std::vector<Vec3>& corners,
                   const std::vector<std::array<float, 2>>& uvs)
{
    // Fewer than three corners or an unknown part adds nothing and reports nothing.
    if (corners.size() < 3 || part >= m_parts.size())
        return;
    // Newell's normal copes with any winding of a planar convex polygon.
    Vec3 normal{0, 0, 0};
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % corners.size()];
        normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
        normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
        normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    normal = Normalised(normal);
    // Index of the first vertex this polygon adds; the triangles below count from it.
    const size_t base = VertexCount();
    // Every corner gets its own vertex carrying the face normal, so polygons never share vertices
    // and edges stay hard. Each vertex is 10 floats: position, normal, uv and two zeros.
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const Vec3& p = corners[i];
        m_vertices.insert(m_vertices.end(), {p[0], p[1], p[2], normal[0], normal[1], normal[2], uvs[i][0],
                                             uvs[i][1], 0.0f, 0.0f});
    }
    // Fan from corner 0, which is correct for convex polygons: a quad 0, 1, 2, 3 gives triangles
    // (0, 1, 2) and (0, 2, 3).
    for (size_t i = 1; i + 1 < corners.size(); ++i)
    {
        m_parts[part].push_back(static_cast<uint16_t>(base));
        m_parts[part].push_back(static_cast<uint16_t>(base + i));
        m_parts[part].push_back(static_cast<uint16_t>(base + i + 1));
    }
}

std::vector<uint8_t> Mesh::GeometryBytes() const
{
    // Eight zero bytes open the header; with the 24 bytes of bounds and three count words it
    // totals 44 bytes.
    std::vector<uint8_t> out(8, 0);
    // The box starts inverted so that the first vertex sets both corners.
    Vec3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 high{-low[0], -low[1], -low[2]};
    for (size_t v = 0; v < VertexCount(); ++v)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            low[axis] = std::min(low[axis], m_vertices[v * kFloatsPerVertex + axis]);
            high[axis] = std::max(high[axis], m_vertices[v * kFloatsPerVertex + axis]);
        }
    }
    // Without this an empty mesh would write the inverted box of float maxima.
    if (VertexCount() == 0)
        low = high = {0, 0, 0};
    for (float v : low)
        PutF32(out, v);
    for (float v : high)
        PutF32(out, v);
    PutU32(out, static_cast<uint32_t>(VertexCount()));
    PutU32(out, static_cast<uint32_t>(m_parts.size()));
    PutU32(out, 0x0F);
    for (float v : m_vertices)
        PutF32(out, v);
    for (const auto& part : m_parts)
    {
        // Each part writes its triangle count, then its indices as 16-bit little-endian values.
        PutU32(out, static_cast<uint32_t>(part.size() / 3));
        for (uint16_t index : part)
        {
            out.push_back(static_cast<uint8_t>(index));
            out.push_back(static_cast<uint8_t>(index >> 8));
        }
    }
    return out;
}

// 4 bytes of state, 32 bytes for two UV transforms (fixed at 1, 1, 0, 0), 40 bytes of map ids and
// 4 of shininess: 80 in all.
std::vector<uint8_t> Material::Bytes() const
{
    std::vector<uint8_t> out;
    PutU32(out, stateWord);
    for (float v : {1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f})
        PutF32(out, v);
    for (uint64_t map : maps)
        PutU64(out, map);
    PutF32(out, shininess);
    return out;
}

// Rotation and scale keep the Node defaults, identity and 1.
Node TransformNode(const std::string& name, Vec3 at)
{
    Node node;
    node.name = name;
    node.translation = at;
    return node;
}

// The materials are taken in order, one for each part of the geometry.
Node ModelNode(const std::string& name, const std::string& geometry, std::vector<std::string> materials)
{
    Node node;
    node.kind = NodeKind::Model;
    node.name = name;
    node.geometry = geometry;
    node.materials = std::move(materials);
    return node;
}

std::vector<uint8_t> SceneBytes(const std::vector<Node>& roots)
{
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(roots.size()));
    for (const Node& node : roots)
        PutNode(out, node);
    return out;
}

// The clip header is a zero word, the frame count, the rate and the track count. Each track then
// writes node id, property id, kind, a zero, the interpolation, its data size, a zero and its
// samples.
std::vector<uint8_t> ClipBytes(uint32_t frameCount, uint32_t frameRate, const std::vector<Track>& tracks)
{
    std::vector<uint8_t> out;
    PutU32(out, 0);
    PutU32(out, frameCount);
    PutU32(out, frameRate);
    PutU32(out, static_cast<uint32_t>(tracks.size()));
    for (const Track& track : tracks)
    {
        // Kind 0 steps, 1 and 2 interpolate linearly and 3 spherically. The & 3 keeps any kind
        // inside the table.
        static constexpr uint32_t kInterpolation[] = {0, 1, 1, 2};
        PutU64(out, Id(track.node));
        PutU64(out, Id(track.property));
        PutU32(out, track.kind);
        PutU32(out, 0);
        PutU32(out, kInterpolation[track.kind & 3]);
        // Bytes per sample: bool 1, float 4, vector 12, rotation 16.
        const uint32_t elementSize = track.kind == 0 ? 1
                                                     : static_cast<uint32_t>(4 * (track.kind == 1   ? 1
                                                                                  : track.kind == 2 ? 3
                                                                                                    : 4));
        const uint32_t floatsPerFrame = track.kind == 3 ? 4 : track.kind == 2 ? 3 : 1;
        // Trailing floats that do not fill a frame are dropped: 10 floats on a vector track give 3
        // frames. The frameCount argument is not checked against this.
        const uint32_t frames = static_cast<uint32_t>(track.values.size() / floatsPerFrame);
        // For example, a vector track of 3 frames writes 4 + 3 * 12 = 40.
        PutU32(out, 4 + frames * elementSize);
        PutU32(out, 0);
        for (uint32_t f = 0; f < frames; ++f)
        {
            const float* v = &track.values[f * floatsPerFrame];
            if (track.kind == 0)
                PutU8(out, v[0] != 0.0f ? 1 : 0);
            else if (track.kind == 3)
                for (float word : {v[3], v[0], v[1], v[2]})
                    PutF32(out, word);
            else
                for (uint32_t i = 0; i < floatsPerFrame; ++i)
                    PutF32(out, v[i]);
        }
    }
    return out;
}

std::vector<uint8_t> TgaBytes(uint32_t width, uint32_t height, const std::vector<Rgba>& pixels)
{
    // The 18-byte TGA header; every field not set below stays zero.
    std::vector<uint8_t> out(18, 0);
    out[2] = 2; // uncompressed true colour
    // Width and height are 16-bit little-endian fields.
    out[12] = static_cast<uint8_t>(width);
    out[13] = static_cast<uint8_t>(width >> 8);
    out[14] = static_cast<uint8_t>(height);
    out[15] = static_cast<uint8_t>(height >> 8);
    out[16] = 32;
    out[17] = 0x28; // eight alpha bits, top row first
    out.reserve(out.size() + pixels.size() * 4);
    // Pixels arrive as R, G, B, A; TGA stores B, G, R, A.
    for (const Rgba& p : pixels)
    {
        out.push_back(p[2]);
        out.push_back(p[1]);
        out.push_back(p[0]);
        out.push_back(p[3]);
    }
    return out;
}

// The quaternion is (axis * sin(θ/2), cos(θ/2)). A quarter turn about y gives (0, 0.7071, 0,
// 0.7071).
Quat AxisAngle(Vec3 axis, float radians)
{
    const Vec3 a = Normalised(axis);
    const float s = std::sin(radians * 0.5f);
    return {a[0] * s, a[1] * s, a[2] * s, std::cos(radians * 0.5f)};
}

// Hamilton product with w last; multiplying by the identity {0, 0, 0, 1} returns the other
// operand.
Quat Multiply(const Quat& a, const Quat& b)
{
    return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
            a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
            a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
            a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

} // namespace WorldRecords
