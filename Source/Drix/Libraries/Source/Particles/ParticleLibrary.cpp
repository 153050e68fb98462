/*
 * Keeps the plain and soft particle shader programs in two file-scope statics.
 * InitialiseParticleLibrary fills them, the getters hand out references to them for each draw, and
 * ShutDownParticleLibrary releases them. Because callers get references rather than copies, they
 * see whatever the statics hold when they draw.
 */
#include "Particles/ParticleLibrary.h"

#include "Particles/ParticleShaderSources.h"
#include "Rendering/Shaders/ShaderPrograms.h"

namespace
{
// Process-wide, main thread only: made at start-up, read by every draw.
ShaderProgram s_plainShaders;
ShaderProgram s_softShaders;
} // namespace

void InitialiseParticleLibrary(RenderDevice& device)
{
    // The unchecked create is what lets a program that fails to build stay empty instead of
    // halting start-up.
    s_plainShaders = CreateShaderProgramUnchecked(device, kGlsl_Particles_vs_glsl, kGlsl_Particles_ps_glsl,
                                                  kParticleAttributeMask);
    s_softShaders = CreateShaderProgramUnchecked(device, kGlsl_SoftParticles_vs_glsl,
                                                 kGlsl_SoftParticles_ps_glsl, kParticleAttributeMask);
}

void ShutDownParticleLibrary(RenderDevice& device)
{
    ReleaseShaderProgram(device, s_plainShaders);
    ReleaseShaderProgram(device, s_softShaders);
}

const ShaderProgram& GetPlainParticleShaders()
{
    return s_plainShaders;
}

const ShaderProgram& GetSoftParticleShaders()
{
    return s_softShaders;
}
