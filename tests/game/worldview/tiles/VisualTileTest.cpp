// Visual tiles over the built content package, drawn offscreen over OpenGL:
// models per owner and state, layer and building materials, highlights,
// animations across rebuilds, the collapse and vegetation.

#include "game/worldview/tiles/VisualTile.h"
#include "Animation/AnimationManager.h"
#include "Animation/AnimationResourceManager.h"
#include "Collision/CollisionFilter.h"
#include "Collision/CollisionObject.h"
#include "Collision/CollisionShapeManager.h"
#include "Collision/PhysicsWorld.h"
#include "Content/ResourceFile.h"
#include "Drix/Content/ContentTestBed.h"
#include "Drix/Rendering/RenderTestImages.h"
#include "FileSystem/FileSystem.h"
#include "Particles/ParticleTypes.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/MaterialManager.h"
#include "Rendering/Parameters/ParameterValueFactory.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/ObjectHandle.h"
#include "Resources/SerialisableManager.h"
#include "Scene/ModelNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneResource.h"
#include "Scene/SubmitScene.h"
#include "Scene/TransformNode.h"
#include "fakes/FakeParticleSystem.h"
#include "fakes/MatchTestContext.h"
#include "fakes/RecordingMatchAudio.h"
#include "fakes/RecordingResourceFileListener.h"
#include "fakes/TileCollisionShapes.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/audio/AudioConfiguration.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/rules/CameraSettings.h"
#include "game/match/rules/GameRules.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/NullProgressReader.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"
#include "game/worldview/ViewRandom.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/tiles/TileMaterialNames.h"
#include "game/worldview/tiles/VisualSceneInstance.h"
#include "game/worldview/tiles/VisualTileWorld.h"
#include "platform/os/PosixAsyncFileIo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Size of the offscreen target. Draw also uses it for the camera's 2:1 aspect and to turn clip
// coordinates into pixel indexes.
constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 320;
// Five owners (four factions and none) across, intact above and cracked below.
constexpr uint32_t kColumns = 5;
// SetUp gives row 0 three layers and row 1 one layer, which the tests treat as intact and cracked.
constexpr uint32_t kRows = 2;

// Gives the code under test the loaded content group and a frame step the tests control, both set
// directly on the public fields.
class TileContext final : public MatchTestContext
{
public:
    const ResourceGroup* GetResourceGroup() const override { return group; }
    float GetFrameDelta() const override { return frameDelta; }

    const ResourceGroup* group = nullptr;
    // Stays zero unless a test sets it. The animation test sets 0.1 and expects each Update to
    // move clip time by that much.
    float frameDelta = 0.0f;
};

// Records the emissive lists as sets.
class RecordingTileWorld final : public VisualTileWorld
{
public:
    // Adding is idempotent: a tile already listed is not added twice, so Lists answers pure
    // membership however often a tile adds itself.
    void AddToEmissiveList(EmissiveList list, VisualTile* tile) override
    {
        auto& entries = lists[static_cast<uint32_t>(list)];
        // A linear search is enough for the handful of tiles a test makes.
        if (std::find(entries.begin(), entries.end(), tile) == entries.end())
            entries.push_back(tile);
    }
    // Erases every occurrence of the tile; removing a tile that is not listed changes nothing.
    void RemoveFromEmissiveList(EmissiveList list, VisualTile* tile) override
    {
        auto& entries = lists[static_cast<uint32_t>(list)];
        entries.erase(std::remove(entries.begin(), entries.end(), tile), entries.end());
    }
    SharedPtr<ParticleSystemManager> GetParticles() const override { return particles; }

    // Whether tile is currently on list, for the tests' assertions.
    bool Lists(EmissiveList list, VisualTile* tile) const
    {
        const auto& entries = lists[static_cast<uint32_t>(list)];
        return std::find(entries.begin(), entries.end(), tile) != entries.end();
    }

    // One vector per EmissiveList value, indexed by the enum's numeric value, so that value must
    // stay below 3.
    std::vector<VisualTile*> lists[3];
    // Handed to every tile through GetParticles, so no real particle system is needed.
    SharedPtr<ParticleSystemManager> particles{new FakeParticleManager()};
};

// Makes fake effects and keeps the name of each configuration asked for.
class KeyRecordingParticleFactory final : public ParticleSystemFactory
{
public:
    // Ignores the group, records the configuration name, then returns a fresh fake instance. This
    // lets the tests check which configurations each effect asked for, and how many.
    OwnerPtr<ParticleSystemInstance> Create(const ResourceGroup*,
                                            const ParticleConfigurationKey& key) override
    {
        keys.push_back(key.name);
        return OwnerPtr<ParticleSystemInstance>(new FakeParticleInstance());
    }

    std::vector<StringId> keys;
};

// Prefix of a column's owner. Only columns 0–3 get an owner in SetUp, so column 4 reads "neutral".
std::string Prefix(uint32_t column)
{
    return column < 4 ? WorldContentCatalogue::FactionPrefix(column) : "neutral";
}

