/*
 * Builds a table of content file tags once, for every pair of platform and kind, and serves it by
 * enum values; the root package name is built from one entry of that table.
 */
#include "Content/ResourceFileTags.h"

#include "Core/Format.h"
#include "Core/String.h"

#include <iterator>

namespace
{

constexpr const char* kKindWords[] = {"Geometry", "Texture",   "Light",        "Scene",      "Material",
                                      "Resource", "Animation", "Serialisable", "StringTable"};
constexpr const char* kPlatformWords[] = {"PC_Windows", "Wii", "Xbox360", "PS3"};

constexpr size_t kKinds = size_t(ResourceFileKind::Count);
constexpr size_t kPlatforms = size_t(ResourcePlatform::Count);
// The constructor indexes both word tables by enum value, so their lengths must match the enum
// counts.
static_assert(std::size(kKindWords) == kKinds && std::size(kPlatformWords) == kPlatforms);

struct TagTable
{
    TagTable()
    {
        for (size_t platform = 0; platform < kPlatforms; ++platform)
        {
            for (size_t kind = 0; kind < kKinds; ++kind)
            {
                Format tag("Drix{0}{1}");
                tag << kKindWords[kind] << kPlatformWords[platform];
                tags[platform][kind] = tag.CStr();
            }
        }
        // Overwrites one generated tag after the loop, so the PC_Windows texture tag does not take
        // the "Drix" form.
        tags[size_t(ResourcePlatform::PC_Windows)][size_t(ResourceFileKind::Texture)] = "dds";
    }

    String tags[kPlatforms][kKinds];
};

const TagTable& GetTagTable()
{
    // A function-local static, built on the first call to GetResourceFileTag.
    static const TagTable table;
    return table;
}

} // namespace

const char* GetResourceFileTag(ResourceFileKind kind, ResourcePlatform platform)
{
    // Out-of-range values, including Count itself, return an empty text instead of indexing past
    // the table.
    if (size_t(kind) >= kKinds || size_t(platform) >= kPlatforms)
        return "";
    return GetTagTable().tags[size_t(platform)][size_t(kind)].CStr();
}

String GetRootPackageName()
{
    Format name("VIRErer.{0}");
    name << GetResourceFileTag(ResourceFileKind::Resource, ResourcePlatform::PC_Windows);
    return String(name.CStr());
}
