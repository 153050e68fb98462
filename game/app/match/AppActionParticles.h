#pragma once

#include <cstdint>

#include "game/actions/services/ActionParticles.h"

class GameContext;
class ParticleSystemNode;
class WorldViews;

// The actions' particle effects in the running match's world view: the
// victory effects at the level's four spawn nodes, and the walker trail, a
// node under the tile container that follows the walkers. Without a match or
// a live view nothing is shown.
class AppActionParticles final : public ActionParticles
{
public:
    explicit AppActionParticles(WorldViews& views) : m_views(views) {}

    // The match whose view shows the effects from now on.
    void SetMatch(GameContext* match);

    void StartVictoryEffects(uint32_t winner) override;
    void StopVictoryEffects() override;
    void StartWalkerTrail(const Vector3& position) override;
    void EmitWalkerTrail(const Vector3& position) override;
    void StopWalkerTrail() override;

private:
    // The trail node while it is still under the tile container: the scene
    // deletes a node whose effect has ended, so the pointer is only used
    // once found among the container's children.
    ParticleSystemNode* FindTrail() const;

    WorldViews& m_views;
    GameContext* m_match = nullptr;
    ParticleSystemNode* m_trail = nullptr;
};
