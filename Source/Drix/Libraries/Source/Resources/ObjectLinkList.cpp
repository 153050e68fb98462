/*
 * Link records hold the owner, the property or array slot, and the target handle that resolution
 * fills. ObjectLinkList keeps each record together with its ResourceLink at the same index, so
 * adding and truncating always move both together. Once a link is resolved, its notify callback
 * runs Complete, which writes the found object into the owner's property.
 */
#include "Resources/ObjectLinkList.h"

#include "Reflection/PropertyDescriptor.h"
#include "Resources/ObjectHandle.h"

ObjectLinkRecord::ObjectLinkRecord(ReflectedObject* owner, const ObjectPropertyDescriptor* property,
                                   RefPtr<ResourceHandle> ownerHandle)
    : m_ownerHandle(static_cast<RefPtr<ResourceHandle>&&>(ownerHandle)), m_owner(owner), m_property(property)
{
}

ObjectLinkRecord::ObjectLinkRecord(ReflectedObject* owner, const ObjectArrayPropertyDescriptor* property,
                                   size_t index, RefPtr<ResourceHandle> ownerHandle)
    : m_ownerHandle(static_cast<RefPtr<ResourceHandle>&&>(ownerHandle)), m_owner(owner),
      m_arrayProperty(property), m_index(index)
{
}

void ObjectLinkRecord::Complete()
{
    // The target may be empty when resolution found nothing, and the owner's handle is cleared
    // when the owner was discarded.
    if (!m_target || !m_target->IsValid())
        return;
    if (m_ownerHandle && !m_ownerHandle->IsValid())
        return;
    // Links are resolved against the serialisable manager, whose handles all
    // hold ObjectHandles.
    ReflectedObject* target = static_cast<ObjectHandle*>(m_target->Get())->GetObject();
    if (m_property != nullptr)
        m_property->SetLoaded(m_owner, target);
    else if (m_arrayProperty != nullptr)
        m_arrayProperty->SetAt(m_owner, m_index, &target);
}

namespace
{
// Adapts the plain function-pointer callback of ResourceLink to the record passed as context.
void CompleteRecord(void* context)
{
    static_cast<ObjectLinkRecord*>(context)->Complete();
}
} // namespace

ObjectLinkList::~ObjectLinkList()
{
    Truncate(0);
}

void ObjectLinkList::Add(ObjectLinkRecord* record, uint64_t nameId, uint64_t scopeId)
{
    m_records.PushBack(record);
    ResourceLink link;
    // The link points into the record itself, so the record must live until the links are
    // resolved.
    link.target = &record->GetTarget();
    link.nameId = nameId;
    link.scopeId = scopeId;
    link.notify = &CompleteRecord;
    link.context = record;
    m_links.PushBack(link);
}

void ObjectLinkList::Truncate(size_t count)
{
    while (m_records.Size() > count)
    {
        // Deleting a record also releases its reference to the owner's handle.
        delete m_records.Back();
        m_records.PopBack();
        m_links.PopBack();
    }
}
