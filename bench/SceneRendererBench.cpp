// A 121-tile board's worth of batches (a two-part tile and a building on
// every tile, three shared materials, one directional light) drawn offscreen
// at 1280 x 720: through the scene renderer at each shadow level with the
// post effects off and on, and through the same renderer in its reference
// mode as the reference: the same passes, one draw per mesh in the order
// given, every state and constant sent again on every draw.
#include "Core/FatalError.h"
#include "Math/Aabb.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/Parameters/AmbientLight.h"
#include "Rendering/Parameters/DirectionalLight.h"
#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Rendering/PostEffects/PostEffectChain.h"
#include "Rendering/RenderContext.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Rendering/Shaders/ShaderSet.h"
#include "Rendering/StaticBufferPool.h"
#include "Resources/UniqueId.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 720;
// 11 by 11 gives the 121 tiles.
constexpr int kTilesPerSide = 11;

// Adds the six faces of a box as one part of the geometry at vertex `first`.
void AddBox(VertexData* vertices, GeometryPart* part, uint32_t first, const Vector3& lo, const Vector3& hi)
{
    // Corner bit order: x varies first, then y, then z. The six faces are listed as +y, -y, +z,
    // -z, +x, -x, matching the normals.
    const Vector3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                          {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{3, 2, 6, 7}, {0, 4, 5, 1}, {4, 7, 6, 5},
                             {0, 1, 2, 3}, {1, 5, 6, 2}, {0, 3, 7, 4}};
    const Vector3 normals[6] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    const TexCoord uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each face gets four vertices of its own so that its normal stays flat: 24 vertices and 36
    // indices for each box. Index slots count from the part's start, and vertex numbers are offset
    // by `first`.
    uint16_t* indices = part->GetIndexData()->GetIndices();
    for (uint32_t f = 0; f < 6; ++f)
    {
        for (uint32_t i = 0; i < 4; ++i)
        {
            const uint32_t v = first + f * 4 + i;
            vertices->GetPositions()[v] = c[faces[f][i]];
            vertices->GetNormals()[v] = normals[f];
            vertices->GetTexCoords(0)[v] = uv[i];
            vertices->GetTexCoords(1)[v] = uv[i];
        }
        // Two triangles per face: 0-1-2 and 0-2-3.
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        for (uint32_t i = 0; i < 6; ++i)
            indices[f * 6 + i] = static_cast<uint16_t>(first + f * 4 + order[i]);
    }
}

struct Board
{
    // The owner keeps the device alive. `device` is only a borrowed pointer into it.
    OwnerPtr<RenderDeviceOwner> owner;
    RenderDevice* device = nullptr;
    GeometryRef tile;
    GeometryRef building;
    Material materials[3] = {Material(StringId("top")), Material(StringId("side")),
                             Material(StringId("house"))};
    std::vector<Matrix4> worlds;
    PerspectiveCamera camera;
    DirectionalLight sun;
    AmbientLight ambient;
    OwnerPtr<SceneRenderer> renderer;
    OwnerPtr<PostEffectChain> post;
    OwnerPtr<RenderContext> context;
    RenderTargetRef scene;
    RenderTargetRef screen;
    RenderTargetRef probe;
    // The tiles reach ±10.95 in x and z and 1.4 in height, which sits inside these bounds. They
    // are passed with every frame's batches.
    Aabb bounds{Vector3(-12, 0, -12), Vector3(12, 2, 12)};
};

// Made on first use, shared by every argument combination, and released only by DestroyBoard after
// all runs.
Board* g_board = nullptr;

Board& GetBoard()
{
    if (g_board != nullptr)
        return *g_board;
    // The managers come before the device and its geometry.
    CreateGpuResourceManagers();
    g_board = new Board;
    Board& b = *g_board;
    DeviceSettings settings;
    settings.title = "scene renderer bench";
    settings.width = kWidth;
    settings.height = kHeight;
    b.owner = CreateRenderDevice(settings);
    if (!b.owner)
    {
        std::fprintf(stderr, "no OpenGL device\n");
        std::exit(1);
    }
    b.device = b.owner->Get();
    GeometryGroup* group = b.device->GetGeometryGroup();
    // 48 vertices hold the two boxes of the tile: the top slab uses vertices 0 to 23 and the side
    // block uses 24 to 47.
    b.tile = group->CreateGeometry(StringId(NewUniqueId()), 48, 0x0F, kBufferStatic, true,
                                   Aabb(Vector3(-1, 0, -1), Vector3(1, 0.4f, 1)));
    GeometryPart* top = b.tile->CreateIndexData(12, kBufferStatic, true);
    GeometryPart* side = b.tile->CreateIndexData(12, kBufferStatic, true);
    AddBox(b.tile->GetVertexData(), top, 0, Vector3(-0.9f, 0.3f, -0.9f), Vector3(0.9f, 0.4f, 0.9f));
    AddBox(b.tile->GetVertexData(), side, 24, Vector3(-0.95f, 0.0f, -0.95f), Vector3(0.95f, 0.3f, 0.95f));
    // The upload happens after the boxes are filled, because the GPU copy is taken from the CPU
    // data.
    group->UploadVertices(*b.tile->GetVertexData());
    group->UploadIndices(*top->GetIndexData());
    group->UploadIndices(*side->GetIndexData());
    b.building = group->CreateGeometry(StringId(NewUniqueId()), 24, 0x0F, kBufferStatic, true,
                                       Aabb(Vector3(-0.4f, 0.4f, -0.4f), Vector3(0.4f, 1.4f, 0.4f)));
    GeometryPart* house = b.building->CreateIndexData(12, kBufferStatic, true);
    AddBox(b.building->GetVertexData(), house, 0, Vector3(-0.4f, 0.4f, -0.4f), Vector3(0.4f, 1.4f, 0.4f));
    group->UploadVertices(*b.building->GetVertexData());
    group->UploadIndices(*house->GetIndexData());

    // Row by row along z. x - 5 runs from -5 to 5, so the tiles sit 2 apart from -10 to 10, the
    // spacing the box sizes leave gaps in.
    for (int z = 0; z < kTilesPerSide; ++z)
        for (int x = 0; x < kTilesPerSide; ++x)
            b.worlds.push_back(
                Matrix4::Translation(2.0f * (x - kTilesPerSide / 2), 0.0f, 2.0f * (z - kTilesPerSide / 2)));
    b.camera.SetFieldOfView(0.8f);
    // 1280 / 720 ≈ 1.78.
    b.camera.SetAspectRatio(static_cast<float>(kWidth) / kHeight);
    b.camera.SetNear(1.0f);
    b.camera.SetFar(100.0f);
    // Looks down at the board's centre from 18 up and 18 back.
    b.camera.SetView(Matrix4::LookAt(Vector3(0, 18, 18), Vector3(0, 0, 0), Vector3(0, 1, 0)));
    b.sun.SetDirection(Vector3(1, -2, 0.5f));
    b.ambient.SetColour(Vector3(0.2f, 0.2f, 0.2f));

    b.renderer = CreateSceneRenderer(b.device);
    b.post = CreatePostEffectChain(b.device);
    b.post->SetTextures(nullptr, b.device->GetDefaultTexture(0));
    b.context = MakeOwned<RenderContext>(b.device);
    RenderTargetPool* pool = b.device->GetRenderTargetPool();
    b.scene = pool->Create(StringId("BenchScene"), kWidth, kHeight, kTextureA8R8G8B8, 0, 1);
    b.screen = pool->Create(StringId("BenchScreen"), kWidth, kHeight, kTextureA8R8G8B8, 0, 0);
    // The one-pixel target that Finish reads back.
    b.probe = pool->Create(StringId("BenchProbe"), 1, 1, kTextureA8R8G8B8, 0, 0);
    return b;
}

