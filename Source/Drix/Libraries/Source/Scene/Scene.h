#pragma once

#include "Content/ResourceLinkContext.h"
#include "Core/ByteReader.h"
#include "Core/OwnerPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Reflection/ReflectedObject.h"

class LightNode;
class ModelNode;
class ParameterValueFactory;
class ParticleSystemFactory;
class PerspectiveCameraNode;
class SceneNode;
class TransformNode;

// A tree of scene nodes under a root named "root", with the lists the
// renderer and the frame update walk: lights, models, nodes updated every
// frame and nodes waiting to be removed at the end of the update.
class Scene : public ReflectedObject
{
    DRIX_REFLECTED_TYPE(Scene)

public:
    Scene(StringId name, ParameterValueFactory* parameterValues, ParticleSystemFactory* particleSystems);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    StringId GetName() const { return m_name; }
    TransformNode* GetRoot() const { return m_root.Get(); }
    PerspectiveCameraNode* GetActiveCamera() const { return m_activeCamera; }
    void SetActiveCamera(PerspectiveCameraNode* camera) { m_activeCamera = camera; }
    ParameterValueFactory* GetParameterValueFactory() const { return m_parameterValues; }
    ParticleSystemFactory* GetParticleSystemFactory() const { return m_particleSystems; }

    // Reads a scene payload into the root and picks the active camera. False
    // when the bytes do not hold a well-formed payload (a kind outside 0 to 8,
    // a count the bytes cannot hold, records ending early or bytes left over);
    // the caller then discards the scene.
    bool Load(ByteReader& reader, ResourceLinkContext& links);
    // The first perspective camera not named "ShadowCamera", a node's
    // descendants searched before its own cameras.
    void SelectActiveCamera();

    // World matrices and bounds along the dirty paths, the per-frame node
    // updates, then the queued removals.
    void Update();
    void QueueRemoval(SceneNode* node);
    bool IsQueuedForRemoval(const SceneNode* node) const;

    void AddLight(LightNode* light) { m_lights.PushBack(light); }
    void RemoveLight(LightNode* light) { EraseKeepingOrder(m_lights, light); }
    void AddModel(ModelNode* model) { m_models.PushBack(model); }
    void RemoveModel(ModelNode* model) { EraseKeepingOrder(m_models, model); }
    void AddUpdatable(SceneNode* node) { m_updatables.PushBack(node); }
    void RemoveUpdatable(SceneNode* node) { EraseKeepingOrder(m_updatables, node); }
    const Vector<LightNode*>& GetLights() const { return m_lights; }
    const Vector<ModelNode*>& GetModels() const { return m_models; }

private:
    template <class T> static void EraseKeepingOrder(Vector<T*>& list, T* entry)
    {
        for (T*& item : list)
        {
            if (item == entry)
            {
                list.Erase(&item);
                return;
            }
        }
    }

    StringId m_name;
    PerspectiveCameraNode* m_activeCamera = nullptr;
    OwnerPtr<TransformNode> m_root;
    ParameterValueFactory* m_parameterValues;
    ParticleSystemFactory* m_particleSystems;
    Vector<LightNode*> m_lights;
    Vector<ModelNode*> m_models;
    Vector<SceneNode*> m_pendingRemoval;
    Vector<SceneNode*> m_updatables;
};
