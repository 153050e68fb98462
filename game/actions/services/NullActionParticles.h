/*
 * Victory-effect and trail-emission calls here return at once and keep no state.
 */
#pragma once

#include "game/actions/services/ActionParticles.h"

// Does nothing.
class NullActionParticles final : public ActionParticles
{
public:
    void StartVictoryEffects(uint32_t) override {}
    void StopVictoryEffects() override {}
    void EmitWalkerTrail(const Vector3&) override {}
};
