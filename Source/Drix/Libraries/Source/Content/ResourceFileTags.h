#pragma once

#include "Core/String.h"

// The engine's table of content file tags, one per platform and kind: "Drix"
// followed by the kind word and the platform word, except that textures on
// PC_Windows are plain "dds" files. Only the resource tag of PC_Windows names
// a file the game reads: the root package.
enum class ResourceFileKind
{
    Geometry,
    Texture,
    Light,
    Scene,
    Material,
    Resource,
    Animation,
    Serialisable,
    StringTable,
    Count
};

enum class ResourcePlatform
{
    PC_Windows,
    Wii,
    Xbox360,
    PS3,
    Count
};

const char* GetResourceFileTag(ResourceFileKind kind, ResourcePlatform platform);

// The file name of the root package: "VIRErer." followed by the resource tag
// of PC_Windows, "VIRErer.DrixResourcePC_Windows".
String GetRootPackageName();
