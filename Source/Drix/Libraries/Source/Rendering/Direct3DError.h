#pragma once
// Turns a failed GPU call into a fatal error: code = base + an offset chosen
// by the result, message "<message>. DX Error: <result name>.".

#include "platform/gpu/GpuTypes.h"

#include <cstdint>

uint32_t Direct3DErrorOffset(Platform::GpuResult result);

// Returns the offset; a failure does not return (the fatal-error path ends
// the process).
uint32_t ReportDirect3DError(Platform::GpuResult result, uint32_t baseCode, const char* message);
