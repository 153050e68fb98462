#pragma once

#include "Scene/Scene.h"
#include "Scene/SceneNodeProperties.h"
#include "Scene/TransformNode.h"
#include "game/worldview/flight/FlightWorld.h"
#include "tests/fakes/FakeGameContext.h"
#include "tests/fakes/FakeParticleSystem.h"
#include "tests/fakes/RecordingMatchAudio.h"

#include "Resources/ResourceGroup.h"

// The frame delta is set by the test.
class FlightContext final : public FakeGameContext
{
public:
    const ResourceGroup* GetResourceGroup() const override { return group.Get(); }
    float GetFrameDelta() const override { return frameDelta; }

    OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(1);
    float frameDelta = 0.1f;
};

// Counts the bird tests a flight makes; the keys are held when the test says.
class CountingFlightWorld final : public FlightWorld
{
public:
    bool AreBirdKeysHeld() const override { return keysHeld; }
    void HitBirdsInBox(SceneNode*) override { ++birdTests; }
    uint32_t GetLightPhase() const override { return lightPhase; }
    void ApplyEmissiveMaterial(SceneNode*, StringId material) override { materials.push_back(material); }

    bool keysHeld = false;
    int birdTests = 0;
    uint32_t lightPhase = 0;
    std::vector<StringId> materials;
};

// A scene with the tile container under a level node, fake particles, the
// recording audio and a separate content scene holding models to clone.
struct FlightFixture
{
    FlightFixture()
    {
        RegisterSceneNodeProperties();
        SceneNode* level = scene.GetRoot()->CreateChildOfKind(0, StringId("level"));
        container = static_cast<TransformNode*>(level->CreateChildOfKind(0, StringId("TN_TileContainer")));
        services.audio = &audio;
        services.particles = SharedPtr<ParticleSystemManager>(particles);
        services.world = &world;
    }

    // A model root with one model child, as the content's flight models are.
    TransformNode* MakeModel(const char* name, const char* child)
    {
        auto* model = static_cast<TransformNode*>(content.GetRoot()->CreateChildOfKind(0, StringId(name)));
        model->CreateChildOfKind(0, StringId(child));
        return model;
    }

    FakeParticleFactory factory;
    Scene scene{StringId("app"), nullptr, &factory};
    Scene content{StringId("content"), nullptr, nullptr};
    TransformNode* container = nullptr;
    FlightContext context;
    RecordingMatchAudio audio;
    CountingFlightWorld world;
    FakeParticleManager* particles = new FakeParticleManager();
    FlightServices services;
};
