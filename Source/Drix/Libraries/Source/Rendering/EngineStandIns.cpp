/*
 * Holds the process-wide id sequence and the replaceable fatal-error handler, which by default
 * prints and exits.
 */
#include "Rendering/EngineStandIns.h"

#include <cstdio>
#include <cstdlib>

namespace EngineStandIn
{
namespace
{
StringId s_nextId = 0x9E3779B97F4A7C15ull;

void DefaultFatal(uint32_t code, const std::string& message)
{
    // Prints at least four digits: code 5 shows as E0005.
    std::fprintf(stderr, "E%04u: %s\n", code, message.c_str());
    std::exit(1);
}

FatalHandler s_handler = DefaultFatal;
} // namespace

StringId NewUniqueId()
{
    // Takes one wrapping 64-bit linear congruential step per call.
    s_nextId = s_nextId * 6364136223846793005ull + 1442695040888963407ull;
    return s_nextId;
}

void SetFatalHandler(FatalHandler handler) { s_handler = handler ? handler : DefaultFatal; }

void FatalError(uint32_t code, const std::string& message) { s_handler(code, message); }

} // namespace EngineStandIn