// Suite-wide state (content bed, render device, file IO) is built once. The match, scene, physics
// world and tiles are built anew for each test.
class VisualTileTest : public ::testing::Test
{
protected:
    // Types and managers are registered first, content targets are set before the package loads,
    // and the collision shapes and look materials come last, because they need the loaded group
    // and its textures.
    static void SetUpTestSuite()
    {
        s_bed = new ContentTestBed();
        RegisterGameRuleTypes();
        RegisterCameraSettingsType();
        RegisterAudioTypes();
        RegisterParticleTypes();
        RegisterVegetationTypes();
        RegisterPostProcessSettingsType();
        CreateGpuResourceManagers();
        CreateMaterialManager();
        AnimationManager::Create();
        SceneManager::Create();
        CollisionShapeManager::Create();
        DeviceSettings settings;
        settings.title = "visual tile test";
        settings.width = kWidth;
        settings.height = kHeight;
        // The window size matches kWidth by kHeight.
        s_owner = CreateRenderDevice(settings);
        // Without an OpenGL device, set-up stops here, before any content is loaded.
        ASSERT_TRUE(s_owner) << "no OpenGL device";
        s_bed->targets.textures = GetTextureManager();
        s_bed->targets.geometry = GetGeometryManager();
        s_bed->targets.materials = GetMaterialManager();
        s_bed->targets.animations = AnimationResourceManager::Get();
        s_bed->targets.scenes = SceneManager::Get();
        s_bed->targets.parameterValues = &GetParameterValueFactory();
        // Tells content loading which managers receive the package's textures, geometry,
        // materials, animations, scenes and parameter values.
        SetContentTargets(s_bed->targets);
        // Restarts the file system on the fixture's POSIX async IO so the package is read from
        // disk. Teardown switches it back to the bed's IO.
        FileSystem::Shutdown();
        FileSystem::Init(s_io);
        const SharedPtr<RecordingResourceFileListener> listener(new RecordingResourceFileListener());
        // Loads the root package into the bed's group. The listener reports completion
        // asynchronously, so the call returns before loading is done.
        LoadResourceFile(s_bed->group.Get(), VANTORR_ROOT_PACKAGE, WeakPtr<ResourceFileListener>(listener),
                         s_owner->Get());
        // Pumps the async file system until the listener has been called, giving up after a
        // million updates so a stalled load cannot hang the suite.
        for (int i = 0; i < 1000000 && listener->calls == 0; ++i)
            FileSystem::Update();
        // Exactly one completion, and it must report a successful load.
        ASSERT_TRUE(listener->calls == 1 && listener->lastLoaded);
        // The tiles need collision shapes in the loaded group. Without them VisualTile::Create
        // fails, as the missing-shape test shows.
        CreateTileCollisionShapes(s_bed->GroupId());
        // Adds the materials that level set-up would create, which the content package itself does
        // not hold.
        CreateLookMaterials();
    }

    static void TearDownTestSuite()
    {
        // The group id is read while the bed still exists. Each manager then drops that group's
        // resources before the managers themselves are destroyed.
        const uint64_t group = s_bed->GroupId();
        CollisionShapeManager::Destroy();
        SceneManager::Get()->OnGroupUnloaded(group);
        AnimationResourceManager::Get()->OnGroupUnloaded(group);
        GetMaterialManager()->OnGroupUnloaded(group);
        GetGeometryManager()->OnGroupUnloaded(group);
        GetTextureManager()->OnGroupUnloaded(group);
        FileSystem::Shutdown();
        // Puts back the bed's own IO, undoing the switch made in set-up.
        FileSystem::Init(s_bed->io);
        // The bed owns the group, so it is deleted only after every manager has unloaded it.
        delete s_bed;
        s_bed = nullptr;
        // The render device goes before the scene, animation, material, buffer and GPU managers it
        // was created on.
        s_owner.Reset();
        SceneManager::Destroy();
        AnimationManager::Destroy();
        DestroyMaterialManager();
        DestroyStaticBufferPool();
        DestroyGpuResourceManagers();
    }

    // The faction and layer materials level set-up makes, with looks to tell
    // them apart: by day the faction's cap texture, by night its cracked cap,
    // inactive the cracked layer texture.
    static void CreateLookMaterials()
    {
        const ResourceGroup* group = s_bed->group.Get();
        // Makes a material called name in the scope's table of the test group, with texture as its
        // diffuse map.
        auto make = [&](const char* scope, const String& name, const std::string& texture)
        {
            MaterialTable* table =
                GetMaterialManager()->GetOrCreateTable(s_bed->GroupId(), StringId(scope).GetValue());
            MaterialResource material = MaterialManager::Create(*table, StringId(name.CStr()));
            material->CreateMap(kMapDiffuse)
                ->SetTexture(GetTexture(group, StringId(texture.c_str()), StringId()));
            material->SetShininess(10.0f);
            material->SetCullMode(1); // none, as the content's tile materials
        };
        const std::string folder = "Graphics/Textures/World/";
        // For each theme, layer materials 1 and 2 each get that theme's texture for their layer.
        for (uint32_t theme = 0; theme < WorldContentCatalogue::kThemeCount; ++theme)
        {
            const std::string suffix = WorldContentCatalogue::ThemeSuffix(theme);
            make("TileLayerTextures", TileMaterialNames::LayerMaterial(1, theme),
                 folder + "tile_layer_1" + suffix + ".tga");
            make("TileLayerTextures", TileMaterialNames::LayerMaterial(2, theme),
                 folder + "tile_layer_2" + suffix + ".tga");
        }
        // Columns 0–3 use these four faction prefixes. Each faction gets every part and
        // cannon-barrack material for all four combinations of active and night.
        for (uint32_t faction = 0; faction < 4; ++faction)
        {
            const char* prefix = WorldContentCatalogue::FactionPrefix(faction);
            // Chooses the texture that makes a look recognisable in the image. For example, active
            // at night gives folder + prefix + "_tile_top_cracked.tga", and any inactive look
            // gives the cracked layer texture.
            auto look = [&](bool active, bool night)
            {
                return !active ? folder + "tile_layer_1.tga"
                               : folder + prefix + (night ? "_tile_top_cracked.tga" : "_tile_top.tga");
            };
            for (int active = 0; active < 2; ++active)
            {
                for (int night = 0; night < 2; ++night)
                {
                    for (const char* part : {"harvester", "walker", "cannon", "barrack"})
                        make("materials", TileMaterialNames::PartMaterial(prefix, part, active, night),
                             look(active, night));
                    // The cannon-barrack look counts as active when either flag is set. Only the
                    // name with both false shows the inactive texture.
                    for (int barrack = 0; barrack < 2; ++barrack)
                        make("materials",
                             TileMaterialNames::CannonBarrackMaterial(prefix, active, barrack, night),
                             look(active || barrack, night));
                }
            }
        }
    }

