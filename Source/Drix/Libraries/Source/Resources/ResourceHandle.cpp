/*
 * Emits the changed signal, calling OnResourceChanged on each connected listener.
 */
#include "Resources/ResourceHandle.h"

void ResourceHandle::NotifyChanged()
{
    m_changed.Emit(&ResourceChangedListener::OnResourceChanged);
}
