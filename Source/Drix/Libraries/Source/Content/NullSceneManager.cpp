/*
 * Creates a scene as a null resource that keeps the reader's remaining bytes. The factories and
 * link context go unused, and false means the group lacks the scope.
 */
#include "Content/NullSceneManager.h"

bool NullSceneManager::CreateScene(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                                   ParameterValueFactory*, ParticleSystemFactory*, ByteReader& data,
                                   ResourceLinkContext&)
{
    NullResource* scene = GetNullResource(CreateResource(groupId, scopeId, nameId));
    if (scene == nullptr)
        return false;
    KeepRemainingBytes(data, *scene);
    return true;
}