    // Builds a four-player match on a 5 by 2 grid, then a scene made from the level's camera scene
    // plus its cloned lights, with one container for tile locations.
    void SetUp() override
    {
        context.group = s_bed->group.Get();
        // The match pointer is stored back into the context, so code that reaches the match
        // through the context sees this one.
        match = MakeOwned<MatchFacade>(&context, 4u, audio, progress);
        context.match = match.Get();
        // Player 0 is the only local player; players 1–3 are computer players. Player i owns
        // column i.
        for (uint32_t i = 0; i < 4; ++i)
            match->AddPlayer(i, WString(u"p"), static_cast<int32_t>(i),
                             i == 0 ? kPlayerLocal : kPlayerComputer, i == 0, i == 0,
                             static_cast<int32_t>(i));
        auto grid = MakeOwned<MapGrid>(kColumns, kRows, nullptr);
        for (uint32_t column = 0; column < kColumns; ++column)
        {
            for (uint32_t row = 0; row < kRows; ++row)
            {
                // Each tile starts present, with its layer count and owner set below.
                Tile* tile = grid->TileAt({column, row});
                tile->SetState(kTileStatePresent);
                tile->SetLayers(row == 0 ? 3 : 1);
                if (column < 4)
                    tile->SetOwner(static_cast<int32_t>(column));
            }
        }
        // The grid moves into the match; T reads tiles back from there.
        match->SetMapGrid(static_cast<OwnerPtr<MapGrid>&&>(grid));

        // Stops early if the content lacks the camera scene that InstantiateVisualScene uses next.
        Scene* view = Visual("camera_out");
        ASSERT_NE(view, nullptr);
        // The recording particle factory is given to the scene, so every effect created under it
        // lands in particleFactory.keys.
        scene.Reset(new Scene(StringId("app"), &GetParameterValueFactory(), &particleFactory));
        InstantiateVisualScene(s_bed->group.Get(), scene->GetRoot(), StringId("camera_out"));
        // Each light of the lighting scene is cloned straight under this scene's root.
        for (SceneNode* light : Visual("lighting")->GetRoot()->GetChildren())
        {
            NodeCloneContext clone;
            clone.parent = scene->GetRoot();
            light->Clone(clone);
        }
        // Runs after the camera scene has been instantiated, so there is a camera to select.
        scene->SelectActiveCamera();
        // Every tile location hangs under this node, so its translation moves all tiles together.
        container =
            static_cast<TransformNode*>(scene->GetRoot()->CreateChildOfKind(0, StringId("TN_TileContainer")));
        // The board's middle where the level camera looks.
        container->SetTranslation(Vector3(-46.6f, 0.0f, 20.0f));
    }

    void TearDown() override
    {
        // Tiles are released before the scene whose nodes they hold.
        tiles.clear();
        scene.Reset();
    }

    static Scene* Visual(const char* scope)
    {
        return GetHeldScene(
            SceneManager::Get()->FindScene(s_bed->group.Get(), StringId("VisualSceneNode"), StringId(scope)));
    }

    // Gives null when the "vegetation" object is absent, so setup.vegetation can be null.
    static const Vegetation* ThemeVegetation()
    {
        RefPtr<ResourceHandle> handle =
            SerialisableManager::Get()->GetObject(s_bed->group.Get(), StringId("vegetation").GetValue(), 0);
        if (!handle || handle->Get() == nullptr)
            return nullptr;
        return ReflectedCast<Vegetation>(static_cast<ObjectHandle*>(handle->Get())->GetObject());
    }

    // The model tile at (column, row), as held by the match's grid.
    Tile& T(uint32_t column, uint32_t row) { return *match->GetMapGrid()->TileAt({column, row}); }

    // The visual of the tile at (column, row), built and rebuilt once as the
    // world view does.
    VisualTile& Make(uint32_t column, uint32_t row)
    {
        // 48 bytes hold "TN_TileLocation_" plus two full 32-bit numbers, an underscore and the
        // terminator.
        char name[48];
        std::snprintf(name, sizeof name, "TN_TileLocation_%u_%u", column, row);
        auto* location = static_cast<TransformNode*>(container->CreateChildOfKind(0, StringId(name)));
        // Hex layout: columns sit 23.3 apart and rows 27 apart towards -z, and odd columns are
        // shifted half a row more. For example, (1, 1) lands at (23.3, 0, -40.5).
        location->SetTranslation(Vector3(column * 23.3f, 0.0f, -(row * 27.0f) - (column % 2 ? 13.5f : 0.0f)));
        VisualTileSetup setup;
        setup.context = &context;
        setup.tile = &T(column, row);
        setup.location = location;
        setup.group = s_bed->group.Get();
        setup.vegetation = ThemeVegetation();
        setup.physics = &physics;
        setup.world = &world;
        setup.random = &random;
        String missing;
        // On failure Create returns null and names the missing resource in missing, which becomes
        // the failure message.
        SharedPtr<VisualTile> tile = VisualTile::Create(setup, missing);
        EXPECT_TRUE(tile) << missing.CStr();
        // Rebuilt once after Create, as the world view does. The shared pointer is kept in tiles
        // so the returned reference stays valid until TearDown.
        tile->Rebuild();
        tiles.push_back(tile);
        return *tile;
    }

    // The material every sub-mesh of the named model below node wears, or
    // null when they differ or there is no such model.
    static const ResourceHandle* WornMaterial(SceneNode* node, StringId model)
    {
        // Walks node and every descendant depth-first, using an explicit stack.
        const ResourceHandle* worn = nullptr;
        bool found = false;
        bool same = true;
        Vector<SceneNode*> stack;
        stack.PushBack(node);
        while (!stack.IsEmpty())
        {
            SceneNode* at = stack.Back();
            stack.PopBack();
            for (SceneNode* child : at->GetChildren())
                stack.PushBack(child);
            // A null model id accepts any model node; otherwise only models with that name count.
            if (at->GetKind() != SceneNodeKind::Model || (model != StringId() && at->GetName() != model))
                continue;
            auto* m = static_cast<ModelNode*>(at);
            for (SubMesh* const* s = m->SubMeshesBegin(); s != m->SubMeshesEnd(); ++s)
            {
                const ResourceHandle* handle = (*s)->GetMaterialHandle().Get();
                // same turns false at the first sub-mesh whose handle differs from the one before,
                // and stays false.
                same = same && (!found || handle == worn);
                worn = handle;
                found = true;
            }
        }
        // For example, sub-meshes wearing A and B give null, and a tree with no matching model
        // also gives null.
        return found && same ? worn : nullptr;
    }

    // The named material's handle, compared by pointer with what the sub-meshes wear.
    static const ResourceHandle* Material(const char* scope, const String& name)
    {
        return GetMaterial(s_bed->group.Get(), StringId(name.CStr()), StringId(scope)).GetObject();
    }

