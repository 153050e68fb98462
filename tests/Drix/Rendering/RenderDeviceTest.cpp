/*
 * Drives RenderDevice over a recording fake GPU device that logs each call it receives as a
 * string. SetUp hands the fake to the device, keeps a borrowed pointer to it and drains the
 * construction log, so each test compares only the calls it caused. Fatal errors go to s_fatal
 * instead of ending the program. The cases cover sending only changed render and sampler state,
 * state snapshots, the order in which listeners hear device loss and reset, the fallback mode at
 * start-up, clear and matrix forms, and how GPU results become fatal codes.
 */
#include "Rendering/RenderDevice.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/Direct3DError.h"
#include "Rendering/RenderTarget.h"
#include "Rendering/Texture.h"

#include "Core/FatalError.h"
#include "fakes/RecordingGpuDevice.h"

#include <gtest/gtest.h>

namespace
{

// Holds the last reported fatal code and message. SetUp clears it, so each test starts with code
// 0.
struct RecordedFatal
{
    int32_t code = 0;
    std::string message;
};
RecordedFatal s_fatal;

// Returning 0 lets the reporting code carry on after recording.
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = {code, message};
    return 0;
}

class RenderDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousHandler = SetFatalErrorHandler(RecordFatal);
        s_fatal = {};
        auto gpu = std::make_unique<RecordingGpuDevice>();
        m_gpu = gpu.get();
        DeviceSettings settings;
        settings.title = "test";
        settings.width = 800;
        settings.height = 600;
        // OwnerPtr hands the fake to the device. m_gpu is a borrowed pointer that stays usable
        // until TearDown resets m_device.
        m_device = std::make_unique<RenderDevice>(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
        // Drains the calls made during construction, so every test's log starts empty.
        m_gpu->TakeLog();
    }
    void TearDown() override
    {
        m_device.reset();
        SetFatalErrorHandler(m_previousHandler);
    }

    FatalErrorHandler m_previousHandler = nullptr;
    RecordingGpuDevice* m_gpu = nullptr;
    std::unique_ptr<RenderDevice> m_device;
};

using Log = std::vector<std::string>;

