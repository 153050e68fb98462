#include "Rendering/Direct3DError.h"

#include "Core/FatalError.h"
#include "Core/Format.h"

// Unlisted results, including success, map to 6.
uint32_t Direct3DErrorOffset(Platform::GpuResult result)
{
    switch (result)
    {
    case Platform::kGpuInvalidCall:
        return 0;
    case Platform::kGpuOutOfMemory:
        return 1;
    case Platform::kGpuOutOfVideoMemory:
        return 2;
    case Platform::kGpuNotAvailable:
        return 3;
    case Platform::kGpuDeviceLost:
        return 4;
    case Platform::kGpuDriverInternalError:
        return 5;
    default:
        return 6;
    }
}

uint32_t ReportDirect3DError(Platform::GpuResult result, uint32_t baseCode, const char* message)
{
    const uint32_t offset = Direct3DErrorOffset(result);
    // Non-negative results are successes and only yield their offset. A lost device under base
    // 1130 reports code 1134.
    if (result >= 0)
        return offset;
    Format text("{0}. DX Error: {1}.");
    text << message << Platform::GpuResultName(result);
    FatalError(static_cast<int32_t>(baseCode + offset), text.CStr());
    return offset;
}
