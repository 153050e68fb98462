// The level scene's set-up: the theme's lighting and camera, the faction
// materials, the tile nodes with their visuals, the day clock and the
// graphics options; and the removal of a collapsed tile and the unload.

#include "game/worldview/view/WorldViewImpl.h"

#include "Core/FatalError.h"
#include "Core/Format.h"
#include "DebugText/DebugLineHelper.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Scene/LensNode.h"
#include "Scene/LightNode.h"
#include "Scene/ParticleEffectNode.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/SceneResource.h"
#include "Scene/TransformNode.h"
#include "game/animation/AnimationPlayer.h"
#include "game/animation/FindNodeByName.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/rules/ContentFetch.h"
#include "game/match/rules/GeneralProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchAudio.h"
#include "game/match/turns/MatchFacade.h"
#include "game/worldview/PostProcessSettings.h"
#include "game/worldview/Vegetation.h"
#include "game/worldview/WorldContentCatalogue.h"
#include "game/worldview/tiles/VisualSceneInstance.h"

namespace
{
// Length of the day in the frame units GeneralProperties uses, turned into seconds by frame /
// kDayFrames * cycle duration. With a 600 s cycle, frame 1200 is 300 s.
constexpr float kDayFrames = 2400.0f;
// One of the three particle steps a new level starts with.
constexpr float kParticleWarmUpStep = 1.0f / 30.0f;

// Puts the theme suffix in place of {0}, as in "lighting{0}" or the fog texture path.
String Themed(const char* pattern, const char* suffix)
{
    return String((Format(pattern) << suffix).CStr());
}

// Content the level cannot be shown without is a content fault of the game
// package: the player is told the content could not be loaded.
void ReportMissingContent(const char* what, const String& name)
{
    const String message((Format("The level scene has no {0} \"{1}\".") << what << name).CStr());
    FatalError(kGameContentFatalCode, message);
}

// Kept index for index with kLightKinds, and SetupLighting fills m_lights in this same order.
const char* const kLightNames[kDayLightCount] = {"sun", "directionalLight2", "neutral_tile_ambientLight1"};
const SceneNodeKind kLightKinds[kDayLightCount] = {
    SceneNodeKind::DirectionalLight, SceneNodeKind::DirectionalLight, SceneNodeKind::AmbientLight};
} // namespace

// The x position is the column times kColumnSpacing, and rows run towards negative z. Odd columns
// sit half a row further down, giving the hex offset. Column 2, row 2 gives z = -2 kRowSpacing,
// while column 3, row 2 gives z = -2.5 kRowSpacing. The y value is always 0.
Vector3 WorldViewImpl::GetTilePosition(const Tile& tile)
{
    const ::TilePosition p = tile.GetPosition();
    const float column = static_cast<float>(p.column);
    float z = -(static_cast<float>(p.row) * kRowSpacing);
    if (p.column % 2 == 1)
        z -= kRowSpacing * 0.5f;
    return Vector3{column * kColumnSpacing, 0.0f, z};
}

// Shifts the container back by half the grid on each axis. For a width of 10, columns 0 to 9 end
// up from -5 to 4 column spacings on x. The half-row shift of odd columns is not taken into
// account.
Vector3 WorldViewImpl::GetTileContainerPosition(uint32_t width, uint32_t height)
{
    return Vector3{-(static_cast<float>(width) * 0.5f) * kColumnSpacing, 0.0f,
                   static_cast<float>(height) * 0.5f * kRowSpacing};
}

// Column 4, row 7 gives "TN_TileLocation_4_7".
String WorldViewImpl::TileLocationName(uint32_t column, uint32_t row)
{
    return String((Format("TN_TileLocation_{0}_{1}") << column << row).CStr());
}