    // The tile tag a ray straight down through (x, z) hits among the toppings.
    const TileCollisionTag* PickTopping(const Vector3& at)
    {
        // Only the topping group is tested, so buildings or walkers on a tile do not stop the ray.
        CollisionFilter filter(&physics.GetGroupRegistry());
        filter.AddGroup(StringId("ToppingCollisionGroup"));
        RayHit hit;
        // The ray runs from 500 above to 500 below the point. A non-zero result counts as no hit,
        // here and in the collapse test.
        if (physics.RayTest(at + Vector3(0, 500, 0), at - Vector3(0, 500, 0), hit, &filter) != 0)
            return nullptr;
        // The collision object's user value carries a pointer to the tile's tag.
        return reinterpret_cast<const TileCollisionTag*>(hit.object->GetUserValue());
    }

    void Draw(const char* image)
    {
        PerspectiveCameraNode* camera = scene->GetActiveCamera();
        ASSERT_NE(camera, nullptr);
        // Matches the target's 2:1 shape so the picture is not stretched.
        camera->GetPerspectiveCamera()->SetAspectRatio(float(kWidth) / float(kHeight));
        // Halfway in towards the board's middle, so that the buildings show.
        camera->SetTranslation(camera->GetTranslation() * 0.5f);
        // World matrices are refreshed after the camera moves, before the scene is submitted.
        scene->Update();
        RenderDevice* device = s_owner->Get();
        OwnerPtr<SceneRenderer> renderer = CreateSceneRenderer(device);
        renderer->SetShadowLevel(0);
        RenderTargetPool* pool = device->GetRenderTargetPool();
        // A colour target the size of the window, released at the end so the next Draw can create
        // it again.
        RenderTargetRef target = pool->Create(StringId("Tiles"), kWidth, kHeight, kTextureA8R8G8B8, 0, 1);
        device->BeginRenderTarget(target.Get());
        // The first test compares tile centre pixels against this same colour to prove that each
        // tile drew something.
        device->Clear(Colour(0.55f, 0.65f, 0.8f, 1.0f), 3);
        SubmitScene(*scene, *renderer);
        device->EndRenderTarget();
        // Fills pixels with four floats per pixel, row by row, which the first test reads at (y *
        // kWidth + x) * 4.
        ASSERT_EQ(device->GetGpuDevice()->ReadSurface(
                      target->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0), pixels),
                  Platform::kGpuOk);
        // Saves the picture under the given name for inspection.
        WriteRenderTestImage(image, pixels, kWidth, kHeight);
        pool->Release(target.Get());
    }

    // Created in SetUpTestSuite and released in TearDownTestSuite.
    static ContentTestBed* s_bed;
    static OwnerPtr<RenderDeviceOwner> s_owner;
    static Platform::PosixAsyncFileIo s_io;

    TileContext context;
    RecordingMatchAudio audio;
    NullProgressReader progress;
    OwnerPtr<MatchFacade> match;
    KeyRecordingParticleFactory particleFactory;
    OwnerPtr<Scene> scene;
    TransformNode* container = nullptr;
    PhysicsWorld physics;
    RecordingTileWorld world;
    // Every tile made by Make draws from this one generator, built with the value 5.
    ViewRandom random{5};
    std::vector<SharedPtr<VisualTile>> tiles;
    std::vector<float> pixels;
};

ContentTestBed* VisualTileTest::s_bed = nullptr;
OwnerPtr<RenderDeviceOwner> VisualTileTest::s_owner;
Platform::PosixAsyncFileIo VisualTileTest::s_io;

} // namespace

