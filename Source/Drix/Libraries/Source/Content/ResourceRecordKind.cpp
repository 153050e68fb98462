/*
 * Maps a record kind to the word used in load messages; values outside the enum, such as 4, fall
 * through the switch to "unknown".
 */
#include "Content/ResourceRecordKind.h"

const char* GetRecordKindName(ResourceRecordKind kind)
{
    switch (kind)
    {
    case ResourceRecordKind::Texture:
        return "texture";
    case ResourceRecordKind::Scene:
        return "scene";
    case ResourceRecordKind::Material:
        return "material";
    case ResourceRecordKind::StringTable:
        return "string table";
    case ResourceRecordKind::Geometry:
        return "geometry";
    case ResourceRecordKind::Animation:
        return "animation";
    case ResourceRecordKind::Serialisable:
        return "serialisable";
    }
    return "unknown";
}
