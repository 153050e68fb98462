/*
 * Creates a shader program from vertex and pixel sources through the device's GPU, with or without
 * reporting failures. Releases a program by unbinding it and deleting both shaders.
 */
#include "Rendering/Shaders/ShaderPrograms.h"

#include "Rendering/Direct3DError.h"

namespace
{
ShaderProgram Create(RenderDevice& device, const char* vertexSource, const char* pixelSource,
                     uint32_t attributeMask, bool report)
{
    Platform::GpuDevice* gpu = device.GetGpuDevice();
    std::unique_ptr<Platform::GpuShader> vertex;
    // Both shaders are attempted even when the first fails, so each failure is reported under its
    // own code.
    const Platform::GpuResult vertexResult = gpu->CreateVertexShader(vertexSource, vertex);
    if (report)
        ReportDirect3DError(vertexResult, 1110, "Cannot create vertex shader from vertex shader code.");
    std::unique_ptr<Platform::GpuShader> pixel;
    const Platform::GpuResult pixelResult = gpu->CreatePixelShader(pixelSource, pixel);
    if (report)
        ReportDirect3DError(pixelResult, 1120, "Cannot create pixel shader from pixel shader code.");
    ShaderProgram program;
    // Only a successful shader leaves its unique_ptr. Anything else it holds is destroyed when
    // Create returns, and that program field stays null.
    program.vertexShader = vertexResult == Platform::kGpuOk ? vertex.release() : nullptr;
    program.pixelShader = pixelResult == Platform::kGpuOk ? pixel.release() : nullptr;
    program.attributeMask = attributeMask;
    return program;
}
} // namespace

ShaderProgram CreateShaderProgram(RenderDevice& device, const char* vertexSource, const char* pixelSource,
                                  uint32_t attributeMask)
{
    return Create(device, vertexSource, pixelSource, attributeMask, true);
}

ShaderProgram CreateShaderProgramUnchecked(RenderDevice& device, const char* vertexSource,
                                           const char* pixelSource, uint32_t attributeMask)
{
    return Create(device, vertexSource, pixelSource, attributeMask, false);
}

void ReleaseShaderProgram(RenderDevice& device, ShaderProgram& program)
{
    device.SetShaderProgram(ShaderProgram());
    // Deleting a null shader does nothing, and the program is then emptied, so a second release or
    // the release of a failed program deletes nothing.
    delete program.vertexShader;
    delete program.pixelShader;
    program = ShaderProgram();
}