// Makes all ten tiles, checks each model, layer material, height and rotation, then adds
// buildings, renders, and checks the anchor, bounds and drawn pixels.
TEST_F(VisualTileTest, IntactAndCrackedTilesOfEveryOwnerShowTheirModelAndLayerMaterial)
{
    for (uint32_t column = 0; column < kColumns; ++column)
    {
        for (uint32_t row = 0; row < kRows; ++row)
        {
            VisualTile& tile = Make(column, row);
            // Row 1 holds the one-layer tiles.
            const bool cracked = row == 1;
            const std::string where = Prefix(column) + (cracked ? " cracked" : " intact");
            // The owner's model, cracked for the one-layer tile although its
            // state is present.
            const std::string scope = Prefix(column) + (cracked ? "_tile_cracked" : "_tile");
            TransformNode* model =
                FindNodeByName(Visual(scope.c_str())->GetRoot(), StringId("tile_TRANSFORM"));
            ASSERT_NE(model, nullptr) << where;
            // The tile reports its model node id as prefix + "_tile_TRANSFORM".
            const StringId column_model(tile.GetTileModelNodeId());
            EXPECT_EQ(column_model, StringId((Prefix(column) + "_tile_TRANSFORM").c_str()));
            // The layer material follows the layer count at theme 0: LayerMaterial(3, 0) for the
            // intact tile, LayerMaterial(1, 0) for the cracked one.
            EXPECT_EQ(WornMaterial(tile.GetTileNode(), column_model),
                      Material("TileLayerTextures", TileMaterialNames::LayerMaterial(cracked ? 1 : 3, 0)))
                << where;
            // The location rises 6 per layer: 18 for three layers, 6 for one.
            EXPECT_EQ(tile.GetLocationNode()->GetTranslation().y, (cracked ? 1 : 3) * 6.0f) << where;
            // One tile model, rotated by whole sixths.
            size_t roots = 0;
            // Counts direct children named TN_Tile, so a rebuild that left an old model behind
            // would count 2.
            for (SceneNode* child : tile.GetLocationNode()->GetChildren())
                roots += child->GetName() == StringId("TN_Tile");
            EXPECT_EQ(roots, 1u) << where;
            TransformNode* rotate = FindNodeByName(tile.GetTileNode(), StringId("tile_ROTATE"));
            ASSERT_NE(rotate, nullptr) << where;
            const int sector = tile.GetRotationSector();
            EXPECT_GE(sector, 0);
            EXPECT_LE(sector, 5);
            // The angle is the sector times π/3. For example, sector 2 gives about 2.0944 radians.
            EXPECT_NEAR(tile.GetRotation(), sector * 3.14159265f / 3.0f, 1e-5f) << where;
        }
    }
    // Each tile carries one building or its soldiers, in its look of the day.
    T(0, 0).AddHarvester();
    T(0, 0).SetHarvesterActive(true);
    T(1, 0).AddCannon();
    T(1, 0).AddBarrack();
    T(1, 0).SetCannonActive(true);
    T(2, 0).SetTotalSoldiers(3);
    T(2, 0).SetActiveSoldiers(3);
    T(3, 0).AddBarrack();
    // A rebuild is needed for the new buildings and soldiers to appear before drawing.
    for (SharedPtr<VisualTile>& tile : tiles)
        tile->Rebuild();
    Draw("visual_tiles");

    // The anchor is the animated node's place; the box is the hexagon's
    // flat extent at the tile's top.
    VisualTile& first = *tiles[0];
    const Vector3 anchor =
        FindNodeByName(first.GetTileNode(), StringId("tile_ANIM"))->GetWorldMatrix().GetTranslation();
    // The anchor's x and y must match the animated node's world position exactly.
    EXPECT_EQ(first.GetAnchorPosition().y, anchor.y);
    EXPECT_EQ(first.GetAnchorPosition().x, anchor.x);
    const Vector3 top = first.GetTileNode()->GetWorldMatrix().GetTranslation();
    // Tile (0, 0) has three layers, so 3 × 6 = 18.
    EXPECT_FLOAT_EQ(top.y, 18.0f);
    // The box is as wide as Make's column step, and its far z edge is half a row (13.5) beyond the
    // tile's centre.
    EXPECT_FLOAT_EQ(first.GetBounds().Max().x - first.GetBounds().Min().x, 23.3f);
    EXPECT_FLOAT_EQ(first.GetBounds().Min().y, 18.0f);
    EXPECT_FLOAT_EQ(first.GetBounds().Max().z, top.z + 13.5f);

    // Every tile drew: the pixel at its centre is not the background.
    PerspectiveCamera& camera = *scene->GetActiveCamera()->GetPerspectiveCamera();
    Matrix4 viewProjection;
    // View times projection, used below with the point as a row vector.
    Matrix4::Multiply(viewProjection, camera.GetView(), camera.GetProjection(*s_owner->Get()));
    for (const SharedPtr<VisualTile>& tile : tiles)
    {
        // A point slightly off the anchor, 5 along x and z and half a unit up, so it falls on the
        // tile's top.
        const Vector3 p = tile->GetAnchorPosition() + Vector3(5.0f, 0.5f, 5.0f);
        float clip[4];
        for (int c = 0; c < 4; ++c)
            clip[c] = p.x * viewProjection(0, c) + p.y * viewProjection(1, c) + p.z * viewProjection(2, c) +
                      viewProjection(3, c);
        // Maps normalised coordinates from [-1, 1] to pixels, with y flipped because image rows
        // run downward. For example, (0, 0) becomes pixel (320, 160).
        const auto x = static_cast<uint32_t>((clip[0] / clip[3] + 1.0f) * 0.5f * kWidth);
        const auto y = static_cast<uint32_t>((1.0f - clip[1] / clip[3]) * 0.5f * kHeight);
        ASSERT_LT(x, kWidth);
        ASSERT_LT(y, kHeight);
        const float* c = &pixels[(y * kWidth + x) * 4];
        // The summed channel distance from the clear colour must exceed 0.05.
        EXPECT_GT(std::abs(c[0] - 0.55f) + std::abs(c[1] - 0.65f) + std::abs(c[2] - 0.8f), 0.05f)
            << "tile " << tile->GetTile().GetPosition().column << "," << tile->GetTile().GetPosition().row;
    }
}

// One empire tile goes through building, cannon, harvester and soldier changes, and is checked for
// materials, emissive lists and picking groups.
TEST_F(VisualTileTest, BuildingsAndSoldiersWearTheirDayNightAndInactiveMaterials)
{
    VisualTile& tile = Make(1, 0); // empire
    Tile& t = T(1, 0);
    t.AddBarrack();
    t.SetBarrackActive(true);
    // RefreshAll picks up the barrack added to the model tile.
    tile.RefreshAll();
    ASSERT_TRUE(tile.IsBarrackShown());
    EXPECT_FALSE(tile.IsCannonShown());
    // An active barrack puts the tile on the building emissive list.
    EXPECT_TRUE(world.Lists(EmissiveList::Building, &tile));
    // The cannon joins the barrack: the combined model, and the building
    // object enters picking.
    t.AddCannon();
    tile.ShowCannon();
    EXPECT_TRUE(tile.IsCannonShown());
    EXPECT_NE(FindNodeByName(tile.GetCannonBarrackNode(), StringId("cannonbarrack_TRANSFORM")), nullptr);
    EXPECT_TRUE(tile.GetCollisionObject(3)->IsInWorld());

    t.AddHarvester();
    tile.ShowHarvester();
    t.SetTotalSoldiers(3);
    tile.UpdateWalkerModel();
    ASSERT_TRUE(tile.IsWalkerShown());
    EXPECT_TRUE(tile.GetCollisionObject(2)->IsInWorld());

    struct Case
    {
        bool night, cannon, barrack, harvester;
        uint32_t activeSoldiers;
        const char* building;
        const char* harvesterMaterial;
        const char* walker;
    };
    // The cannon's activity drives the cannon-barrack's active flag, and the barrack's drives its
    // barrack flag. For example, row 2 (cannon off, barrack on, day) expects "_inactive_daytime",
    // and row 3's inactive harvester at night expects "_inactive".
    const Case cases[] = {
        {false, true, true, true, 3, "empire_cannonbarrack_daytime", "empire_harvester_daytime",
         "empire_walker_daytime"},
        {false, false, true, true, 0, "empire_cannonbarrack_inactive_daytime", "empire_harvester_daytime",
         "empire_walker_inactive"},
        {true, true, false, false, 2, "empire_cannonbarrack_nighttime_inactive", "empire_harvester_inactive",
         "empire_walker_nighttime"},
        {true, false, false, true, 0, "empire_cannonbarrack_inactive", "empire_harvester_nighttime",
         "empire_walker_inactive"},
    };
    for (const Case& c : cases)
    {
        t.SetCannonActive(c.cannon);
        t.SetBarrackActive(c.barrack);
        t.SetHarvesterActive(c.harvester);
        t.SetActiveSoldiers(c.activeSoldiers);
        // Each visual keeps its own night flag, so all three are set.
        tile.SetBuildingNight(c.night);
        tile.SetHarvesterNight(c.night);
        tile.SetWalkerNight(c.night);
        // Update applies the new activity and night flags before the materials are read.
        tile.Update();
        EXPECT_EQ(WornMaterial(tile.GetBuildingNode(), StringId()), Material("materials", String(c.building)))
            << c.building;
        EXPECT_EQ(WornMaterial(tile.GetHarvesterNode(), StringId()),
                  Material("materials", String(c.harvesterMaterial)))
            << c.harvesterMaterial;
        EXPECT_EQ(WornMaterial(tile.GetWalkerNode(), StringId()), Material("materials", String(c.walker)))
            << c.walker;
    }

    // Soldiers that become active switch to the active clip at a random
    // point; the picking group follows who may move them.
    match->SetCurrentPlayer(1);
    // With player 1, the tile's owner, as current: no active soldiers puts the walker object in
    // the immovable group, and three active soldiers put it in the movable one.
    t.SetActiveSoldiers(0);
    tile.Update();
    EXPECT_EQ(tile.GetCollisionObject(2)->GetGroupName(), StringId("ImmovableWalkerCollisionGroup"));
    t.SetActiveSoldiers(3);
    tile.Update();
    EXPECT_EQ(tile.GetCollisionObject(2)->GetGroupName(), StringId("WalkerCollisionGroup"));
    // The soldiers becoming active started a walker clip.
    ASSERT_NE(tile.GetWalkerAnimation(), nullptr);

    // All soldiers gone: model and picking volume go.
    t.SetTotalSoldiers(0);
    // With zero soldiers, the model, its node, its picking object and its emissive entry all go.
    tile.UpdateWalkerModel();
    EXPECT_FALSE(tile.IsWalkerShown());
    EXPECT_EQ(FindNodeByName(tile.GetLocationNode(), StringId("TN_Walker")), nullptr);
    EXPECT_FALSE(tile.GetCollisionObject(2)->IsInWorld());
    EXPECT_FALSE(world.Lists(EmissiveList::Walker, &tile));

    // A rebuild takes the tile off the emissive lists and puts back what it
    // shows again.
    tile.SetBuildingNight(true);
    // A rebuild resets the building's night flag and puts the tile back on the building and
    // harvester lists, because both are still shown.
    tile.Rebuild();
    EXPECT_FALSE(tile.IsBuildingNight());
    EXPECT_TRUE(world.Lists(EmissiveList::Building, &tile));
    EXPECT_TRUE(world.Lists(EmissiveList::Harvester, &tile));
}