// Releases the board before the process's static objects go: its buffers,
// targets and programs belong to the device, and the pools and managers they
// return to must still exist, so the order is board, pool, managers.
void DestroyBoard()
{
    // The board goes first, while the pool and the managers its resources return to still exist.
    delete g_board;
    g_board = nullptr;
    DestroyStaticBufferPool();
    DestroyGpuResourceManagers();
}

// Waits for the GPU: draws the picture into one pixel and reads it back.
void Finish(Board& b, Texture* picture)
{
    b.device->BeginRenderTarget(b.probe.Get());
    b.context->DrawQuad(-1.0f, 1.0f, 2.0f, 2.0f, picture, 0);
    b.device->EndRenderTarget();
    std::vector<float> pixel;
    // Reading the pixel back must wait for every queued draw that fed the picture, so the timing
    // includes GPU work, not only submission.
    b.device->GetGpuDevice()->ReadSurface(b.probe->GetTexture()->GetGpuTexture()->GetSurfaceLevel(0), pixel);
    benchmark::DoNotOptimize(pixel.data());
}

void BM_SceneRenderer(benchmark::State& state)
{
    Board& b = GetBoard();
    // Arguments in order: shadow level, post effects on or off, reference mode on or off.
    const bool withPost = state.range(1) != 0;
    b.renderer->SetShadowLevel(static_cast<uint32_t>(state.range(0)));
    b.renderer->SetReferenceMode(state.range(2) != 0);
    for (auto _ : state)
    {
        b.device->BeginRenderTarget(b.scene.Get());
        b.device->Clear(Colour(0.3f, 0.4f, 0.6f, 1.0f), 3);
        // Each frame gives the camera, the lights and all 363 batches (121 tiles × 3) afresh.
        b.renderer->SetCamera(&b.camera);
        b.renderer->AddLight(&b.ambient);
        b.renderer->AddShadowLight(&b.sun);
        for (const Matrix4& world : b.worlds)
        {
            // Points into `worlds`, which is not resized during the frame.
            b.renderer->SetWorldMatrix(&world);
            b.renderer->SetMaterial(&b.materials[0]);
            // The tile's first part (the top slab) uses the first material, and its second part
            // (the side block) uses the second.
            b.renderer->AddBatch(b.tile->GetParts()[0].Get());
            b.renderer->SetMaterial(&b.materials[1]);
            b.renderer->AddBatch(b.tile->GetParts()[1].Get());
            b.renderer->SetMaterial(&b.materials[2]);
            b.renderer->AddBatch(b.building->GetParts()[0].Get());
        }
        // Draws the gathered batches within the board bounds and clears them for the next frame.
        RenderAndResetBatches(*b.renderer, b.bounds);
        b.device->EndRenderTarget();
        Texture* picture = b.scene->GetTexture().Get();
        // The post chain reads the scene texture and writes the screen target, so Finish then
        // waits on that.
        if (withPost)
        {
            b.device->BeginRenderTarget(b.screen.Get());
            b.post->Render(picture, 0.5f, 0.5f, 0.0f, Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, 0.5f, 0.5f));
            b.device->EndRenderTarget();
            picture = b.screen->GetTexture().Get();
        }
        Finish(b, picture);
    }
}

} // namespace

// 3 × 2 × 2 = 12 runs. Real time is used because the cost is mostly GPU waiting, which CPU time
// would miss.
BENCHMARK(BM_SceneRenderer)
    ->ArgNames({"shadow", "post", "reference"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A custom main so the shared board is released after every benchmark and before the library shuts
// down.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    DestroyBoard();
    benchmark::Shutdown();
    return 0;
}
