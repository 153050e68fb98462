/*
 * Creates an animation as a null resource that keeps the reader's remaining bytes. It returns
 * false when the group lacks the scope, because CreateResource then gives an empty handle.
 */
#include "Content/NullAnimationManager.h"

bool NullAnimationManager::CreateAnimation(uint64_t groupId, uint64_t scopeId, uint64_t nameId,
                                           ByteReader& data)
{
    NullResource* animation = GetNullResource(CreateResource(groupId, scopeId, nameId));
    if (animation == nullptr)
        return false;
    KeepRemainingBytes(data, *animation);
    return true;
}