TEST_F(VisualTileTest, OverlaysSwitchByTheBuildMenuAndTheRangeDisplay)
{
    // Column 0 belongs to player 0, the only local player.
    VisualTile& tile = Make(0, 0); // the local player's
    size_t count = 0;
    const char* const* names = WorldContentCatalogue::HighlightNames(count);
    // Names of the visible states in catalogue order, each followed by a space; "" when nothing
    // shows.
    auto shown = [&]()
    {
        std::string states;
        for (uint32_t i = 0; i < count; ++i)
            states += tile.IsHighlightVisible(i) ? std::string(names[i]) + " " : "";
        return states;
    };
    // All 43 cloned under the location node, all hidden, and they survive a
    // rebuild.
    for (uint32_t i = 0; i < count; ++i)
        ASSERT_NE(tile.GetLocationNode()->FindChild(StringId(names[i])), nullptr) << names[i];
    EXPECT_EQ(shown(), "");
    // The state shown before a rebuild is still shown after it.
    tile.ShowOnlyHighlight(12);
    tile.Rebuild();
    EXPECT_EQ(shown(), "action_move_walker_goal ");

    // A disabled item on the focus tile shows its unavailable state.
    Player& local = *match->GetPlayer(0);
    // With this tile as player 0's focus, item 3 shows its unavailable focus state, as in the
    // rules table.
    local.SetFocusTile(&T(0, 0), 0);
    tile.ShowBuildHighlight(3);
    EXPECT_EQ(shown(), "action_build_cannon_highlight_unavailable ");

    // Another player's pending shot, seen here.
    match->SetCurrentPlayer(1);
    Player& remote = *match->GetPlayer(1);
    remote.SetMoveSource(&T(0, 0));
    // With player 1 current and this tile as its move source, item 8 shows the remote source
    // overlay from the rules table.
    match->GetBuildMenu().SetButtonState(8, 1);
    tile.ShowBuildHighlight(8);
    EXPECT_EQ(shown(), "enemy_fire_cannon_source ");
    remote.SetMoveSource(nullptr);
    // Moving player 1's marker from source to target switches to the goal overlay.
    remote.SetMoveTarget(&T(0, 0));
    tile.ShowBuildHighlight(8);
    EXPECT_EQ(shown(), "enemy_fire_cannon_goal ");

    // The range display holds the build highlight off until it is locked
    // again.
    tile.ShowSelfDestructDamage();
    // While a range display is showing, ShowBuildHighlight leaves it in place; each range call
    // replaces the one before.
    tile.ShowBuildHighlight(8);
    EXPECT_EQ(shown(), "action_self_destruct_damage ");
    tile.ShowCannonRange(T(1, 0));
    EXPECT_EQ(shown(), "action_build_cannon_range_unavailable ");
    tile.ShowOutOfRange();
    EXPECT_EQ(shown(), "out_of_range ");
    // Once locked again, the build highlight applies and shows the same goal overlay as before.
    tile.LockBuildHighlight();
    tile.ShowBuildHighlight(8);
    EXPECT_EQ(shown(), "enemy_fire_cannon_goal ");

    // Switched off: cleared, and nothing shows until switched on.
    tile.SetHighlightsEnabled(false);
    EXPECT_EQ(shown(), "");
    tile.ShowBuildHighlight(8);
    EXPECT_EQ(shown(), "");
    tile.SetHighlightsEnabled(true);
    tile.ShowBuildHighlight(8);
    EXPECT_EQ(shown(), "enemy_fire_cannon_goal ");
}

