/*
 * Loads a theme's vegetation description and picks the plants for one placement. OnLoaded turns
 * the "key;name" strings into a lookup table and remembers the resource group. ChooseModels then
 * maps a key to a configuration name, fetches that configuration from the group through
 * SerialisableManager, and rolls each of its models with the caller's generator.
 * RegisterVegetationTypes binds the reflected fields these steps read.
 */
#include "game/worldview/Vegetation.h"

#include "Core/MersenneTwister.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ScalarProperty.h"
#include "Resources/ObjectHandle.h"
#include "Resources/SerialisableManager.h"
#include "Resources/SerialisableScope.h"
#include "game/worldview/ViewRandom.h"

DRIX_DEFINE_REFLECTED_TYPE(VegetationModel, SerialisableObject, "VegetationModel")
DRIX_DEFINE_REFLECTED_TYPE(VegetationConfiguration, SerialisableObject, "VegetationConfiguration")
DRIX_DEFINE_REFLECTED_TYPE(Vegetation, SerialisableObject, "Vegetation")

namespace
{

// A float from a to b, both ends reachable.
float RandomFloat(MersenneTwister& random, float a, float b)
{
    // Dividing by 4294967295 rather than 2^32 makes a draw of that maximum land exactly on b, and
    // a draw of 0 exactly on a.
    const double r = static_cast<double>(random.Next()) / 4294967295.0;
    return a + static_cast<float>(r) * (b - a);
}

uint64_t Key(const char* name)
{
    return MakeStringId(name).GetValue();
}

} // namespace

void Vegetation::OnLoaded(SerialisableScope* scope)
{
    // Without a scope the group stays null, and later lookups pass that null group to the manager.
    m_group = scope != nullptr ? scope->GetGroup() : nullptr;
    // The table is rebuilt from scratch on each load, so mappings from an earlier load do not
    // survive.
    m_mappings = HashMap<StringId, StringId>();
    for (const String& entry : m_mappingEntries)
    {
        Vector<String> parts;
        String::Split(entry, parts, String(";"));
        // An entry such as "grass" with no semicolon splits into one part and is skipped. Parts
        // after the second are ignored, so "grass;meadow;x" maps grass to meadow.
        if (parts.Size() < 2)
            continue;
        m_mappings.Insert(StringId(parts[0]), StringId(parts[1]));
    }
}

template <class Draw> Vector<VegetationSpawn> Vegetation::Choose(StringId key, Draw draw) const
{
    Vector<VegetationSpawn> spawns;
    const StringId* name = m_mappings.Find(key);
    SerialisableManager* manager = SerialisableManager::Get();
    if (name == nullptr || manager == nullptr)
        return spawns;
    // The configuration is looked up by name in the remembered group; this code does not read it
    // from m_configurations.
    RefPtr<ResourceHandle> handle = manager->GetObject(m_group, name->GetValue(), 0);
    if (handle.Get() == nullptr || handle->Get() == nullptr)
        return spawns;
    const VegetationConfiguration* configuration =
        ReflectedCast<VegetationConfiguration>(static_cast<ObjectHandle*>(handle->Get())->GetObject());
    if (configuration == nullptr)
        return spawns;
    for (const VegetationModel* model : configuration->GetModels())
    {
        if (model == nullptr)
            continue;
        const float roll = draw(0.0f, 1.0f);
        // The negated test means a NaN chance never spawns. A chance of 1 or more always spawns,
        // since the roll is at most 1, and a chance of 0 spawns only on a roll of exactly 0.
        if (!(model->GetSpawnChance() >= roll))
            continue;
        VegetationSpawn spawn;
        spawn.model = model->GetModel();
        // A spawned model uses two more draws, scale and then rotation, and a skipped model uses
        // none. The sequence therefore advances by a different amount depending on the rolls, but
        // the same starting state still gives the same plants.
        spawn.scale = draw(model->GetScaleMin(), model->GetScaleMax());
        spawn.rotation = draw(0.0f, kTwoPi);
        spawns.PushBack(spawn);
    }
    return spawns;
}

Vector<VegetationSpawn> Vegetation::ChooseModels(StringId key, MersenneTwister& random) const
{
    // Both overloads share Choose; they differ only in the generator the draw lambda wraps.
    return Choose(key, [&random](float a, float b) { return RandomFloat(random, a, b); });
}

Vector<VegetationSpawn> Vegetation::ChooseModels(StringId key, ViewRandom& random) const
{
    return Choose(key, [&random](float a, float b) { return random.Float(a, b); });
}

const char* GetVegetationName()
{
    return Vegetation::StaticType()->GetName();
}

void RegisterVegetationTypes()
{
    // The creators are registered on every call; the keys are added once, behind the static flag.
    RegisterClassCreator<VegetationModel>();
    RegisterClassCreator<VegetationConfiguration>();
    RegisterClassCreator<Vegetation>();
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    using M = VegetationModel;
    TypeDescriptor* model = M::StaticType();
    model->AddProperty(MakeScalarProperty<&M::GetSpawnChance, &M::SetSpawnChance>(Key("SpawnChance")));
    model->AddProperty(MakeScalarProperty<&M::GetModel, &M::SetModel>(Key("Model")));
    model->AddProperty(MakeScalarProperty<&M::GetScaleMin, &M::SetScaleMin>(Key("ScaleMin")));
    model->AddProperty(MakeScalarProperty<&M::GetScaleMax, &M::SetScaleMax>(Key("ScaleMax")));

    // Models and configurations are bound as object arrays. The mappings are a plain string array
    // that OnLoaded parses later.
    VegetationConfiguration::StaticType()->AddProperty(
        MakeObjectArrayProperty<&VegetationConfiguration::m_models>(Key("VegetationModels")));

    TypeDescriptor* vegetation = Vegetation::StaticType();
    vegetation->AddProperty(
        MakeObjectArrayProperty<&Vegetation::m_configurations>(Key("VegetationConfigurations")));
    vegetation->AddProperty(MakeArrayProperty<&Vegetation::m_mappingEntries>(Key("VegetationMappings")));
}
