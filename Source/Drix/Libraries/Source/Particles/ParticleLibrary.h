#pragma once

#include "Rendering/RenderDevice.h"

// The vertex layout of particle quads: position, colour0, texcoord0.
constexpr uint32_t kParticleAttributeMask = 0x15;

// Program start-up, once the device exists: makes the plain and soft particle
// shader programs every renderer draws with. A shader that cannot be made
// stays empty (its draws show nothing). The particle types are registered with
// the program's other reflected types (RegisterParticleTypes).
void InitialiseParticleLibrary(RenderDevice& device);
// Program shut-down: releases the shader programs, plain ones first.
void ShutDownParticleLibrary(RenderDevice& device);

const ShaderProgram& GetPlainParticleShaders();
const ShaderProgram& GetSoftParticleShaders();
