#include "Rendering/Direct3DError.h"

#include "Core/FatalError.h"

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

uint32_t ReportDirect3DError(Platform::GpuResult result, uint32_t baseCode, const std::string& message)
{
    const uint32_t offset = Direct3DErrorOffset(result);
    if (result >= 0)
        return offset;
    const std::string text = message + ". DX Error: " + Platform::GpuResultName(result) + ".";
    FatalError(static_cast<int32_t>(baseCode + offset), text.c_str());
    return offset;
}
