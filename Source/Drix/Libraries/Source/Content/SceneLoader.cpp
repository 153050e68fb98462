/*
 * Fits the whole-entry loader to a scene target: scopes and scenes are made through
 * SceneLoadTarget, and each scene gets the package's texture, geometry and material link lists to
 * append to.
 */
#include "Content/SceneLoader.h"

#include "Content/ContentTargets.h"
#include "Content/ResourceFile.h"
#include "Content/SceneLoadTarget.h"

SceneLoader::SceneLoader(ResourceFile& file, SceneLoadTarget& scenes)
    : WholeEntryLoader(file), m_scenes(scenes)
{
}

ResourceManager& SceneLoader::GetManager()
{
    return m_scenes.GetManager();
}

void SceneLoader::CreateScope(uint64_t scopeId)
{
    m_scenes.CreateScope(GroupId(), scopeId);
}

bool SceneLoader::HandOver(const ResourceEntry& entry, ByteReader& data)
{
    // The context holds pointers into the file's own vectors, and the context itself lives only
    // for this call.
    ResourceLinkContext links;
    links.scopeId = entry.scopeId;
    links.textureLinks = &m_file.GetTextureLinks();
    links.geometryLinks = &m_file.GetGeometryLinks();
    links.materialLinks = &m_file.GetMaterialLinks();
    const ContentTargets& targets = m_file.GetTargets();
    if (!m_scenes.CreateScene(GroupId(), entry.scopeId, entry.nameId, targets.parameterValues,
                              targets.particleSystems, data, links))
    {
        FailEntry("its data does not hold a scene");
        return false;
    }
    return true;
}