// The order matters. SetupLighting sets m_scene, and every later GetScenePointer call relies on
// it. The tile nodes must exist before the scene update, and the scene update must run before
// UpdateSceneBounds reads their world matrices. m_sceneReady is set only once every other step has
// run.
void WorldViewImpl::SetupLevelScene(uint32_t levelTheme, float startSeconds,
                                    const WorldGraphicsSettings& settings)
{
    const ResourceGroup* group = m_context.GetResourceGroup();

    // The developer's override forces themes 0 to 2 with the values 1 to 3.
    const uint32_t forced = m_app.GetVisualTheme();
    // A forced value of 2 picks theme 1. A forced value of 0, or one above 3, keeps the level's
    // own theme.
    m_visualTheme = forced >= 1 && forced <= 3 ? forced - 1 : levelTheme;
    const char* suffix = WorldContentCatalogue::ThemeSuffix(m_visualTheme);

    String failure;
    const String settingsName = Themed("PostProcessSettings{0}", suffix);
    const PostProcessSettings* look =
        FetchTypedContentObject<PostProcessSettings>(group, settingsName.CStr(), "", failure);
    // Both failure paths pass null to m_look, because the settings with a missing curve are
    // dropped after the report.
    if (look == nullptr)
        FatalError(kGameContentFatalCode, failure);
    else if (const char* missing = look->FindMissingCurve())
    {
        ReportMissingContent("curve", String((Format("{0}.{1}") << settingsName << missing).CStr()));
        look = nullptr;
    }
    m_look.SetSettings(look);

    SetupLighting(startSeconds);
    BuildFactionMaterials();

    if (Scene* scene = GetScenePointer())
    {
        // The intro camera clip is started at once and handed to m_introView, which Unload
        // detaches before the player is reset.
        m_introCamera = OwnerPtr<AnimationPlayer>(new AnimationPlayer(
            m_context, scene->GetRoot(), StringId("camera_startgame"), 1.0f, 1.0f, false));
        m_introCamera->Play();
        m_introView.SetPlayer(m_introCamera.Get());
    }

    CreateTileNodes();

    // The HUD indicator waits 2 s at the start of a local player's turn.
    if (MatchFacade* match = m_context.GetMatch())
    {
        const Player* current = match->GetPlayer(match->GetCurrentPlayer());
        if (current != nullptr && current->IsLocal())
            SetHudIndicator(1, 2);
    }

    // Brings the world matrices of the new location nodes up to date for UpdateSceneBounds below.
    if (Scene* scene = GetScenePointer())
        scene->Update();

    // A start inside the night shows every night light from the first frame.
    if (GeneralProperties::GetLoaded() != nullptr)
    {
        const float duration = GeneralProperties::GetDayNightCycleDuration();
        // Both frames become seconds within the cycle. With a 600 s cycle, frames 1800 and 2200
        // give the range 450 to 550 s, so a wrapped m_dayStart of 500 turns every night light on.
        // The range is half-open, so a start exactly at nightEnd leaves the lights off.
        const float nightStart = GeneralProperties::GetLightsOnEndFrame() / kDayFrames * duration;
        const float nightEnd = GeneralProperties::GetLightsOffStartFrame() / kDayFrames * duration;
        if (nightStart <= m_dayStart && m_dayStart < nightEnd)
            SwitchAllNightLightsOn();
    }

    UpdateSceneBounds();
    // The effects placed with the level (clouds, smoke) show already under
    // way in the first frame instead of all starting from nothing.
    for (int step = 0; step < 3; ++step)
        UpdateParticles(kParticleWarmUpStep);
    StartEntrySound();
    ApplyGraphicsSettings(settings);
    m_sceneReady = true;
}

