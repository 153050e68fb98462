#pragma once

#include "Core/String.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Colour.h"
#include "Math/ColourRgb.h"
#include "Math/Quaternion.h"
#include "Math/Vector2.h"
#include "Math/Vector3.h"
#include "Math/Vector4.h"
#include "Reflection/ObjectRegistry.h"
#include "Reflection/SerialisableObject.h"

inline uint64_t Key(const char* text)
{
    return MakeStringId(text).GetValue();
}

// A target of object references.
class Marker : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Marker)

public:
    explicit Marker(uint64_t id) : SerialisableObject(id) {}
    int32_t number = 0;
};

// A serialisable class with a key of every value type the records carry, as a
// scalar and as an array, and two references.
class Sample : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Sample)

public:
    explicit Sample(uint64_t id);

    void OnLoaded(SerialisableScope* scope) override
    {
        ++loadedCalls;
        loadedScope = scope;
        if (loadOrder != nullptr)
            loadOrder->PushBack(ObjectRegistry::FindId(this));
    }

    // When set, OnLoaded appends the object's id.
    static inline Vector<uint64_t>* loadOrder = nullptr;

    bool flag = false;
    int8_t tiny = 0;
    uint8_t byte = 0;
    int16_t shortValue = 0;
    uint16_t word = 0;
    uint32_t mask = 0;
    int32_t count = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    String text;
    Vector2 position2;
    Vector3 position;
    Vector4 plane;
    Quaternion rotation;
    ColourRgb fog;
    Colour tint;
    StringId texture;
    Marker* link = nullptr;
    Marker* otherLink = nullptr;

    Vector<bool> flags;
    Vector<int8_t> tinies;
    Vector<uint8_t> bytes;
    Vector<int16_t> shorts;
    Vector<uint16_t> words;
    Vector<uint32_t> masks;
    Vector<int32_t> counts;
    Vector<float> ratios;
    Vector<double> precises;
    Vector<String> texts;
    Vector<Vector2> points2;
    Vector<Vector3> points;
    Vector<Vector4> planes;
    Vector<StringId> textures;
    Vector<Marker*> markers;

    int loadedCalls = 0;
    SerialisableScope* loadedScope = nullptr;
};

// A derived class with one key of its own.
class DerivedSample : public Sample
{
    DRIX_REFLECTED_TYPE(DerivedSample)

public:
    explicit DerivedSample(uint64_t id) : Sample(id) {}
    int32_t extra = 0;
};

// A class with an array type that the records do not carry.
class OddSample : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(OddSample)

public:
    explicit OddSample(uint64_t id) : SerialisableObject(id) {}
    Vector<Colour> tints;
};

// Registers the keys once per process and the classes' creators with the
// current ClassRegistry.
void RegisterSampleTypes();