TEST_F(VisualTileTest, AnimationsKeepTheirTimeAcrossARebuildAndLoopingOnesStay)
{
    // Column 2 is the pirates' tile, with an active harvester.
    VisualTile& tile = Make(2, 0); // pirates
    T(2, 0).AddHarvester();
    T(2, 0).SetHarvesterActive(true);
    tile.RefreshAll();
    // From here on, each Update moves clips on by 0.1.
    context.frameDelta = 0.1f;

    tile.PlayAnimation(22);
    // A second clip of the same type is started; the later entry is the one GetAnimationTime
    // reads.
    SharedPtr<AnimationPlayer> later = tile.PlayAnimation(22);
    ASSERT_GT(later->GetLength(), 0.3f);
    tile.Update();
    // The time is set after Update, so the check sees exactly 0.05.
    later->SetTime(0.05f);
    // The later of two entries of a type answers.
    EXPECT_FLOAT_EQ(tile.GetAnimationTime(22), 0.05f);

    SharedPtr<AnimationPlayer> drop = tile.PlayAnimation(35);
    tile.Update();
    tile.Update();
    const float time = tile.GetAnimationTime(35);
    // Two Updates of 0.1 each give 0.2.
    EXPECT_NEAR(time, 0.2f, 1e-5f);
    // Changing the layer count and rebuilding keeps clip 35's time, and the next Update continues
    // from it: 0.2 becomes 0.3.
    T(2, 0).SetLayers(2);
    tile.Rebuild();
    EXPECT_FLOAT_EQ(tile.GetAnimationTime(35), time);
    tile.Update();
    EXPECT_NEAR(tile.GetAnimationTime(35), time + 0.1f, 1e-5f);

    // The power harvest loops and stays; meanwhile the idle clip rests.
    tile.PlayAnimation(21);
    const float idle = tile.GetHarvesterIdleAnimation()->GetTime();
    // 200 Updates at 0.1 run 20 seconds. Clips 22 and 35 are gone by then, while the looping clip
    // 21 remains and holds the idle clip still.
    for (int i = 0; i < 200; ++i)
        tile.Update();
    EXPECT_FALSE(tile.HasNoAnimationOf(21));
    EXPECT_TRUE(tile.HasNoAnimationOf(22));
    EXPECT_TRUE(tile.HasNoAnimationOf(35));
    EXPECT_FLOAT_EQ(tile.GetHarvesterIdleAnimation()->GetTime(), idle);
    // Once 21 is removed, the idle clip advances again.
    tile.RemoveAnimation(21);
    tile.Update();
    EXPECT_NE(tile.GetHarvesterIdleAnimation()->GetTime(), idle);
}

TEST_F(VisualTileTest, ACollapsedTileIsNoLongerPickedAndLaterCallsLeaveItsObjectsAlone)
{
    // The one-layer empire tile collapses; the intact tile at (0, 0) serves as its neighbour.
    VisualTile& tile = Make(1, 1); // empire, cracked
    VisualTile& other = Make(0, 0);
    // Refreshes world matrices so the tiles' collision objects sit at their locations before
    // picking.
    scene->Update();
    tile.Update();
    other.Update();
    const Vector3 at = tile.GetLocationNode()->GetWorldMatrix().GetTranslation();
    // A ray down through the tile's location hits its topping, tagged with kind 0 and the tile's
    // own column and row.
    const TileCollisionTag* picked = PickTopping(at);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->kind, 0u);
    EXPECT_EQ(picked->column, 1u);
    EXPECT_EQ(picked->row, 1u);

    // The collapse adds broken chunks, a collapse effect at the spawn locator, and clips 1 and 11,
    // and it stops the tile being picked.
    tile.StartCollapse(1, 11);
    EXPECT_NE(FindNodeByName(tile.GetTileNode(), StringId("broken_chunk01")), nullptr);
    TransformNode* locator = FindNodeByName(tile.GetTileNode(), StringId("particle_SPAWN01"));
    ASSERT_NE(locator, nullptr);
    EXPECT_NE(locator->FindChild(StringId("tile_collapse_01")), nullptr);
    EXPECT_FALSE(tile.HasNoAnimationOf(1));
    EXPECT_FALSE(tile.HasNoAnimationOf(11));
    EXPECT_EQ(PickTopping(at), nullptr);
    // The neighbour's topping can still be picked.
    const TileCollisionTag* neighbour =
        PickTopping(other.GetLocationNode()->GetWorldMatrix().GetTranslation());
    ASSERT_NE(neighbour, nullptr);
    EXPECT_EQ(neighbour->column, 0u);

    // Nothing after the collapse reaches for the destroyed objects.
    T(1, 1).SetTotalSoldiers(2);
    T(1, 1).SetActiveSoldiers(2);
    T(1, 1).AddCannon();
    tile.Update();
    tile.ShowWalker();
    tile.HideWalker();
    tile.ShowCannon();
    tile.ShowCannonBarrack();
    tile.Update();
    EXPECT_EQ(tile.GetCollisionObject(0), nullptr);
    RayHit hit;
    // Even without a filter, nothing is hit at the collapsed tile.
    EXPECT_NE(physics.RayTest(at + Vector3(0, 500, 0), at - Vector3(0, 500, 0), hit), 0);
}

TEST_F(VisualTileTest, NeutralTilesKeepTheirVegetationAcrossRebuildsAndTheCollapse)
{
    // Column 4 has no owner; column 3 is owned.
    VisualTile& neutral = Make(4, 0);
    VisualTile& owned = Make(3, 0);
    // Lists "locator:name id" for each child of the three vegetation locators; a locator that is
    // absent adds nothing.
    auto placed = [](VisualTile& tile)
    {
        std::vector<std::string> models;
        for (const auto& key : {"vegetation_locator01", "vegetation_locator02", "vegetation_locator03"})
        {
            TransformNode* locator = FindNodeByName(tile.GetLocationNode(), StringId(key));
            for (SceneNode* child : locator != nullptr ? locator->GetChildren() : Vector<SceneNode*>())
                models.push_back(std::string(key) + ":" + std::to_string(child->GetName().GetValue()));
        }
        return models;
    };
    // What was chosen stands on the locators; owned tiles carry nothing.
    size_t chosen = 0;
    // Sums the spawns the tile chose for each locator.
    for (const auto& key : {"vegetation_locator01", "vegetation_locator02", "vegetation_locator03"})
    {
        const Vector<VegetationSpawn>* spawns = neutral.GetVegetationChoice().Find(StringId(key));
        chosen += spawns != nullptr ? spawns->Size() : 0;
    }
    const std::vector<std::string> first = placed(neutral);
    // Each chosen spawn stands as exactly one child.
    EXPECT_EQ(first.size(), chosen);
    EXPECT_TRUE(placed(owned).empty());
    EXPECT_EQ(owned.GetTreeCount(), 0);

    const int trees = neutral.GetTreeCount();
    neutral.Rebuild();
    // A rebuild places the same models in the same order and keeps the tree count.
    EXPECT_EQ(placed(neutral), first);
    EXPECT_EQ(neutral.GetTreeCount(), trees);
    // The collapse keeps the tree count and the number of placed models.
    neutral.StartCollapse(0, 10);
    EXPECT_EQ(neutral.GetTreeCount(), trees);
    EXPECT_EQ(placed(neutral).size(), first.size());

    // A tile taken over loses its plants and trees at its rebuild.
    T(4, 0).SetOwner(0);
    neutral.Rebuild();
    EXPECT_TRUE(placed(neutral).empty());
    EXPECT_EQ(neutral.GetTreeCount(), 0);
}

