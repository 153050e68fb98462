/*
 * Makes configuration objects for the particle tests and owns every one of them, so the raw
 * pointers it returns stay valid for the fixture's lifetime. Each object takes a distinct id from
 * a counter above a fixed base. The setters look up a reflected property by the StringId of its
 * key and write through the descriptor's SetLoaded. Emitter() fills in every curve with fresh
 * objects and only then calls OnLoaded with the fixture's scope.
 */
#pragma once

// Builds emitter configurations in memory through their reflected keys, the
// way content would, with every curve flat unless a test reshapes it.

#include "Core/StringId.h"
#include "Particles/BezierCurve.h"
#include "Particles/Colour4VariationCurve.h"
#include "Particles/ColourCurve.h"
#include "Particles/DirectionVariationCurve.h"
#include "Particles/ParticleEmitterConfiguration.h"
#include "Particles/ParticleTypes.h"
#include "Particles/VariationCurve.h"
#include "Particles/Vector3VariationCurve.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/PropertyDescriptor.h"
#include "Resources/SerialisableScope.h"

#include <memory>
#include <vector>

class ParticleFixture
{
public:
    // RegisterParticleTypes runs inside a registry created and destroyed here, so the fixture
    // leaves no ClassRegistry alive.
    ParticleFixture()
    {
        ClassRegistry::Create();
        RegisterParticleTypes();
        ClassRegistry::Destroy();
    }

    // A loaded flat curve at y.
    BezierCurve* Flat(float y) { return Curve({{0.0f, y}, {1.0f, y}}); }

    // A loaded linear curve from (0, y0) to (1, y1).
    BezierCurve* Line(float y0, float y1)
    {
        // Control points at thirds of a straight line make the cubic Bézier linear; for example,
        // Line(0, 3) gives (0, 0), (1/3, 1), (2/3, 2), (1, 3).
        return Curve(
            {{0.0f, y0}, {1.0f / 3, y0 + (y1 - y0) / 3}, {2.0f / 3, y0 + 2 * (y1 - y0) / 3}, {1.0f, y1}});
    }

    // The points are copied into a Vector before SetControlPoints. OnLoaded(nullptr) marks the
    // curve loaded with no scope, and Keep takes ownership.
    BezierCurve* Curve(std::initializer_list<Vector2> points)
    {
        auto curve = std::make_unique<BezierCurve>(NextId());
        Vector<Vector2> list;
        for (const Vector2& p : points)
            list.PushBack(p);
        curve->SetControlPoints(list);
        curve->OnLoaded(nullptr);
        return Keep(std::move(curve));
    }

    // The spread defaults to a flat 0, so the value is drawn exactly.
    VariationCurve* Variation(float value, float spread = 0.0f)
    {
        return Variation(Flat(value), Flat(spread));
    }

    // Either curve may be null; the missing-curve test passes a null spread.
    VariationCurve* Variation(BezierCurve* value, BezierCurve* spread)
    {
        auto curve = std::make_unique<VariationCurve>(NextId());
        curve->SetValue(value);
        curve->SetVariation(spread);
        return Keep(std::move(curve));
    }

    // Only constructs the object and never calls OnLoaded, so the cycle test can use emitters that
    // were never loaded.
    template <class T> T* Make() { return Keep(std::make_unique<T>(NextId())); }

    // Sets an object key of any reflected object.
    static void SetObject(ReflectedObject* owner, const char* key, ReflectedObject* target)
    {
        // The key must name an object property of the owner's type, because the descriptor is cast
        // and used as found.
        auto* property = static_cast<ObjectPropertyDescriptor*>(owner->GetType()->FindProperty(Key(key)));
        property->SetLoaded(owner, target);
    }

