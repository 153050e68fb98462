#pragma once

#include "Content/WholeEntryLoader.h"

class SceneLoadTarget;

// Loads a scene record; each scene parses its own data and notes a link for
// every texture, geometry and material it names.
class SceneLoader : public WholeEntryLoader
{
public:
    SceneLoader(ResourceFile& file, SceneLoadTarget& scenes);

protected:
    void CreateScope(uint64_t scopeId) override;
    ResourceManager& GetManager() override;
    bool HandOver(const ResourceEntry& entry, ByteReader& data) override;
    bool KeepsData() const override { return true; }

private:
    SceneLoadTarget& m_scenes;
};
