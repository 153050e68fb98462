#pragma once

// The renderer of the world's particle systems, made when the content is in
// and handed to the world view's drawing. The particle subsystem implements it.
class ParticleRenderer
{
public:
    virtual ~ParticleRenderer() = default;
};

// Stands in until particles are drawn.
class NullParticleRenderer final : public ParticleRenderer
{
};
