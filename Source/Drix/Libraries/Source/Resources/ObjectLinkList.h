#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/RefPtr.h"
#include "Core/Vector.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceLink.h"

class ObjectArrayPropertyDescriptor;
class ObjectPropertyDescriptor;
class ReflectedObject;

// One object reference read from a serialised record: the property (or array
// element) of the owner that the link fills once its target is found.
class ObjectLinkRecord
{
public:
    // A reference property of owner.
    ObjectLinkRecord(ReflectedObject* owner, const ObjectPropertyDescriptor* property,
                     RefPtr<ResourceHandle> ownerHandle);
    // Element index of an array-of-objects property of owner.
    ObjectLinkRecord(ReflectedObject* owner, const ObjectArrayPropertyDescriptor* property, size_t index,
                     RefPtr<ResourceHandle> ownerHandle);

    // The slot the link resolution fills.
    RefPtr<ResourceHandle>& GetTarget() { return m_target; }

    // Sets the owner's property to the found object. Nothing happens when the
    // target was not found or when the owner has been deleted since it was read
    // (its handle is empty then).
    void Complete();

private:
    RefPtr<ResourceHandle> m_target;
    RefPtr<ResourceHandle> m_ownerHandle;
    ReflectedObject* m_owner;
    const ObjectPropertyDescriptor* m_property = nullptr;
    const ObjectArrayPropertyDescriptor* m_arrayProperty = nullptr;
    size_t m_index = 0;
};

// The object references of one content file: their records and the links that
// the file's loading resolves after its last record.
class ObjectLinkList
{
public:
    ObjectLinkList() = default;
    ~ObjectLinkList();

    ObjectLinkList(const ObjectLinkList&) = delete;
    ObjectLinkList& operator=(const ObjectLinkList&) = delete;

    // Takes ownership of record and appends its link {nameId, scopeId}.
    void Add(ObjectLinkRecord* record, uint64_t nameId, uint64_t scopeId);

    const Vector<ResourceLink>& GetLinks() const { return m_links; }
    size_t Size() const { return m_records.Size(); }

    // Drops the records (and links) from index count on; a failed entry takes
    // back the links it made.
    void Truncate(size_t count);

private:
    Vector<ObjectLinkRecord*> m_records;
    Vector<ResourceLink> m_links;
};

// What the property reader needs besides the bytes: the scope id of the entry
// (links are searched from there), the file's link list, and the handle of the
// object being read (empty when it is in no scope).
struct ObjectReadContext
{
    uint64_t scopeId = 0;
    ObjectLinkList* links = nullptr;
    RefPtr<ResourceHandle> ownerHandle;
};
