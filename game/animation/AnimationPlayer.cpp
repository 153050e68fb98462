/*
 * The constructor looks up the animation in the context's resource group. Bind then builds a fresh
 * controller holding one clip and walks the node's subtree, binding the scalar properties that the
 * animation targets. Update and Advance drive the controller only after Play. Length, time and
 * speed go through the clip instance, which stays null when the animation is missing, so those
 * calls return 0 or do nothing. Rebind builds everything again for another node and restores the
 * time and speed.
 */
#include "game/animation/AnimationPlayer.h"

#include "Animation/AnimationResourceManager.h"
#include "Core/HashMap.h"
#include "Reflection/PropertyDescriptor.h"
#include "Scene/SceneNode.h"
#include "game/match/turns/GameContext.h"

#include <cstdio>

namespace
{
// Animations already reported missing, so each is reported once.
void ReportMissing(StringId animation)
{
    // This function-local static is shared by every player, so each missing animation id is
    // reported once per process.
    static HashMap<StringId, bool> s_reported;
    if (s_reported.Contains(animation))
        return;
    s_reported.Insert(animation, true);
    std::fprintf(stderr, "animation: the content has no animation %016llx; its player binds nothing\n",
                 static_cast<unsigned long long>(animation.GetValue()));
}

// One pass over the subtree for one value type: the node's properties, then
// each child's subtree in order.
void BindPass(AnimationController& controller, SceneNode* node, ValueType type)
{
    for (OwnerPtr<Iterator<PropertyDescriptor*>> it = node->GetType()->CreatePropertyIterator(); !it->AtEnd();
         it->Next())
    {
        PropertyDescriptor* property = it->Current();
        if (property->Kind() != PropertyKind::Scalar)
            continue;
        auto* scalar = static_cast<ScalarPropertyDescriptor*>(property);
        const StringId propertyId(scalar->GetName());
        // Binding needs a matching value type for this pass and a track the controller animates
        // for this node's name and property name.
        if (scalar->GetValueType() == type && controller.AnimatesTarget(node->GetName(), propertyId, type))
            controller.BindTarget(node->GetName(), propertyId, node, scalar);
    }
    for (SceneNode* child : node->GetChildren())
        BindPass(controller, child, type);
}
} // namespace

AnimationPlayer::AnimationPlayer(GameContext& context, SceneNode* node, StringId animation, float speed,
                                 float weight, bool loop)
    : m_context(context), m_animationId(animation), m_speed(speed), m_weight(weight), m_loop(loop)
{
    if (const AnimationResourceManager* resources = AnimationResourceManager::Get())
        m_animation = resources->FindAnimation(context.GetResourceGroup(), animation);
    if (!m_animation)
        ReportMissing(animation);
    Bind(node);
}

void AnimationPlayer::Bind(SceneNode* node)
{
    // Resetting replaces the controller and drops every earlier clip and binding. m_clip is
    // cleared so that a missing animation leaves it null rather than still set to the earlier
    // clip.
    m_controller.Reset(new AnimationController());
    m_clip = nullptr;
    if (!m_animation)
        return;
    // The clip is added even for a null node, so timing works without any bindings.
    m_clip = m_controller->AddClip(m_animation, 0.0f, m_speed, m_weight, m_loop);
    if (node == nullptr)
        return;
    // There is one full subtree pass per value type, so bindings are made grouped by type in the
    // order Bool, Float, Vector3, Quaternion.
    for (const ValueType type :
         {ValueType::Bool, ValueType::Float, ValueType::Vector3, ValueType::Quaternion})
        BindPass(*m_controller, node, type);
}

void AnimationPlayer::Update()
{
    Advance(m_context.GetFrameDelta());
}

void AnimationPlayer::Advance(float seconds)
{
    if (m_playing)
        m_controller->Update(seconds);
}

void AnimationPlayer::Rewind()
{
    m_controller->Reset();
}

float AnimationPlayer::GetLength() const
{
    return m_clip != nullptr ? m_clip->GetEnd() : 0.0f;
}

float AnimationPlayer::GetTime() const
{
    return m_clip != nullptr ? m_clip->GetTime() : 0.0f;
}

void AnimationPlayer::SetTime(float seconds)
{
    if (m_clip != nullptr)
        m_clip->SetTime(seconds);
}

void AnimationPlayer::SetSpeed(float speed)
{
    if (m_clip != nullptr)
        m_clip->SetSpeed(speed);
}

bool AnimationPlayer::IsFinished() const
{
    // With a missing animation both length and time are 0, so a non-looping player reports
    // finished at once.
    return !m_loop && GetLength() <= GetTime();
}

void AnimationPlayer::Rebind(SceneNode* node)
{
    // Time and speed are read before Bind replaces the clip. The speed comes from the clip so that
    // a SetSpeed change survives; without a clip it falls back to the constructor's speed.
    const float time = GetTime();
    const float speed = m_clip != nullptr ? m_clip->GetSpeed() : m_speed;
    Bind(node);
    SetTime(time);
    SetSpeed(speed);
}
