#pragma once
// The shader programs of the scene passes: the depth program and the
// interaction programs of the lit pass, one per lighting level (0 low, 1
// high) and shadow level (0 none, 1, 2). The shadowed ones follow the
// shadow-map technique: a depth texture the sampler compares (hardware) or a
// depth map compared in the program (comparison).

#include "Rendering/RenderDevice.h"

enum class ShadowTechnique
{
    kHardware,
    kComparison,
};

class ShaderSet
{
public:
    static constexpr uint32_t kLightingLevels = 2;
    static constexpr uint32_t kShadowLevels = 3;

    // The technique the device supports.
    explicit ShaderSet(RenderDevice& device);
    ShaderSet(RenderDevice& device, ShadowTechnique technique);
    ~ShaderSet();
    ShaderSet(const ShaderSet&) = delete;
    ShaderSet& operator=(const ShaderSet&) = delete;

    // Hardware when the device samples D24X8 depth textures, else comparison.
    static ShadowTechnique ChooseTechnique(const RenderDevice& device);

    ShadowTechnique GetTechnique() const { return m_technique; }
    const ShaderProgram& GetDepthProgram() const { return m_depth; }
    // The shadow casters' program: with the hardware technique the map is a
    // depth texture and only depth is written, so its pixel program is empty;
    // the comparison technique stores depth as colour with the depth program.
    const ShaderProgram& GetShadowCasterProgram() const
    {
        return m_technique == ShadowTechnique::kHardware ? m_shadowCaster : m_depth;
    }
    // Levels beyond the last are clamped to it. Without self-illumination the
    // program reads no self-illumination map and adds black, which is what
    // the black stand-in of a material without that map gives: the same
    // picture for one texture read less per pixel.
    const ShaderProgram& GetInteractionProgram(uint32_t lighting, uint32_t shadow,
                                               bool selfIllumination = true) const;

private:
    RenderDevice& m_device;
    ShadowTechnique m_technique;
    ShaderProgram m_depth;
    ShaderProgram m_shadowCaster;
    // [0] reads the self-illumination map, [1] does not.
    ShaderProgram m_interaction[2][kLightingLevels][kShadowLevels];
};