TEST_F(RenderDeviceTest, StateWordSendsOnlyTheFieldsThatChanged)
{
    struct Case
    {
        const char* name;
        RenderStateWord from;
        RenderStateWord to;
        Log expected;
    };
    // Make takes its fields in this order: blend, cull, fill, depth mode and colour writes. The
    // cases show this: the third field alone changes FillMode and the fifth alone changes
    // ColourWriteEnable.
    const RenderStateWord additive = RenderWord::Make(kBlendAdditive, 0, 0, 0, 0);
    const Case cases[] = {
        {"same word sends nothing", 0, 0, {}},
        {"opaque to additive under depth mode 0 turns depth writes off",
         0,
         additive,
         {"SrcBlend=5", "DestBlend=2", "AlphaBlendEnable=1", "ZWriteEnable=0", "SeparateAlphaBlendEnable=0",
          "ZWriteEnable=0", "ZEnable=1", "ZFunc=4"}},
        {"additive back to opaque turns them on",
         additive,
         0,
         {"SrcBlend=2", "DestBlend=1", "AlphaBlendEnable=0", "ZWriteEnable=1", "SeparateAlphaBlendEnable=0",
          "ZWriteEnable=1", "ZEnable=1", "ZFunc=4"}},
        {"alpha blending sets the separate alpha factors",
         RenderWord::Make(kBlendOpaque, 0, 0, kDepthTestOnly, 0),
         RenderWord::Make(kBlendAlpha, 0, 0, kDepthTestOnly, 0),
         {"SrcBlend=5", "DestBlend=6", "AlphaBlendEnable=1", "ZWriteEnable=0", "SeparateAlphaBlendEnable=1",
          "SrcBlendAlpha=2", "DestBlendAlpha=6"}},
        {"cull field 1 to 2 is sent again",
         RenderWord::Make(0, 1, 0, 0, 0),
         RenderWord::Make(0, 2, 0, 0, 0),
         {"CullMode=1"}},
        {"wireframe and colour writes",
         0,
         RenderWord::Make(0, 0, 1, 0, 1),
         {"FillMode=2", "ColourWriteEnable=0"}},
        {"depth always",
         0,
         RenderWord::Make(0, 0, 0, kDepthAlwaysWrite, 0),
         {"ZWriteEnable=1", "ZEnable=1", "ZFunc=8"}},
        {"depth off", 0, RenderWord::Make(0, 0, 0, kDepthOff, 0), {"ZWriteEnable=0", "ZEnable=0", "ZFunc=4"}},
        {"bits above the fields carry no state", 0, 0xFFFFF000u, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Setting `from` and then draining the log leaves the cache at `from`, so only the step
        // from `from` to `to` is logged.
        m_device->SetRenderStateWord(c.from);
        m_gpu->TakeLog();
        m_device->SetRenderStateWord(c.to);
        EXPECT_EQ(m_gpu->TakeLog(), c.expected);
    }
}

TEST_F(RenderDeviceTest, SamplerWordAndTextureAreSentOnlyWhenTheyDiffer)
{
    Texture texture(StringId(1), 4, 4, kTextureA8R8G8B8);
    texture.SetGpuTexture(OwnerPtr<Platform::GpuTexture>(
        new RecordingGpuDevice::Texture(4, 4, 1, Platform::GpuFormat::A8R8G8B8)));
    // The first bind logs only the texture, so kDefaultSamplerWord matches the sampler state a new
    // device starts with.
    m_device->SetTexture(2, kDefaultSamplerWord, &texture);
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"s2.texture=set"}));
    m_device->SetTexture(2, kDefaultSamplerWord & ~(3u << 15), &texture); // opaque white border
    // Clearing the two bits at 15 changes only the border colour, which is logged as the packed
    // 0xFFFFFFFF in decimal.
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"s2.BorderColour=4294967295"}));
    m_device->SetTexture(2, (2u << 6) | (3u << 9) | 0u, &texture); // clamp U, border V, point filters
    EXPECT_EQ(m_gpu->TakeLog(),
              (Log{"s2.AddressU=3", "s2.AddressV=4", "s2.MinFilter=1", "s2.MagFilter=1", "s2.MipFilter=1"}));
    m_device->SetTexture(2, (2u << 6) | (3u << 9), nullptr);
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"s2.texture=null"}));
    // The same word and the same null texture as before send nothing.
    m_device->SetTexture(2, (2u << 6) | (3u << 9), nullptr);
    EXPECT_EQ(m_gpu->TakeLog(), Log{});

    // After a reset the caches are back at their defaults: the same texture is sent again.
    m_device->SetTexture(1, kDefaultSamplerWord, &texture);
    // Reset puts every cache back at its start, so the texture bound before it counts as new.
    m_device->Reset();
    m_gpu->TakeLog();
    m_device->SetTexture(1, kDefaultSamplerWord, &texture);
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"s1.texture=set"}));
    // CullMode=1 alone is logged, as it would be from word 0, so Reset also cleared the cached
    // state word.
    m_device->SetRenderStateWord(RenderWord::Make(0, 1, 0, 0, 0));
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"CullMode=1"}));
}

TEST_F(RenderDeviceTest, SnapshotRestoresTheCachesAndShaderProgramSetsOnlyChangedShaders)
{
    RecordingGpuDevice::Shader vs, ps, ps2;
    // 21 is 0x15, the attribute mask. The first program sends both shaders, and the next sends
    // only the pixel shader that differs.
    m_device->SetShaderProgram({&vs, &ps, 21});
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"vertex shader", "pixel shader"}));
    m_device->SetShaderProgram({&vs, &ps2, 21});
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"pixel shader"}));
    m_device->SetVertexAttributes(21);
    m_device->SetVertexAttributes(21);
    // The second identical call sends nothing.
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"declaration=21"}));

    // The snapshot is taken while the state word is 0 and the attributes are 21. The changes after
    // it are undone by ApplyStateSnapshot.
    StateSnapshot* snapshot = m_device->CaptureStateSnapshot();
    m_device->SetRenderStateWord(RenderWord::Make(kBlendAdditive, 0, 0, 0, 0));
    m_device->SetVertexAttributes(5);
    m_device->ApplyStateSnapshot(snapshot);
    m_gpu->TakeLog();
    m_device->SetRenderStateWord(0);
    m_device->SetVertexAttributes(21);
    EXPECT_EQ(m_gpu->TakeLog(), Log{}) << "the caches hold the captured values again";
    EXPECT_TRUE(m_device->DeleteStateSnapshot(snapshot));
    // Deleting the same snapshot a second time returns false.
    EXPECT_FALSE(m_device->DeleteStateSnapshot(snapshot));
}

// Appends "name event" to a shared list for each device callback, so one list shows the order
// across all listeners. Constructing it with a device registers it: the tests get events without
// calling AddListener.
class EventListener : public DeviceListener
{
public:
    EventListener(RenderDevice* device, std::vector<std::string>* events, std::string name)
        : DeviceListener(device), m_events(events), m_name(std::move(name))
    {
    }
    void OnDeviceLost(RenderDevice*) override { m_events->push_back(m_name + " lost"); }
    void OnDeviceReset(RenderDevice*) override { m_events->push_back(m_name + " reset"); }
    void OnDeviceResetDone(RenderDevice*) override { m_events->push_back(m_name + " done"); }

private:
    std::vector<std::string>* m_events;
    std::string m_name;
};