// Takes the scene from the app and stops after a report if there is none. Otherwise it
// instantiates the themed lighting and the "camera_out" scene under the root, then starts the day
// clip on the root. Each missing node, camera or light is reported, but the search carries on. The
// camera is made active only if one was found.
void WorldViewImpl::SetupLighting(float startSeconds)
{
    const ResourceGroup* group = m_context.GetResourceGroup();
    const char* suffix = WorldContentCatalogue::ThemeSuffix(m_visualTheme);
    m_scene = m_app.GetScene();
    Scene* scene = GetScenePointer();
    if (scene == nullptr)
    {
        ReportMissingContent("game scene", String("RIRScene"));
        return;
    }
    TransformNode* root = scene->GetRoot();
    const String lighting = Themed("lighting{0}", suffix);
    InstantiateVisualScene(group, root, StringId(lighting));
    InstantiateVisualScene(group, root, StringId("camera_out"));
    CollectBirdPaths();
    m_dayStart = StartDayAnimation(startSeconds);
    m_fogTexture =
        GetTexture(group, StringId(Themed("Graphics/Textures/World/fog{0}.tga", suffix)), StringId());

    m_cameraRig = FindNodeByName(root, StringId("camera_TRANSFORM"));
    if (m_cameraRig == nullptr)
        ReportMissingContent("node", String("camera_TRANSFORM"));
    m_camera = static_cast<PerspectiveCameraNode*>(
        FindNodeOfKind(root, SceneNodeKind::PerspectiveCamera, StringId("Camera")));
    if (m_camera == nullptr)
        ReportMissingContent("perspective camera", String("Camera"));
    SetupCamera();

    // An orthographic ShadowCamera is preferred, and a perspective one of the same name is the
    // fallback. Either kind is read through LensNode.
    SceneNode* shadow = FindNodeOfKind(root, SceneNodeKind::OrthographicCamera, StringId("ShadowCamera"));
    if (shadow == nullptr)
        shadow = FindNodeOfKind(root, SceneNodeKind::PerspectiveCamera, StringId("ShadowCamera"));
    // The shadow override is set only when both the renderer and a shadow camera exist. Unload
    // clears it again.
    if (SceneRenderer* renderer = m_app.GetSceneRenderer(); renderer != nullptr && shadow != nullptr)
        renderer->SetShadowCameraOverride(static_cast<LensNode*>(shadow)->GetCamera());

    for (int light = 0; light < kDayLightCount; ++light)
    {
        m_lights[light] =
            static_cast<LightNode*>(FindNodeOfKind(root, kLightKinds[light], StringId(kLightNames[light])));
        if (m_lights[light] == nullptr)
            ReportMissingContent("light", String(kLightNames[light]));
    }
    if (m_camera != nullptr)
        scene->SetActiveCamera(m_camera);
}

// Returns 0 and creates no day player when there is no scene or the duration is not positive; the
// negated test also catches NaN. Otherwise the start is wrapped into the cycle. For a 600 s cycle,
// 1450 becomes 250, while exactly 600 stays at 600 and negative starts are left unchanged.
float WorldViewImpl::StartDayAnimation(float startSeconds)
{
    Scene* scene = GetScenePointer();
    const float duration =
        GeneralProperties::GetLoaded() != nullptr ? GeneralProperties::GetDayNightCycleDuration() : 0.0f;
    if (scene == nullptr || !(duration > 0.0f))
        return 0.0f;
    float start = startSeconds;
    while (start > duration)
        start -= duration;
    const String name = Themed("lighting{0}", WorldContentCatalogue::ThemeSuffix(m_visualTheme));
    m_dayAnimation = OwnerPtr<AnimationPlayer>(
        new AnimationPlayer(m_context, scene->GetRoot(), StringId(name), 1.0f, 1.0f, true));
    const float length = m_dayAnimation->GetLength();
    // One pass of the clip per day-night cycle.
    m_dayAnimation->SetSpeed(length / duration);
    m_dayAnimation->SetTime(start / duration * length);
    m_dayAnimation->Play();
    m_dayView.SetPlayer(m_dayAnimation.Get());
    return start;
}

