#pragma once

#include "ObjectCompiler.h"
#include "PackageWriter.h"
#include "SourceError.h"

#include <vector>

// Refuses particle emitters the game could not run, found by loading the
// compiled serialisable entries as the game does (references linked within
// the package): an emitter missing a curve (its own, or one inside its
// variation and colour curves), one that reaches itself through Children, and
// one whose curves sampled by index do not share SpeedOverLife's
// SampleInterval. Each fault names the emitter's source line. Needs the
// serialisable manager (it creates the class registry too).
class ParticleEffectCheck
{
public:
    static void Run(const std::vector<PackageWriter::Entry>& entries,
                    const std::vector<ObjectCompiler::CompiledObject>& objects, SourceErrors& errors);
};
