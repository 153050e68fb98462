/*
 * Registers the particle library's reflected types in two steps. First each type's property keys
 * are registered through its own once-only function. Then one class creator is registered per
 * type.
 */
#include "Particles/ParticleTypes.h"

#include "Particles/BezierCurve.h"
#include "Particles/Colour4VariationCurve.h"
#include "Particles/ColourCurve.h"
#include "Particles/DirectionVariationCurve.h"
#include "Particles/ParticleEmitterConfiguration.h"
#include "Particles/ParticleSystemConfiguration.h"
#include "Particles/VariationCurve.h"
#include "Particles/Vector3VariationCurve.h"
#include "Reflection/ClassRegistry.h"

void RegisterParticleTypes()
{
    RegisterParticleSystemConfigurationType();
    RegisterParticleEmitterConfigurationType();
    RegisterBezierCurveType();
    RegisterColourCurveType();
    RegisterVariationCurveType();
    RegisterColour4VariationCurveType();
    RegisterVector3VariationCurveType();
    RegisterDirectionVariationCurveType();

    // Eight creators, one for each type whose keys were registered above; a new reflected type
    // needs both a key registration call and a creator here.
    RegisterClassCreator<BezierCurve>();
    RegisterClassCreator<ColourCurve>();
    RegisterClassCreator<VariationCurve>();
    RegisterClassCreator<ParticleSystemConfiguration>();
    RegisterClassCreator<ParticleEmitterConfiguration>();
    RegisterClassCreator<Colour4VariationCurve>();
    RegisterClassCreator<Vector3VariationCurve>();
    RegisterClassCreator<DirectionVariationCurve>();
}
