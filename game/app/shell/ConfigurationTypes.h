#pragma once

class AppAudio;

// Registers every configuration type the content package's records may name,
// in the order the program does it at start-up. Anything that loads the
// package outside the program (benchmarks, tools) calls this same list so it
// cannot fall behind.
void RegisterConfigurationTypes(AppAudio& audio);