// Builds TN_LevelMap under the root and TN_TileContainer under that, then adds the optional cloud
// deck. Next comes one location node and visual for each present tile, then the arrow and
// indicators, which need the container. Every visual is rebuilt once all of them exist. Nothing is
// created without a scene and a grid.
void WorldViewImpl::CreateTileNodes()
{
    Scene* scene = GetScenePointer();
    MatchFacade* match = m_context.GetMatch();
    const MapGrid* grid = match != nullptr ? match->GetMapGrid() : nullptr;
    if (scene == nullptr || grid == nullptr)
        return;
    TransformNode* root = scene->GetRoot();
    m_levelMap = static_cast<TransformNode*>(root->CreateChildOfKind(0, StringId("TN_LevelMap")));
    m_tileContainer =
        static_cast<TransformNode*>(m_levelMap->CreateChildOfKind(0, StringId("TN_TileContainer")));

    if (m_app.AreCloudsEnabled())
    {
        const String clouds = Themed("Clouds{0}", WorldContentCatalogue::ThemeSuffix(m_visualTheme));
        const ParticleConfigurationKey key{StringId(clouds), StringId("Clouds")};
        m_cloudDeck = root->CreateChildWithInstance(m_context.GetResourceGroup(), key, StringId("cloud_deck"),
                                                    m_particles);
        if (m_cloudDeck != nullptr)
            m_cloudDeck->SetTranslation(Vector3{-25.0f, 0.0f, 0.0f});
    }

    const uint32_t width = grid->GetWidth();
    const uint32_t height = grid->GetHeight();
    m_gridRows = height;
    m_tileContainer->SetTranslation(GetTileContainerPosition(width, height));

    // Clearing before the resize leaves every slot empty, so slots of absent or missing tiles stay
    // null. Both arrays are indexed by ViewGridSlot of the tile's position.
    m_viewGrid.Clear();
    m_viewGrid.Resize(width * height);
    m_tileLocations.Clear();
    m_tileLocations.Resize(width * height);
    for (uint32_t column = 0; column < width; ++column)
    {
        for (uint32_t row = 0; row < height; ++row)
        {
            const Tile* tile = grid->TileAtPosition(::TilePosition{column, row});
            if (tile == nullptr || tile->GetState() != kTileStatePresent)
                continue;
            TransformNode* location = static_cast<TransformNode*>(
                m_tileContainer->CreateChildOfKind(0, StringId(TileLocationName(column, row))));
            location->SetTranslation(GetTilePosition(*tile));
            m_tileLocations[ViewGridSlot(tile->GetPosition())] = location;
            CreateTileVisual(*tile, location);
        }
    }
    CreateArrowAndIndicators();
    RebuildTileVisuals();
}

void WorldViewImpl::CreateTileVisual(const Tile& tile, TransformNode* location)
{
    MatchFacade* match = m_context.GetMatch();
    // The visual is given the grid's own non-const tile at that position, not the const tile it
    // was passed.
    Tile* shown = match != nullptr ? match->GetMapGrid()->TileAtPosition(tile.GetPosition()) : nullptr;
    if (shown == nullptr)
        return;
    String failure;
    const String vegetationName = Themed("vegetation{0}", WorldContentCatalogue::ThemeSuffix(m_visualTheme));
    VisualTileSetup setup;
    setup.context = &m_context;
    setup.tile = shown;
    setup.location = location;
    setup.group = m_context.GetResourceGroup();
    // A vegetation fetch that fails leaves setup.vegetation null, and its failure text is not
    // used.
    setup.vegetation = FetchTypedContentObject<Vegetation>(setup.group, vegetationName.CStr(), "", failure);
    setup.theme = m_visualTheme;
    setup.physics = m_context.GetPhysicsWorld();
    setup.world = this;
    setup.random = &m_random;
    String missing;
    SharedPtr<VisualTile> visual = VisualTile::Create(setup, missing);
    // A visual that could not be created reports the missing collision shape and leaves its slot
    // empty.
    if (!visual)
    {
        ReportMissingContent("collision shape", missing);
        return;
    }
    m_viewGrid[ViewGridSlot(tile.GetPosition())] = visual;
}

void WorldViewImpl::AddToEmissiveList(EmissiveList list, VisualTile* tile)
{
    // The night-light lists are keyed by the tile's index, not by its view grid slot.
    m_nightLights.Add(list, tile->GetTile().GetIndex());
}

void WorldViewImpl::RemoveFromEmissiveList(EmissiveList list, VisualTile* tile)
{
    m_nightLights.Remove(list, tile->GetTile().GetIndex());
}

