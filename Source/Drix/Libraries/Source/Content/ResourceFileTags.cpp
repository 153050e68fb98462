#include "Content/ResourceFileTags.h"

#include "Core/Format.h"

#include <array>

namespace
{

constexpr const char* kKindWords[] = {"Geometry", "Texture",   "Light",        "Scene",      "Material",
                                      "Resource", "Animation", "Serialisable", "StringTable"};
constexpr const char* kPlatformWords[] = {"PC_Windows", "Wii", "Xbox360", "PS3"};

constexpr size_t kKinds = size_t(ResourceFileKind::Count);
constexpr size_t kPlatforms = size_t(ResourcePlatform::Count);
static_assert(std::size(kKindWords) == kKinds && std::size(kPlatformWords) == kPlatforms);

struct TagTable
{
    TagTable()
    {
        for (size_t platform = 0; platform < kPlatforms; ++platform)
        {
            for (size_t kind = 0; kind < kKinds; ++kind)
                tags[platform][kind] = std::string("Drix") + kKindWords[kind] + kPlatformWords[platform];
        }
        tags[size_t(ResourcePlatform::PC_Windows)][size_t(ResourceFileKind::Texture)] = "dds";
    }

    std::array<std::array<std::string, kKinds>, kPlatforms> tags;
};

const TagTable& GetTagTable()
{
    static const TagTable table;
    return table;
}

} // namespace

const char* GetResourceFileTag(ResourceFileKind kind, ResourcePlatform platform)
{
    if (size_t(kind) >= kKinds || size_t(platform) >= kPlatforms)
        return "";
    return GetTagTable().tags[size_t(platform)][size_t(kind)].c_str();
}

std::string GetRootPackageName()
{
    Format name("VIRErer.{0}");
    name << GetResourceFileTag(ResourceFileKind::Resource, ResourcePlatform::PC_Windows);
    return name.CStr();
}
