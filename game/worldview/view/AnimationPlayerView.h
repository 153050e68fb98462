#pragma once

#include "game/animation/AnimationPlayer.h"
#include "game/match/play/ViewAnimation.h"

// One of the world view's animation players as its frame step sees it. With
// no player (before the level is set up) it stands finished at time 0.
class AnimationPlayerView final : public ViewAnimation
{
public:
    void SetPlayer(AnimationPlayer* player) { m_player = player; }
    AnimationPlayer* GetPlayer() const { return m_player; }

    bool IsFinished() const override { return m_player == nullptr || m_player->IsFinished(); }
    void Update() override
    {
        if (m_player != nullptr)
            m_player->Update();
    }
    float GetLength() const override { return m_player != nullptr ? m_player->GetLength() : 0.0f; }
    float GetTime() const override { return m_player != nullptr ? m_player->GetTime() : 0.0f; }
    void SetTime(float seconds) override
    {
        if (m_player != nullptr)
            m_player->SetTime(seconds);
    }

private:
    AnimationPlayer* m_player = nullptr;
};
