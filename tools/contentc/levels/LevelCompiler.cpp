/*
 * Runs the level pipeline: load the folder, validate it, and lay out its tables and names.
 */
#include "tools/contentc/levels/LevelCompiler.h"

#include "tools/contentc/levels/LevelSetLoader.h"
#include "tools/contentc/levels/LevelTableLayout.h"
#include "tools/contentc/levels/LevelValidator.h"

namespace ContentLevels
{

std::optional<CompiledLevels> LevelCompiler::Compile(const std::filesystem::path& folder, Diagnostics& errors)
{
    // Only errors added by this call count, so earlier entries in the shared list do not block it.
    // Validation still runs after load errors, so both kinds are reported in one pass.
    const size_t errorsBefore = errors.size();
    LevelSet set = LevelSetLoader::Load(folder, errors);
    LevelValidator::ValidateSet(set, errors);
    if (errors.size() != errorsBefore)
    {
        return std::nullopt;
    }
    return CompiledLevels{LevelTableLayout::LayOut(set), LevelTableLayout::LayOutNames(set)};
}

} // namespace ContentLevels