TEST_F(VisualTileTest, AMissingCollisionShapeFailsTheTile)
{
    // An empty root group with no content, so the tile finds no collision shapes.
    OwnerPtr<ResourceGroup> bare = ResourceGroup::CreateRoot(StringId("Bare").GetValue());
    auto* location =
        static_cast<TransformNode*>(container->CreateChildOfKind(0, StringId("TN_TileLocation_0_0")));
    VisualTileSetup setup;
    setup.context = &context;
    setup.tile = &T(0, 0);
    setup.location = location;
    setup.group = bare.Get();
    setup.physics = &physics;
    setup.world = &world;
    setup.random = &random;
    String missing;
    EXPECT_FALSE(VisualTile::Create(setup, missing));
    // Create reports the first missing shape by name.
    EXPECT_STREQ(missing.CStr(), "TileToppingCollisionShape");
}

TEST_F(VisualTileTest, EffectsPlayUnderTheirNodesWithTheFactionsConfiguration)
{
    // Column 3 is the cartel's tile, with cannon, harvester and one soldier for the effects to
    // attach to.
    VisualTile& tile = Make(3, 0); // cartel
    T(3, 0).AddCannon();
    T(3, 0).AddHarvester();
    T(3, 0).SetTotalSoldiers(1);
    tile.RefreshAll();
    using Play = void (VisualTile::*)(uint32_t);
    struct Case
    {
        Play play;
        uint32_t faction;
        const char* parent;
        const char* node;
        const char* effect;
    };
    // The configuration follows the faction argument, not the tile's owner: on this cartel tile, a
    // takeover with 0 asks for TileTakeover_Kangaroo. An empty parent means the node hangs
    // directly under the location node.
    const Case cases[] = {
        {&VisualTile::PlayTakeoverEffect, 0, "", "take_over_effect", "TileTakeover_Kangaroo"},
        {&VisualTile::PlayCannonHitEffect, 9, "", "cannon_impact_effect", "Canon_Hit_Neutral"},
        {&VisualTile::PlayTileDropEffect, 1, "", "tile_drop_effect", "Tile_Drop_Empire"},
        {&VisualTile::PlayPowerHarvestDropEffect, 2, "", "tile_drop_effect",
         "Tile_Drop_Powerharvest_Pirates"},
        {&VisualTile::PlayBrokenDropEffect, 3, "", "tile_drop_broken_effect", "Tile_Drop_Broken_Kartel"},
        {&VisualTile::PlayBuildBarrackEffect, 3, "cannonbarrack_TRANSFORM", "build_barrack_effect",
         "Build_Cannonbarrack_Kartel"},
        {&VisualTile::PlayBuildCannonEffect, 3, "cannonbarrack_TRANSFORM", "build_cannon_effect",
         "Build_Cannonbarrack_Kartel"},
        {&VisualTile::PlayBuildHarvesterEffect, 3, "harvester_TRANSFORM", "build_harvester_effect",
         "Build_Harvester_Kartel"},
        {&VisualTile::PlayBuildWalkerEffect, 3, "walker_TRANSFORM", "build_walker_effect",
         "Build_Walker_Kartel"},
        {&VisualTile::PlayTaxiPickupEffect, 3, "walker_TRANSFORM", "taxi_pickup_effect",
         "Taxi_Pickup_Kartel"},
        {&VisualTile::PlayTaxiDropoffEffect, 3, "walker_TRANSFORM", "taxi_dropoff_effect",
         "Taxi_Dropoff_Kartel"},
    };
    auto countUnder = [](SceneNode* parent, const char* name)
    {
        size_t n = 0;
        for (SceneNode* child : parent->GetChildren())
            n += child->GetName() == StringId(name);
        return n;
    };
    for (const Case& c : cases)
    {
        // The keys are cleared so that each call must ask for exactly one configuration.
        particleFactory.keys.clear();
        (tile.*c.play)(c.faction);
        SceneNode* parent = c.parent[0] == '\0' ? tile.GetLocationNode()
                                                : FindNodeByName(tile.GetLocationNode(), StringId(c.parent));
        ASSERT_NE(parent, nullptr) << c.node;
        // At least one, because earlier rows can leave a node of the same name, such as the two
        // tile_drop_effect rows.
        EXPECT_GE(countUnder(parent, c.node), 1u) << c.node;
        ASSERT_EQ(particleFactory.keys.size(), 1u) << c.node;
        EXPECT_EQ(particleFactory.keys[0], StringId(c.effect)) << c.node;
    }
    // Two take-overs in one frame: two nodes, both playing.
    tile.PlayTakeoverEffect(1);
    EXPECT_EQ(countUnder(tile.GetLocationNode(), "take_over_effect"), 2u);

    // Firing: the blast on the building anchor and the flash at the barrel's
    // end.
    particleFactory.keys.clear();
    // Firing asks for two configurations in order, the blast and then the direction, and puts one
    // muzzle-flash node under the building's shell_SPAWN_end.
    tile.PlayCannonFireEffect(3);
    ASSERT_EQ(particleFactory.keys.size(), 2u);
    EXPECT_EQ(particleFactory.keys[0], StringId("Canon_Fire_Kartel"));
    EXPECT_EQ(particleFactory.keys[1], StringId("Canon_FireDirection_Kartel"));
    EXPECT_EQ(countUnder(FindNodeByName(tile.GetBuildingNode(), StringId("shell_SPAWN_end")),
                         "cannon_fire_muzzleflash"),
              1u);
}
