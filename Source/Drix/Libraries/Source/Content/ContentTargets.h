#pragma once

class AnimationLoadTarget;
class GeometryLoadTarget;
class MaterialLoadTarget;
class ParticleSystemFactory;
class SceneLoadTarget;
class ParameterValueFactory;
class TextureLoadTarget;

// The managers that content packages fill besides the string-table and
// serialisable managers (which are found through their own singletons), and
// the two factories every scene receives (the camera and light parameter factory
// of the render subsystem and the particle-system factory of the particle
// subsystem). The application sets them at
// start-up; a package holding a record whose manager is missing fails to load.
struct ContentTargets
{
    TextureLoadTarget* textures = nullptr;
    SceneLoadTarget* scenes = nullptr;
    MaterialLoadTarget* materials = nullptr;
    GeometryLoadTarget* geometry = nullptr;
    AnimationLoadTarget* animations = nullptr;
    ParameterValueFactory* parameterValues = nullptr;
    ParticleSystemFactory* particleSystems = nullptr;
};

void SetContentTargets(const ContentTargets& targets);
const ContentTargets& GetContentTargets();
