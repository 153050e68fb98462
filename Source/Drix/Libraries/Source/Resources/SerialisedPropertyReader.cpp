#include "Resources/SerialisedPropertyReader.h"

#include "Reflection/PropertySectionReader.h"
#include "Reflection/ValueCodec.h"

namespace
{
// Turns the references the reader meets into link requests of the context.
class LinkRequests final : public ObjectReferenceSink
{
public:
    explicit LinkRequests(ObjectReadContext& context) : m_context(context) {}

    void OnReference(ReflectedObject& owner, const ObjectPropertyDescriptor& property,
                     uint64_t targetId) override
    {
        Add(new ObjectLinkRecord(&owner, &property, m_context.ownerHandle), targetId);
    }

    void OnElementReference(ReflectedObject& owner, const ObjectArrayPropertyDescriptor& property,
                            size_t index, uint64_t targetId) override
    {
        Add(new ObjectLinkRecord(&owner, &property, index, m_context.ownerHandle), targetId);
    }

private:
    void Add(ObjectLinkRecord* record, uint64_t targetId)
    {
        if (m_context.links != nullptr)
            m_context.links->Add(record, targetId, m_context.scopeId);
        else
            delete record;
    }

    ObjectReadContext& m_context;
};
} // namespace

ReadResult ReadSerialisedProperties(ReflectedObject* object, ByteReader& reader, ObjectReadContext& context)
{
    // Every encoded value type and object references; a section count is only
    // found too large by the entries that run out.
    LinkRequests links(context);
    const PropertyReadPolicy policy = {&ValueCodec::IsScalarEncoded, &ValueCodec::IsElementEncoded, &links,
                                       false, true};
    return ReadPropertySections(reader, *object, policy);
}