TEST_F(RenderDeviceTest, DisplayModeChangeRunsLostResetAndResetDoneInRegistrationOrder)
{
    std::vector<std::string> events;
    EventListener a(m_device.get(), &events, "a");
    EventListener b(m_device.get(), &events, "b");
    // The back buffer target is the device's first listener, ahead of any listener a test adds.
    EXPECT_EQ(m_device->GetListeners().Front(),
              static_cast<DeviceListener*>(static_cast<BackBufferTarget*>(m_device->GetBackBufferTarget())));

    m_device->SetDisplayMode(800, 600, 0, 0);
    EXPECT_TRUE(events.empty()) << "the same mode changes nothing";

    // A third argument of 1 gives a full-screen mode, so windowed is false below.
    m_device->SetDisplayMode(1024, 768, 1, 0);
    EXPECT_EQ(events, (Log{"a lost", "b lost", "a reset", "b reset", "a done", "b done"}));
    EXPECT_EQ(m_gpu->lastPresent.width, 1024u);
    EXPECT_FALSE(m_gpu->lastPresent.windowed);
    // 75 comes from the fake's mode list for 1024 by 768.
    EXPECT_EQ(m_gpu->lastPresent.refreshRate, 75u) << "the listed mode's highest rate";
    EXPECT_EQ(m_device->GetBackBufferTarget()->GetWidth(), 1024u) << "size-dependent resources follow";
    EXPECT_EQ(m_device->GetBackBufferTarget()->GetViewport().GetHeight(), 768u);
    EXPECT_EQ(m_device->GetCurrentTarget(), m_device->GetBackBufferTarget());

    events.clear();
    // Only the vertical sync flag differs from the previous call, yet each listener still gets all
    // three events.
    m_device->SetDisplayMode(1024, 768, 1, 1);
    EXPECT_EQ(events.size(), 6u) << "vertical sync alone resets";
    EXPECT_TRUE(m_gpu->lastPresent.verticalSync);
}

TEST_F(RenderDeviceTest, LostDeviceTellsListenersOnceAndResetDoesNotTellThemAgain)
{
    std::vector<std::string> events;
    EventListener a(m_device.get(), &events, "a");
    m_gpu->presentResult = Platform::kGpuDeviceLost;
    m_device->Present();
    // The second failing Present finds the device already lost and tells no listener again.
    m_device->Present();
    EXPECT_EQ(events, (Log{"a lost"}));
    m_gpu->cooperativeLevel = Platform::kGpuDeviceLost;
    EXPECT_TRUE(m_device->IsDeviceLost());
    // While the cooperative level reports lost the device cannot reset. Once it reports not reset,
    // it can.
    EXPECT_FALSE(m_device->CanReset());
    m_gpu->cooperativeLevel = Platform::kGpuDeviceNotReset;
    EXPECT_TRUE(m_device->IsDeviceLost());
    EXPECT_TRUE(m_device->CanReset());
    m_device->Reset();
    // Reset then sends reset and done, with no second lost.
    EXPECT_EQ(events, (Log{"a lost", "a reset", "a done"}));
}

TEST_F(RenderDeviceTest, RemovingAListenerRegisteredTwiceRemovesOneRegistration)
{
    std::vector<std::string> events;
    EventListener a(m_device.get(), &events, "a");
    // a is now registered twice: once by its constructor and once here.
    m_device->AddListener(&a);
    m_device->RemoveListener(&a);
    // One registration is left, so a hears each event once. Reset on a device that was not lost
    // still sends lost first.
    m_device->Reset();
    EXPECT_EQ(events, (Log{"a lost", "a reset", "a done"}));
}

TEST(RenderDeviceStartTest, FullScreenSizeThatIsNotListedStartsA640By480Window)
{
    auto gpu = std::make_unique<RecordingGpuDevice>();
    RecordingGpuDevice* fake = gpu.get();
    DeviceSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.windowed = false;
    // 1280 by 720 is not among the fake's modes, so full screen is refused and the device starts a
    // 640 by 480 window.
    RenderDevice device(settings, OwnerPtr<Platform::GpuDevice>(gpu.release()));
    EXPECT_EQ(device.GetSettings().width, 640u);
    EXPECT_TRUE(device.GetSettings().windowed);
    EXPECT_EQ(fake->log.front(), "window 640x480");
    // The fake's list repeats sizes, and keeping one mode per size leaves 2.
    EXPECT_EQ(device.GetDisplayModes().Size(), 2u) << "modes are unique by size";
    EXPECT_TRUE(device.SupportsAntialiasing(0));
    EXPECT_TRUE(device.SupportsAntialiasing(2));
    // Lowering the fake's maxSamples to 2 makes level 2 unsupported.
    fake->maxSamples = 2;
    EXPECT_FALSE(device.SupportsAntialiasing(2));
}

