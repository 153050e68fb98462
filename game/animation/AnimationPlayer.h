#pragma once

#include "Animation/AnimationController.h"
#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Resources/ResourceHandle.h"

class AnimationClipInstance;
class GameContext;
class SceneNode;

// Plays one named animation of the content on a scene node and the nodes
// below it: binds the animation's tracks to the nodes' properties, advances
// while playing and tells when a non-looping animation has reached its end.
// An animation the content does not hold binds nothing and has length 0.
class AnimationPlayer
{
public:
    AnimationPlayer(GameContext& context, SceneNode* node, StringId animation, float speed, float weight,
                    bool loop);
    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;

    void Play() { m_playing = true; }
    bool IsPlaying() const { return m_playing; }
    // Advances by the context's frame time, when playing.
    void Update();
    // Advances by the given seconds, when playing.
    void Advance(float seconds);
    // Every clip back to time 0 and the first pose shown at once.
    void Rewind();

    float GetLength() const;
    float GetTime() const;
    void SetTime(float seconds);
    void SetSpeed(float speed);
    // Not looping and the time has reached the length.
    bool IsFinished() const;
    // Binds to another node, keeping the time and speed.
    void Rebind(SceneNode* node);

    const AnimationController& GetController() const { return *m_controller; }

private:
    void Bind(SceneNode* node);

    GameContext& m_context;
    OwnerPtr<AnimationController> m_controller;
    AnimationClipInstance* m_clip = nullptr;
    StringId m_animationId;
    float m_speed;
    float m_weight;
    bool m_loop;
    bool m_playing = false;
    RefPtr<ResourceHandle> m_animation;
};
