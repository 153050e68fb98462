// The serialised-object reader over arbitrary bytes: one serialisable entry
// read through the manager, as the content package's serialisable records
// are, into the sample classes that carry every value type.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/ByteVector.h"
#include "Drix/Resources/SampleTypes.h"
#include "FuzzCheck.h"
#include "Reflection/ClassRegistry.h"
#include "Resources/ObjectLinkList.h"
#include "Resources/ResourceGroup.h"
#include "Resources/SerialisableManager.h"
#include "Resources/SerialisedObjectWriter.h"
#include "Resources/SerialisedPropertyReader.h"

namespace
{
constexpr uint64_t kGroup = 1;
constexpr uint64_t kScope = 2;

bool SameBytes(const ByteVector& left, const ByteVector& right)
{
    return left.Size() == right.Size() &&
           (left.Size() == 0 || std::memcmp(left.Data(), right.Data(), left.Size()) == 0);
}

// One object at the reader's position, as the manager reads it, without a
// scope: references are read and dropped.
ReadResult ReadObject(ByteReader& reader, OwnerPtr<SerialisableObject>& object, uint64_t& nameId)
{
    uint64_t typeId = 0;
    if (!reader.ReadUInt64(typeId) || !reader.ReadUInt64(nameId))
        return ReadResult::Truncated;
    const ObjectCreator* creator = ClassRegistry::Get()->Find(typeId);
    if (creator == nullptr)
        return ReadResult::UnknownType;
    object = creator->Create(nameId);
    ObjectReadContext context;
    return ReadSerialisedProperties(object.Get(), reader, context);
}

// Reads the entry object by object on its own. Each object read is written
// again, read into a fresh object and written once more: both writes agree.
ReadResult ReadAndRewrite(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size);
    while (!reader.IsAtEnd())
    {
        OwnerPtr<SerialisableObject> object;
        uint64_t nameId = 0;
        const ReadResult result = ReadObject(reader, object, nameId);
        if (result != ReadResult::Ok)
            return result;

        ByteVector written;
        const WriteResult writeResult = WriteSerialisedObject(written, *object, nameId);
        if (writeResult != WriteResult::Ok)
        {
            // A class may hold keys that records can't carry (OddSample); then
            // nothing is written.
            FuzzCheck(writeResult == WriteResult::UnsupportedValueType && written.Size() == 0);
            continue;
        }
        OwnerPtr<SerialisableObject> copy;
        uint64_t copyNameId = 0;
        ByteReader again(written);
        FuzzCheck(ReadObject(again, copy, copyNameId) == ReadResult::Ok && again.IsAtEnd());
        FuzzCheck(copyNameId == nameId && copy->GetType() == object->GetType());
        ByteVector rewritten;
        FuzzCheck(WriteSerialisedObject(rewritten, *copy, nameId) == WriteResult::Ok);
        FuzzCheck(SameBytes(written, rewritten));
    }
    return ReadResult::Ok;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SerialisableManager::Create();
    RegisterSampleTypes();
    {
        const ReadResult expected = ReadAndRewrite(data, size);

        SerialisableManager* manager = SerialisableManager::Get();
        OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(kGroup);
        SerialisableScope* scope = manager->CreateSerialisableScope(kGroup, kScope);
        ObjectLinkList links;
        ByteReader reader(data, size);
        const ReadResult result = manager->ReadEntry(group.Get(), kScope, reader, links);
        FuzzCheck(result == expected);
        if (result != ReadResult::Ok)
        {
            // A rejected entry leaves nothing behind: no object, no link.
            FuzzCheck(scope->Count() == 0 && links.Size() == 0);
        }
        else
        {
            // Resolve and complete as the package does after its last record.
            ResolveResourceLinks(*manager, group.Get(), links.GetLinks());
            scope->OnLoadComplete(group.Get());
        }
    }
    SerialisableManager::Destroy();
    return 0;
}