TEST_F(RenderDeviceTest, ClearPacksTheColourAndMatricesFollowTheLeftHandedForms)
{
    // Flags 0xFF are sent as 7, only the low three bits. The colour packs alpha into the top byte,
    // then red, green and blue, so (1, 0, 0, 1) becomes 0xFFFF0000.
    m_device->Clear({1.0f, 0.0f, 0.0f, 1.0f}, 0xFF);
    EXPECT_EQ(m_gpu->TakeLog(), (Log{"clear 7 " + std::to_string(0xFFFF0000u)}));
    Matrix4 m;
    // With field of view pi/2, aspect 2, near 1 and far 11: the y scale is cot(pi/4) = 1, the x
    // scale is 1 / 2 = 0.5, m[10] = 11 / 10 = 1.1, m[14] = -1 * 11 / 10 = -1.1, m[11] = 1 and
    // m[15] = 0.
    m_device->MakePerspectiveMatrix(m, 1.5707964f, 2.0f, 1.0f, 11.0f);
    EXPECT_NEAR(m.m[5], 1.0f, 1e-5f);
    EXPECT_NEAR(m.m[0], 0.5f, 1e-5f);
    EXPECT_NEAR(m.m[10], 1.1f, 1e-5f);
    EXPECT_EQ(m.m[11], 1.0f);
    EXPECT_NEAR(m.m[14], -1.1f, 1e-5f);
    EXPECT_EQ(m.m[15], 0.0f);
    // With width 4, height 2, near 1 and far 3: m[0] = 2 / 4 = 0.5, m[10] = 1 / (3 - 1) = 0.5 and
    // m[14] = -1 / 2 = -0.5.
    m_device->MakeOrthographicMatrix(m, 4.0f, 2.0f, 1.0f, 3.0f);
    EXPECT_EQ(m.m[0], 0.5f);
    EXPECT_EQ(m.m[10], 0.5f);
    EXPECT_EQ(m.m[14], -0.5f);
    EXPECT_EQ(m.m[15], 1.0f);
    m.m[1] = 7.0f;
    // m[1] is row 0, column 1. Transposed it becomes float 4, the start of the second row sent
    // from register 4.
    m_device->SetVertexShaderMatrix(4, m);
    EXPECT_EQ(m_gpu->vertexConstantRegister, 4u);
    EXPECT_EQ(m_gpu->vertexConstants[4], 7.0f) << "sent transposed";
}

TEST_F(RenderDeviceTest, Direct3DErrorsBecomeFatalCodesWithTheResultName)
{
    // For success the function returns 6 and raises no fatal error.
    EXPECT_EQ(ReportDirect3DError(Platform::kGpuOk, 1180, "Unable to reset D3D device"), 6u);
    EXPECT_EQ(s_fatal.code, 0) << "success raises nothing";
    ReportDirect3DError(Platform::kGpuDeviceLost, 1180, "Unable to reset D3D device");
    // The fatal code is the given base plus an offset for the result: device lost adds 4, out of
    // memory adds 1 and invalid call adds 0. The result's name is appended to the message.
    EXPECT_EQ(s_fatal.code, 1184);
    EXPECT_EQ(s_fatal.message, "Unable to reset D3D device. DX Error: D3DERR_DEVICELOST.");
    ReportDirect3DError(Platform::kGpuOutOfMemory, 1070, "x");
    EXPECT_EQ(s_fatal.code, 1071);
    m_gpu->resetResult = Platform::kGpuInvalidCall;
    // A failing Reset reports through the same path with base 1180.
    m_device->Reset();
    EXPECT_EQ(s_fatal.code, 1180);
}

TEST_F(RenderDeviceTest, DefaultTexturesAreNamedAndSized)
{
    EXPECT_EQ(m_device->GetDefaultTexture(0)->GetName(), MakeStringId("DefaultWhite"));
    EXPECT_EQ(m_device->GetDefaultTexture(2)->GetName(), MakeStringId("DefaultLinear"));
    // Index 3 lies past the default textures and gives null.
    EXPECT_EQ(m_device->GetDefaultTexture(3), nullptr);
    EXPECT_NE(m_device->GetDefaultTexture(1)->GetGpuTexture(), nullptr);
}

} // namespace
