#pragma once

#include <cstdint>

#include "Core/HashMap.h"
#include "Core/String.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Reflection/SerialisableObject.h"

class MersenneTwister;
class ResourceGroup;
class ViewRandom;

// One plant model with its spawn chance and scale range.
class VegetationModel : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(VegetationModel)

public:
    explicit VegetationModel(uint64_t id) : SerialisableObject(id) {}

    float GetSpawnChance() const { return m_spawnChance; }
    void SetSpawnChance(float chance) { m_spawnChance = chance; }
    String GetModel() const { return m_model; }
    void SetModel(String model) { m_model = static_cast<String&&>(model); }
    float GetScaleMin() const { return m_scaleMin; }
    void SetScaleMin(float scale) { m_scaleMin = scale; }
    float GetScaleMax() const { return m_scaleMax; }
    void SetScaleMax(float scale) { m_scaleMax = scale; }

private:
    float m_spawnChance = 0.0f;
    String m_model;
    float m_scaleMin = 0.0f;
    float m_scaleMax = 0.0f;
};

// A list of plant models that grow together.
class VegetationConfiguration : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(VegetationConfiguration)

public:
    explicit VegetationConfiguration(uint64_t id) : SerialisableObject(id) {}

    const Vector<VegetationModel*>& GetModels() const { return m_models; }

private:
    friend void RegisterVegetationTypes();

    Vector<VegetationModel*> m_models;
};

// One drawn plant: its model, scale and rotation (radians, 0 to 2 pi).
struct VegetationSpawn
{
    String model;
    float scale = 0.0f;
    float rotation = 0.0f;
};

// A theme's vegetation: its configurations and the mapping of keys to
// configuration names ("key;name" entries, a later entry of a key replacing an
// earlier one; an entry without a semicolon is skipped).
class Vegetation : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Vegetation)

public:
    explicit Vegetation(uint64_t id) : SerialisableObject(id) {}

    // Remembers the group and builds the mapping table.
    void OnLoaded(SerialisableScope* scope) override;

    // The plants of one placement: the configuration mapped to the key, each
    // model rolled against its spawn chance (then its scale and rotation),
    // all drawn from random. Empty for an unmapped key or a missing
    // configuration.
    Vector<VegetationSpawn> ChooseModels(StringId key, MersenneTwister& random) const;
    // The same draws from the world view's own sequence.
    Vector<VegetationSpawn> ChooseModels(StringId key, ViewRandom& random) const;

    const HashMap<StringId, StringId>& GetMappings() const { return m_mappings; }
    const Vector<VegetationConfiguration*>& GetConfigurations() const { return m_configurations; }
    const Vector<String>& GetMappingEntries() const { return m_mappingEntries; }

private:
    friend void RegisterVegetationTypes();

    template <class Draw> Vector<VegetationSpawn> Choose(StringId key, Draw draw) const;

    Vector<VegetationConfiguration*> m_configurations;
    Vector<String> m_mappingEntries;
    HashMap<StringId, StringId> m_mappings;
    ResourceGroup* m_group = nullptr;
};

// The type name the world view looks the theme's vegetation up by.
const char* GetVegetationName();

// VegetationModel, then VegetationConfiguration, then Vegetation: class
// creators and keys (keys once per process).
void RegisterVegetationTypes();
