/*
 * Builds every scene-pass shader program once at construction and releases them all in the
 * destructor. The depth program is always made. The shadow caster program is made only for the
 * hardware technique; otherwise GetShadowCasterProgram hands out the depth program. The twelve
 * interaction programs are indexed by self-illumination, lighting and shadow level. Each pixel
 * source is assembled from defines and two embedded sources.
 */
#include "Rendering/Shaders/ShaderSet.h"

#include "Core/String.h"
#include "Rendering/Shaders/ShaderPrograms.h"
#include "Rendering/Shaders/ShaderSources.h"

namespace
{
constexpr uint32_t kDepthAttributes = 0x01;       // position
constexpr uint32_t kInteractionAttributes = 0x0F; // position, normal, texcoord0, texcoord1

// A pixel program of a lighting level: its shadow lookup, then its lighting.
String InteractionPixelSource(uint32_t lighting, uint32_t shadow, ShadowTechnique technique,
                              bool selfIllumination)
{
    // Example: lighting 1, shadow 2, hardware, with self-illumination gives defines 1, 2 and 1,
    // then the shadow source, then the high lighting source.
    String source(selfIllumination ? "#define DRIX_SELF_ILLUMINATION 1\n"
                                   : "#define DRIX_SELF_ILLUMINATION 0\n");
    source.Append("#define DRIX_SHADOW_LEVEL ");
    // Levels above 2 are written as 2.
    source.Append(shadow == 0 ? "0\n" : shadow == 1 ? "1\n" : "2\n");
    source.Append(technique == ShadowTechnique::kHardware ? "#define DRIX_SHADOW_HARDWARE 1\n"
                                                          : "#define DRIX_SHADOW_HARDWARE 0\n");
    source.Append(kGlsl_InteractionShadow_ps_glsl);
    source.Append(lighting == 0 ? kGlsl_InteractionLow_ps_glsl : kGlsl_InteractionHigh_ps_glsl);
    return source;
}
} // namespace

ShadowTechnique ShaderSet::ChooseTechnique(const RenderDevice& device)
{
    // The choice fixes which shadow lookup every shadowed interaction program is built with.
    return device.SupportsD24X8DepthTexture() ? ShadowTechnique::kHardware : ShadowTechnique::kComparison;
}

ShaderSet::ShaderSet(RenderDevice& device) : ShaderSet(device, ChooseTechnique(device)) {}

ShaderSet::ShaderSet(RenderDevice& device, ShadowTechnique technique)
    : m_device(device), m_technique(technique)
{
    m_depth = CreateShaderProgram(device, kGlsl_Depth_vs_glsl, kGlsl_Depth_ps_glsl, kDepthAttributes);
    if (technique == ShadowTechnique::kHardware)
        m_shadowCaster =
            CreateShaderProgram(device, kGlsl_Depth_vs_glsl, kGlsl_ShadowCaster_ps_glsl, kDepthAttributes);
    // Unshadowed programs first, then each shadow level low before high.
    for (uint32_t shadow = 0; shadow < kShadowLevels; ++shadow)
    {
        for (uint32_t lighting = 0; lighting < kLightingLevels; ++lighting)
        {
            for (uint32_t selfIllumination = 0; selfIllumination < 2; ++selfIllumination)
            {
                // Index 0 of the first dimension is the self-illuminated variant, matching
                // GetInteractionProgram.
                const String pixel =
                    InteractionPixelSource(lighting, shadow, technique, selfIllumination == 0);
                m_interaction[selfIllumination][lighting][shadow] = CreateShaderProgram(
                    device, lighting == 0 ? kGlsl_InteractionLow_vs_glsl : kGlsl_InteractionHigh_vs_glsl,
                    pixel.CStr(), kInteractionAttributes);
            }
        }
    }
}

ShaderSet::~ShaderSet()
{
    ReleaseShaderProgram(m_device, m_depth);
    // Released even when the comparison technique never created it.
    ReleaseShaderProgram(m_device, m_shadowCaster);
    for (auto& variant : m_interaction)
        for (auto& level : variant)
            for (ShaderProgram& program : level)
                ReleaseShaderProgram(m_device, program);
}

const ShaderProgram& ShaderSet::GetInteractionProgram(uint32_t lighting, uint32_t shadow,
                                                      bool selfIllumination) const
{
    // Example: lighting 5 and shadow 7 clamp to 1 and 2.
    lighting = lighting < kLightingLevels ? lighting : kLightingLevels - 1;
    shadow = shadow < kShadowLevels ? shadow : kShadowLevels - 1;
    return m_interaction[selfIllumination ? 0 : 1][lighting][shadow];
}
