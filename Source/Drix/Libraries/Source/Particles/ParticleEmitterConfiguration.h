#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Signal.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"
#include "Particles/BezierCurve.h"
#include "Particles/Colour4VariationCurve.h"
#include "Particles/ColourCurve.h"
#include "Particles/DirectionVariationCurve.h"
#include "Particles/ParticleConfigurationListener.h"
#include "Particles/VariationCurve.h"
#include "Particles/Vector3VariationCurve.h"
#include "Reflection/SerialisableObject.h"
#include "Rendering/Texture.h"

// One emitter of an effect: how particles are born (the initial-value curves,
// over the time since an emission source started), how they change over their
// life (the over-life curves, over the life fraction 0 to 1, and gravity), how
// they are drawn, and which emitters ride on its particles (Children). Read
// only at run time; the texture is resolved once it is loaded.
class ParticleEmitterConfiguration : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(ParticleEmitterConfiguration)

public:
    // Device blend modes of BlendMode.
    static constexpr int32_t kBlendOpaque = 0;
    static constexpr int32_t kBlendAdditive = 1;
    static constexpr int32_t kBlendMultiply = 2;
    static constexpr int32_t kBlendAlpha = 3;
    static constexpr int32_t kBlendPremultiplied = 4;
    // RenderMode: plain quads, or quads faded against the scene's depth.
    static constexpr int32_t kRenderPlain = 0;
    static constexpr int32_t kRenderSoft = 1;

    explicit ParticleEmitterConfiguration(uint64_t id);
    // Tells the Destroyed listeners first, while every member is still there.
    ~ParticleEmitterConfiguration() override;

    // Keeps the scope and resolves the texture.
    void OnLoaded(SerialisableScope* scope) override;

    int32_t GetBlendMode() const { return m_blendMode; }
    int32_t GetRenderMode() const { return m_renderMode; }
    bool GetShouldLoop() const { return m_shouldLoop; }
    float GetEmitterLifeTime() const { return m_emitterLifeTime; }
    float GetFallOffDistance() const { return m_fallOffDistance; }
    float GetContrastPower() const { return m_contrastPower; }
    ColourCurve* GetColourOverLife() const { return m_colourOverLife; }
    Vector3 GetGravity() const { return m_gravity; }
    Vector3VariationCurve* GetInitialPosition() const { return m_initialPosition; }
    DirectionVariationCurve* GetInitialDirection() const { return m_initialDirection; }
    BezierCurve* GetInitialDirectionSpreadAngle() const { return m_initialDirectionSpreadAngle; }
    Colour4VariationCurve* GetInitialColour() const { return m_initialColour; }
    VariationCurve* GetInitialSize() const { return m_initialSize; }
    VariationCurve* GetInitialRotation() const { return m_initialRotation; }
    VariationCurve* GetInitialRotationRate() const { return m_initialRotationRate; }
    VariationCurve* GetInitialSpeed() const { return m_initialSpeed; }
    VariationCurve* GetParticleLifeTime() const { return m_particleLifeTime; }
    VariationCurve* GetSpawnRate() const { return m_spawnRate; }
    BezierCurve* GetRotationOverLife() const { return m_rotationOverLife; }
    BezierCurve* GetSizeOverLife() const { return m_sizeOverLife; }
    BezierCurve* GetSpeedOverLife() const { return m_speedOverLife; }
    uint32_t GetSortingPriority() const { return static_cast<uint32_t>(m_sortingPriority); }
    bool GetUseLowResolutionRenderer() const { return m_useLowResolutionRenderer; }
    StringId GetParticleTextureId() const { return m_particleTexture; }
    const Vector<ParticleEmitterConfiguration*>& GetChildren() const { return m_children; }

    // A new reference to the resolved texture (empty before loading or when
    // the id names none).
    TextureRef GetParticleTexture() const { return m_resolvedTexture; }
    // Stores the id; once loaded, resolves it at once.
    void SetParticleTexture(const StringId& id);

    // True until OnLoaded: the emitter neither updates nor draws meanwhile.
    bool IsUnloaded() const { return m_loadingScope == nullptr; }

    void ConnectDestroyed(const SharedPtr<ParticleConfigurationListener>& listener);
    void DisconnectDestroyed(const SharedPtr<ParticleConfigurationListener>& listener);

    // The key of the first curve the emitter cannot run without (its own, or
    // one inside its variation and colour curves), or null when all are set.
    const char* FindMissingCurve() const;
    // The key of the first curve sampled by index whose SampleInterval
    // differs from SpeedOverLife's (such a curve would be read at a wrongly
    // scaled parameter), or null. Assumes FindMissingCurve found nothing.
    const char* FindIntervalMismatch() const;
    // Whether the emitter reaches itself through Children.
    bool IsInChildrenCycle() const;
    // Whether an emitter can be built from it: no missing curve, no cycle.
    bool IsRunnable() const { return FindMissingCurve() == nullptr && !IsInChildrenCycle(); }

private:
    friend void RegisterParticleEmitterConfigurationType();

    void ResolveTexture();

    Colour4VariationCurve* m_initialColour = nullptr;
    VariationCurve* m_initialSize = nullptr;
    VariationCurve* m_initialRotation = nullptr;
    VariationCurve* m_initialRotationRate = nullptr;
    VariationCurve* m_initialSpeed = nullptr;
    VariationCurve* m_particleLifeTime = nullptr;
    VariationCurve* m_spawnRate = nullptr;
    Vector3VariationCurve* m_initialPosition = nullptr;
    DirectionVariationCurve* m_initialDirection = nullptr;
    BezierCurve* m_initialDirectionSpreadAngle = nullptr;
    BezierCurve* m_rotationOverLife = nullptr;
    BezierCurve* m_sizeOverLife = nullptr;
    BezierCurve* m_speedOverLife = nullptr;
    ColourCurve* m_colourOverLife = nullptr;
    float m_emitterLifeTime = 1.0f;
    Vector3 m_gravity{0.0f, 0.0f, 0.0f};
    StringId m_particleTexture;
    TextureRef m_resolvedTexture;
    Vector<ParticleEmitterConfiguration*> m_children;
    int32_t m_blendMode = kBlendAdditive;
    // Content that draws soft particles sets both; these keep an unset one harmless.
    float m_contrastPower = 1.0f;
    float m_fallOffDistance = 1.0f;
    int32_t m_renderMode = kRenderPlain;
    bool m_shouldLoop = false;
    Signal<ParticleConfigurationListener> m_destroyed;
    SerialisableScope* m_loadingScope = nullptr;
    bool m_useLowResolutionRenderer = true;
    int32_t m_sortingPriority = 0;
};

// The 25 keys, once per process.
void RegisterParticleEmitterConfigurationType();
