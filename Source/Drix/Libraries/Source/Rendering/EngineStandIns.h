#pragma once
// Stand-ins for engine base types the rendering library uses while the base
// libraries are not merged yet (ids, colours, small maths, the fatal-error
// path). Kept in their own namespace so they cannot clash with the real
// types; switching over means replacing "EngineStandIn::" with the real names.

#include <cmath>
#include <cstdint>
#include <string>

namespace EngineStandIn
{

// 64-bit name id; the real StringId hashes names the same way everywhere.
using StringId = uint64_t;

// FNV-1a of the name: a stable stand-in for the engine's StringId hash.
inline StringId MakeStringId(const char* name)
{
    uint64_t hash = 1469598103934665603ull;
    for (const char* c = name; *c != '\0'; ++c)
    {
        hash ^= static_cast<uint8_t>(*c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Fresh ids for resources made at run time.
StringId NewUniqueId();

struct Colour
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

struct ColourRgb
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

inline uint32_t PackChannel(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<uint32_t>(clamped * 255.0f + 0.5f);
}

inline uint32_t PackColourArgb(const Colour& c)
{
    return (PackChannel(c.a) << 24) | (PackChannel(c.r) << 16) | (PackChannel(c.g) << 8) | PackChannel(c.b);
}

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

struct Aabb
{
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};
    bool IsEmpty() const { return min.x > max.x; }
};

// Row-major 4 x 4 matrix, row vectors, translation in elements 12 to 14.
struct Matrix4
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// A node of the resource-group tree: lookups that fail in a group go on in
// its parent.
struct ResourceGroup
{
    StringId id = 0;
    ResourceGroup* parent = nullptr;
};

// The fatal-error path: the handler reports and ends the process. Tests may
// install a handler that records instead.
using FatalHandler = void (*)(uint32_t code, const std::string& message);
void SetFatalHandler(FatalHandler handler);
void FatalError(uint32_t code, const std::string& message);

} // namespace EngineStandIn
