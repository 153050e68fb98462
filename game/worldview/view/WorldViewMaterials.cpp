// The faction materials of the level's resource group, and the emissive
// materials put onto models that follow the day.

#include "game/worldview/view/WorldViewImpl.h"

#include "Core/FatalError.h"
#include "Core/Format.h"
#include "Rendering/Materials/MaterialManager.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/turns/GameContext.h"
#include "game/worldview/view/FactionMaterials.h"

// Runs the tile-layer, emissive and building builders in that fixed order, each with a fresh
// failure string. Only a MissingContent result stops the game, through FatalError with the
// builder's text. Any other result is passed over.
void WorldViewImpl::BuildFactionMaterials()
{
    const ResourceGroup* group = m_context.GetResourceGroup();
    MaterialBuild (*const builders[])(const ResourceGroup*, String&) = {
        &BuildTileLayerMaterials, &BuildEmissiveMaterials, &BuildBuildingMaterials};
    for (auto* build : builders)
    {
        String failure;
        if (build(group, failure) == MaterialBuild::MissingContent)
        {
            const String message((Format("The level scene has no {0}.") << failure).CStr());
            FatalError(kGameContentFatalCode, message);
        }
    }
}

// Looks the material up in the level's resource group under the kEmissiveScope scope before
// applying it to the node.
void WorldViewImpl::ApplyEmissiveMaterial(SceneNode* node, StringId material)
{
    ::ApplyEmissiveMaterial(node,
                            GetMaterial(m_context.GetResourceGroup(), material, StringId(kEmissiveScope)));
}
