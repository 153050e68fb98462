/*
 * Declares the embedded shader sources, one array per GLSL stage file. ShaderSet passes them whole
 * to CreateShaderProgram, or appends them after its own defines to assemble the interaction pixel
 * programs.
 */
#pragma once
// The GLSL sources embedded at build time (Source/Drix/Tools/DrixShaders/GLSL).

extern const char kGlsl_Depth_vs_glsl[];
extern const char kGlsl_Depth_ps_glsl[];
extern const char kGlsl_ShadowCaster_ps_glsl[];
extern const char kGlsl_InteractionLow_vs_glsl[];
extern const char kGlsl_InteractionLow_ps_glsl[];
extern const char kGlsl_InteractionHigh_vs_glsl[];
extern const char kGlsl_InteractionHigh_ps_glsl[];
extern const char kGlsl_InteractionShadow_ps_glsl[];
extern const char kGlsl_Quad_vs_glsl[];
extern const char kGlsl_Quad_ps_glsl[];
extern const char kGlsl_Fill_vs_glsl[];
extern const char kGlsl_Fill_ps_glsl[];
extern const char kGlsl_PostPass_vs_glsl[];
extern const char kGlsl_BrightPass_ps_glsl[];
extern const char kGlsl_Blur_vs_glsl[];
extern const char kGlsl_Blur_ps_glsl[];
extern const char kGlsl_Composite_vs_glsl[];
extern const char kGlsl_Composite_ps_glsl[];