void WorldViewImpl::RebuildTileVisuals()
{
    for (SharedPtr<VisualTile>& visual : m_viewGrid)
    {
        if (visual)
            visual->Rebuild();
    }
}

void WorldViewImpl::SwitchAllNightLightsOn()
{
    m_nightLights.SwitchAllOn();
}

void WorldViewImpl::StartEntrySound()
{
    MatchAudio* audio = m_app.GetMatchAudio();
    if (audio == nullptr)
        return;
    m_entrySound = audio->CreateSound1D(StringId("level_entry"));
    if (m_entrySound)
        m_entrySoundId = audio->PlaySound1D(m_entrySound, false, 1.0f, 0.0f);
}

void WorldViewImpl::ApplyGraphicsSettings(const WorldGraphicsSettings& settings)
{
    m_particleLevel = settings.particles;
    m_shadowLevel = settings.shadows;
    m_lightingLevel = settings.lighting;
    // Only a setting of 1 turns antialiasing on, stored as 2; every other value gives 0. Post
    // effects follow the same rule.
    m_antialiasing = settings.antialiasing == 1 ? 2 : 0;
    m_postEffectsOn = settings.postEffects == 1;
}

void WorldViewImpl::RemoveVisualTile(const Tile& tile)
{
    // These three removals happen even when the slot check below returns early, for example after
    // Unload has cleared the arrays.
    RemoveHarvesterTile(tile.GetIndex());
    RemoveBuildingTile(tile.GetIndex());
    RemoveWalkerTile(tile.GetIndex());
    const uint32_t slot = ViewGridSlot(tile.GetPosition());
    if (slot >= m_tileLocations.Size())
        return;
    if (TransformNode* location = m_tileLocations[slot])
        location->RemoveFromParent();
    m_tileLocations[slot] = nullptr;
    m_viewGrid[slot] = SharedPtr<VisualTile>();
}

// Does nothing without a scene. Otherwise it detaches the camera overrides and animation players
// before removing the nodes they refer to. It then removes every child of the root and nulls the
// cached node pointers, so a later SetupLevelScene starts from an empty root.
void WorldViewImpl::Unload()
{
    Scene* scene = GetScenePointer();
    if (scene == nullptr)
        return;
    // The debug lines' batches go with the level's nodes.
    m_debugLines.Reset();
    // Every node the level added hangs under the root; the scene keeps its
    // own root and camera choice.
    if (SceneRenderer* renderer = m_app.GetSceneRenderer())
        renderer->ClearShadowCameraOverride();
    // The active camera lives under the root, so it is unset before the root's children go.
    scene->SetActiveCamera(nullptr);
    // The players let go of the nodes they animate before the nodes go.
    m_introView.SetPlayer(nullptr);
    m_dayView.SetPlayer(nullptr);
    m_cameraViewView.SetPlayer(nullptr);
    m_introCamera.Reset();
    m_dayAnimation.Reset();
    m_cameraView.Reset();
    m_cameraControl.Reset();
    m_rig.Reset();
    for (OwnerPtr<PlayerFocusIndicator>& indicator : m_indicators)
        indicator.Reset();
    // The arrow node goes with the root's children below, so only the pointer is cleared here.
    m_arrowModel = nullptr;
    UnloadBirds();
    // Flights let go of their nodes before the nodes go.
    ClearFlights();
    TransformNode* root = scene->GetRoot();
    // Always removes the last child until none are left, so the loop never indexes a shrinking
    // list past its end.
    while (!root->GetChildren().IsEmpty())
        root->GetChildren()[root->GetChildren().Size() - 1]->RemoveFromParent();
    m_levelMap = nullptr;
    m_tileContainer = nullptr;
    m_camera = nullptr;
    m_cameraRig = nullptr;
    m_cloudDeck = nullptr;
    for (LightNode*& light : m_lights)
        light = nullptr;
    m_tileLocations.Clear();
    m_viewGrid.Clear();
    m_sceneReady = false;
}
