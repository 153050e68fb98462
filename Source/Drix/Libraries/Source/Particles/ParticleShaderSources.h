#pragma once
// The particle shaders' GLSL sources, embedded at build time
// (Source/Drix/Tools/DrixShaders/GLSL). The depth downsample draws its quad
// with the post passes' vertex shader.

extern const char kGlsl_Particles_vs_glsl[];
extern const char kGlsl_Particles_ps_glsl[];
extern const char kGlsl_SoftParticles_vs_glsl[];
extern const char kGlsl_SoftParticles_ps_glsl[];
extern const char kGlsl_DepthDownsample_ps_glsl[];