    template <class T> static void SetScalar(ReflectedObject* owner, const char* key, const T& value)
    {
        auto* property = static_cast<ScalarPropertyDescriptor*>(owner->GetType()->FindProperty(Key(key)));
        // SetLoaded reads the value through a pointer, so T must match the property's stored type,
        // for example bool for ShouldLoop and int32_t for BlendMode.
        property->SetLoaded(owner, &value);
    }

    // Pushes the child through the reflected Children array with no check, which is how the tests
    // build cycles.
    static void AddChild(ParticleEmitterConfiguration* parent, ParticleEmitterConfiguration* child)
    {
        auto* property =
            static_cast<ArrayPropertyDescriptor*>(parent->GetType()->FindProperty(Key("Children")));
        ReflectedObject* target = child;
        property->PushBack(parent, &target);
    }

    // Appends an emitter to a system's list through its key, as content does.
    static void AddEmitter(ReflectedObject* system, ParticleEmitterConfiguration* emitter)
    {
        auto* property = static_cast<ArrayPropertyDescriptor*>(
            system->GetType()->FindProperty(Key("ParticleEmitterConfigurations")));
        ReflectedObject* target = emitter;
        property->PushBack(system, &target);
    }

    // An emitter configuration with every curve set: a constant spawn rate,
    // lifetime 2 s, size 1, speed 0 along +z, white, all over-life curves 1.
    ParticleEmitterConfiguration* Emitter(float spawnRate = 10.0f)
    {
        // Every sub-curve is a fresh object, so a test can replace one key on one emitter without
        // affecting any other emitter.
        auto* c = Make<ParticleEmitterConfiguration>();
        auto* colour = Make<ColourCurve>();
        colour->SetRed(Flat(1.0f));
        colour->SetGreen(Flat(1.0f));
        colour->SetBlue(Flat(1.0f));
        colour->SetAlpha(Flat(1.0f));
        SetObject(c, "ColourOverLife", colour);
        auto* position = Make<Vector3VariationCurve>();
        for (const char* axis : {"X", "Y", "Z"})
            SetObject(position, axis, Variation(0.0f));
        SetObject(c, "InitialPosition", position);
        auto* direction = Make<DirectionVariationCurve>();
        SetObject(direction, "Yaw", Variation(0.0f));
        SetObject(direction, "Pitch", Variation(0.0f));
        SetObject(c, "InitialDirection", direction);
        SetObject(c, "InitialDirectionSpreadAngle", Flat(0.0f));
        auto* initialColour = Make<Colour4VariationCurve>();
        for (const char* channel : {"Red", "Green", "Blue", "Alpha"})
            SetObject(initialColour, channel, Variation(1.0f));
        SetObject(c, "InitialColour", initialColour);
        SetObject(c, "InitialSize", Variation(1.0f));
        SetObject(c, "InitialRotation", Variation(0.0f));
        SetObject(c, "InitialRotationRate", Variation(0.0f));
        SetObject(c, "InitialSpeed", Variation(0.0f));
        SetObject(c, "ParticleLifeTime", Variation(2.0f));
        SetObject(c, "SpawnRate", Variation(spawnRate));
        SetObject(c, "RotationOverLife", Flat(1.0f));
        SetObject(c, "SizeOverLife", Flat(1.0f));
        SetObject(c, "SpeedOverLife", Flat(1.0f));
        // OnLoaded runs last, after every curve is in place.
        c->OnLoaded(&m_scope);
        return c;
    }

private:
    static uint64_t Key(const char* key) { return MakeStringId(key).GetValue(); }

    // The counter is pre-incremented, so the first id is the base plus 1.
    uint64_t NextId() { return 0x7000000000000000ull + ++m_nextId; }

    template <class T> T* Keep(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        m_objects.push_back(std::move(object));
        return raw;
    }

    uint64_t m_nextId = 0;
    // A scope of no group: configurations load without resolving a texture.
    SerialisableScope m_scope;
    // Holds every object the fixture makes; they are destroyed with the fixture.
    std::vector<std::unique_ptr<ReflectedObject>> m_objects;
};
