#pragma once

#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Resources/Resource.h"
#include "Resources/ResourceHandle.h"
#include "Scene/Scene.h"

// The resource a scene scope keeps in a handle: one owned scene.
class SceneResource final : public Resource
{
public:
    explicit SceneResource(OwnerPtr<Scene> scene) : m_scene(static_cast<OwnerPtr<Scene>&&>(scene)) {}
    uint64_t GetId() const override { return m_scene->GetName().GetValue(); }
    Scene* GetScene() const { return m_scene.Get(); }

private:
    OwnerPtr<Scene> m_scene;
};

// The scene a handle holds, or null when it is empty or was unloaded.
inline Scene* GetHeldScene(const RefPtr<ResourceHandle>& handle)
{
    return handle && handle->IsValid() ? static_cast<SceneResource*>(handle->Get())->GetScene() : nullptr;
}
