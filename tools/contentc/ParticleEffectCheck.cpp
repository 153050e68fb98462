/*
 * Checks compiled particle emitters by reading them back the way the game loads them. Run gathers
 * the scopes that hold at least one emitter and, for each scope, passes that scope's emitters to
 * CheckScope. CheckScope reads every package entry of the scope into a new resource group,
 * resolves the links between the objects it read, and then asks each emitter about missing curves,
 * mismatched sample intervals and cycles through its children. Each fault is reported at the
 * emitter's source file and line.
 */
#include "ParticleEffectCheck.h"

#include "Core/ByteReader.h"
#include "Core/StringId.h"
#include "Particles/ParticleEmitterConfiguration.h"
#include "Reflection/TypeDescriptor.h"
#include "Resources/ObjectLinkList.h"
#include "Resources/ResourceGroup.h"
#include "Resources/ResourceLink.h"
#include "Resources/SerialisableManager.h"

#include <set>
#include <string>

namespace
{

// Loads the entries of one scope into a group of their own, links their
// references, and checks each emitter compiled into that scope.
void CheckScope(uint64_t scopeId, const std::vector<PackageWriter::Entry>& entries,
                const std::vector<const ObjectCompiler::CompiledObject*>& emitters,
                SerialisableManager& manager, SourceErrors& errors)
{
    // Each scope gets its own root group, so links resolve only among the entries read into it
    // here.
    OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(StringId("contentc particle check").GetValue());
    SerialisableScope* scope = manager.CreateSerialisableScope(group->GetId(), scopeId);
    ObjectLinkList links;
    for (const PackageWriter::Entry& entry : entries)
    {
        if (entry.scopeId != scopeId)
            continue;
        ByteReader reader(entry.data.data(), entry.data.size());
        if (manager.ReadEntry(group.Get(), scopeId, reader, links) != ReadResult::Ok)
        {
            // A failed entry can't be traced back to its source, so the fault goes on the first
            // emitter's line. Run only calls this for scopes that hold an emitter, so emitters is
            // never empty. Nothing in the scope is checked after this.
            errors.push_back({emitters.front()->file, emitters.front()->line,
                              "the particle objects of this scope can't be read back"});
            return;
        }
    }
    // Links are resolved only after every entry has been read, so an object may refer to one that
    // comes later in the entries.
    ResolveResourceLinks(manager, group.Get(), links.GetLinks());

    for (const ObjectCompiler::CompiledObject* compiled : emitters)
    {
        // Objects that are missing from the scope or are not emitters are skipped without an
        // error.
        SerialisableObject* object = GetHeldObject(scope->Find(compiled->nameId).Get());
        if (object == nullptr || object->GetType() != ParticleEmitterConfiguration::StaticType())
            continue;
        const auto* emitter = static_cast<const ParticleEmitterConfiguration*>(object);
        // An interval mismatch is only looked for once no curve is missing. The cycle check below
        // runs in either case, so one emitter can get two faults.
        if (const char* missing = emitter->FindMissingCurve())
            errors.push_back({compiled->file, compiled->line,
                              std::string("the particle emitter lacks a curve of \"") + missing +
                                  "\" (its own or one inside it)"});
        else if (const char* mismatch = emitter->FindIntervalMismatch())
            errors.push_back({compiled->file, compiled->line,
                              std::string("the curves of \"") + mismatch +
                                  "\" must share the SampleInterval of \"SpeedOverLife\""});
        if (emitter->IsInChildrenCycle())
            errors.push_back(
                {compiled->file, compiled->line, "the particle emitter reaches itself through \"Children\""});
    }
}

} // namespace

void ParticleEffectCheck::Run(const std::vector<PackageWriter::Entry>& entries,
                              const std::vector<ObjectCompiler::CompiledObject>& objects,
                              SourceErrors& errors)
{
    const uint64_t emitterType = TypeNameId(ParticleEmitterConfiguration::StaticType());
    // The ordered set holds each scope once, so a scope with many emitters is loaded only once, in
    // ascending id order.
    std::set<uint64_t> scopes;
    for (const ObjectCompiler::CompiledObject& object : objects)
    {
        if (object.typeId == emitterType)
            scopes.insert(object.scopeId);
    }
    // Without emitters the manager isn't needed, so its absence is not a fault.
    if (scopes.empty())
        return;
    SerialisableManager* manager = SerialisableManager::Get();
    if (manager == nullptr)
    {
        errors.push_back({"particle effects", 0, "can't be checked without the serialisable manager"});
        return;
    }
    for (uint64_t scopeId : scopes)
    {
        // These pointers point into objects, which stays unchanged for the whole loop.
        std::vector<const ObjectCompiler::CompiledObject*> emitters;
        for (const ObjectCompiler::CompiledObject& object : objects)
        {
            if (object.typeId == emitterType && object.scopeId == scopeId)
                emitters.push_back(&object);
        }
        CheckScope(scopeId, entries, emitters, *manager, errors);
    }
}
