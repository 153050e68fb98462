/*
 * Maps GpuResult codes to the names used in fatal-error messages, and gives the byte stride of an
 * interleaved vertex from its attribute mask.
 */
#include "platform/gpu/GpuDevice.h"

namespace Platform
{

const char* GpuResultName(GpuResult result)
{
    switch (result)
    {
    case kGpuOk:
        return "S_OK";
    case kGpuInvalidCall:
        return "D3DERR_INVALIDCALL";
    case kGpuOutOfMemory:
        return "E_OUTOFMEMORY";
    case kGpuOutOfVideoMemory:
        return "D3DERR_OUTOFVIDEOMEMORY";
    case kGpuNotAvailable:
        return "D3DERR_NOTAVAILABLE";
    case kGpuDeviceLost:
        return "D3DERR_DEVICELOST";
    case kGpuDeviceNotReset:
        return "D3DERR_DEVICENOTRESET";
    case kGpuDriverInternalError:
        return "D3DERR_DRIVERINTERNALERROR";
    default:
        // A code not listed above counts as a success when it is zero or positive, and as a
        // generic failure when it is negative.
        return result >= 0 ? "S_OK" : "E_FAIL";
    }
}

uint32_t GpuVertexStride(uint32_t mask)
{
    // Sizes are added in the interleaved order position, normal, colour0, texcoord0, texcoord1.
    // Colour1 adds nothing because it stays on the CPU. For example, position | normal | texcoord0
    // gives 12 + 12 + 8 = 32.
    uint32_t stride = 0;
    if (mask & kGpuAttributePosition)
        stride += 12;
    if (mask & kGpuAttributeNormal)
        stride += 12;
    if (mask & kGpuAttributeColour0)
        stride += 4;
    if (mask & kGpuAttributeTexCoord0)
        stride += 8;
    if (mask & kGpuAttributeTexCoord1)
        stride += 8;
    return stride;
}

} // namespace Platform
