#pragma once

// Makes the eight reflected types of the particle library known: registers
// their keys (once per process) and files one class creator per type name
// with the ClassRegistry, so that content can create them by name. Runs at
// start-up before any content with particle objects loads; the registry must
// exist.
void RegisterParticleTypes();
