#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Byte writers for the world's generated records, in the layouts the engine's
// loaders read: geometry (44-byte header, interleaved vertices of attribute
// mask 0x0F, index sets), materials (80 bytes), scenes (node trees with
// their transform blocks), animation clips (sampled tracks) and uncompressed
// 32-bit TGA images.
namespace WorldRecords
{

using Vec3 = std::array<float, 3>;
using Quat = std::array<float, 4>; // x, y, z, w
using Rgba = std::array<uint8_t, 4>;

uint64_t Id(const std::string& name);

// A mesh of flat-shaded faces; each part becomes one index set (one sub-mesh).
class Mesh
{
public:
    explicit Mesh(size_t parts = 1) : m_parts(parts) {}

    size_t PartCount() const { return m_parts.size(); }
    size_t VertexCount() const { return m_vertices.size() / kFloatsPerVertex; }
    size_t TriangleCount() const;

    // A convex planar polygon (counter-clockwise seen from its front), drawn
    // with texture coordinate uv on every corner.
    void Polygon(size_t part, const std::vector<Vec3>& corners, std::array<float, 2> uv);
    // The same with one texture coordinate per corner.
    void Polygon(size_t part, const std::vector<Vec3>& corners, const std::vector<std::array<float, 2>>& uvs);

    std::vector<uint8_t> GeometryBytes() const;

private:
    static constexpr size_t kFloatsPerVertex = 10;
    std::vector<float> m_vertices;
    std::vector<std::vector<uint16_t>> m_parts;
};

// The 80-byte material record: render-state word, UV transforms, five map
// textures (0: none) and the shininess.
struct Material
{
    uint32_t stateWord = 0;
    std::array<uint64_t, 5> maps{};
    float shininess = 10.0f;

    std::vector<uint8_t> Bytes() const;
};

// Stored scene node kinds.
enum class NodeKind : uint8_t
{
    Transform = 0,
    Model = 1,
    AmbientLight = 2,
    DirectionalLight = 3,
    PerspectiveCamera = 5,
    OrthographicCamera = 7,
};

struct Node
{
    NodeKind kind = NodeKind::Transform;
    std::string name;
    Vec3 translation{0, 0, 0};
    Quat rotation{0, 0, 0, 1};
    Vec3 scale{1, 1, 1};
    // Model: geometry and one material per part; lights: intensity and
    // colour; cameras: near, far and field of view or width and height.
    std::string geometry;
    std::vector<std::string> materials;
    std::vector<float> words;
    std::vector<Node> children;

    Node& Add(Node child)
    {
        children.push_back(std::move(child));
        return children.back();
    }
};

Node TransformNode(const std::string& name, Vec3 at = {0, 0, 0});
Node ModelNode(const std::string& name, const std::string& geometry, std::vector<std::string> materials);

// A scene: the root's children.
std::vector<uint8_t> SceneBytes(const std::vector<Node>& roots);

// Sampled clip tracks. Kind 0 bool (step), 1 float (linear), 2 vector
// (linear), 3 rotation (spherical, stored w, x, y, z).
struct Track
{
    std::string node;
    std::string property;
    uint32_t kind = 2;
    std::vector<float> values; // per frame: 1, 3 or 4 floats (rotations x, y, z, w)
};

std::vector<uint8_t> ClipBytes(uint32_t frameCount, uint32_t frameRate, const std::vector<Track>& tracks);

// An uncompressed 32-bit TGA stored top row first.
std::vector<uint8_t> TgaBytes(uint32_t width, uint32_t height, const std::vector<Rgba>& pixels);

Quat AxisAngle(Vec3 axis, float radians);
Quat Multiply(const Quat& a, const Quat& b);

} // namespace WorldRecords
