/*
 * Creates a material as a null resource that keeps the reader's remaining bytes. The texture link
 * list is left untouched. It returns false when the group lacks the scope.
 */
#include "Content/NullMaterialManager.h"

bool NullMaterialManager::CreateMaterial(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                                         ByteReader& data, Vector<ResourceLink>&)
{
    NullResource* material = GetNullResource(CreateResource(groupId, scopeId, nameId));
    if (material == nullptr)
        return false;
    KeepRemainingBytes(data, *material);
    return true;
}
