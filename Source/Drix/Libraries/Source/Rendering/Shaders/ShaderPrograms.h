#pragma once
// Creating and releasing shader programs from their sources. The program's
// creator owns both shaders and releases them with ReleaseShaderProgram.

#include "Rendering/RenderDevice.h"

// Creates both shaders; a shader that cannot be created ends the process
// (fatal 1110 + offset for the vertex shader, 1120 + offset for the pixel one).
ShaderProgram CreateShaderProgram(RenderDevice& device, const char* vertexSource, const char* pixelSource,
                                  uint32_t attributeMask);
// The same without reporting: a shader that cannot be created stays null.
ShaderProgram CreateShaderProgramUnchecked(RenderDevice& device, const char* vertexSource,
                                           const char* pixelSource, uint32_t attributeMask);
// Deletes both shaders and empties the program. The device first drops its
// current program, so that a later shader made at a freed address is never
// taken for the one already bound.
void ReleaseShaderProgram(RenderDevice& device, ShaderProgram& program);
