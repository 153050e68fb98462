// The main menu drawn by the UI kit on an offscreen OpenGL device: its nine
// buttons down the left, the player's name and title on the card at the
// right, and a rolled-over button's help line in the info bar. The image
// lands in the build folder.

#include "FrontEndBed.h"

#include "Core/FatalError.h"
#include "Rendering/GpuResourceManagers.h"
#include "Rendering/RenderDevice.h"
#include "fakes/StringTableBed.h"
#include "game/ui/KitUiManager.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Half the stage: one pixel for two stage units.
constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 360;

std::string s_fatal;
int RecordFatal(int32_t code, const char* message)
{
    s_fatal = std::to_string(code) + " " + message;
    return 0;
}

int English()
{
    return 1;
}

void WritePng(const std::vector<float>& rgba, const std::string& path)
{
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < kHeight; ++y)
    {
        raw.push_back(0);
        for (uint32_t x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                raw.push_back(
                    static_cast<uint8_t>(std::clamp(rgba[(y * kWidth + x) * 4 + c], 0.0f, 1.0f) * 255.0f));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    std::ofstream file(path, std::ios::binary);
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data)
    {
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        const uint32_t sizes[2] = {
            static_cast<uint32_t>(data.size()),
            static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())))};
        for (int i = 3; i >= 0; --i)
            file.put(static_cast<char>(sizes[0] >> (8 * i)));
        file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        for (int i = 3; i >= 0; --i)
            file.put(static_cast<char>(sizes[1] >> (8 * i)));
    };
    file.write("\x89PNG\r\n\x1a\n", 8);
    chunk("IHDR", {0, 0, kWidth >> 8, kWidth & 0xFF, 0, 0, kHeight >> 8, kHeight & 0xFF, 8, 2, 0, 0, 0});
    chunk("IDAT", packed);
    chunk("IEND", {});
}

class MainMenuGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetFatalErrorHandler(RecordFatal);
        CreateGpuResourceManagers();
        DeviceSettings settings;
        settings.title = "Main menu test";
        settings.width = kWidth;
        settings.height = kHeight;
        m_owner = CreateRenderDevice(settings);
        ASSERT_TRUE(m_owner) << "no OpenGL device: " << s_fatal;
        m_device = m_owner->Get();
    }
    void TearDown() override
    {
        m_owner.Reset();
        DestroyGpuResourceManagers();
        SetFatalErrorHandler(m_previous);
    }

    std::vector<float> Draw(UiMovie& movie, const char* imageName)
    {
        m_device->BindBackBuffer(m_device->GetBackBufferTarget());
        m_device->BeginScene();
        m_device->Clear(Colour{0.0f, 0.0f, 0.0f, 1.0f}, Platform::kGpuClearTarget);
        movie.Display();
        m_device->EndScene();
        std::vector<float> rgba;
        Platform::GpuDevice* gpu = m_device->GetGpuDevice();
        EXPECT_EQ(gpu->ReadSurface(gpu->GetBackBuffer(), rgba), Platform::kGpuOk);
        if (rgba.size() == kWidth * kHeight * 4)
            WritePng(rgba, std::string(VANTORR_BUILD_DIR) + "/" + imageName);
        return rgba;
    }

    FatalErrorHandler m_previous = nullptr;
    OwnerPtr<RenderDeviceOwner> m_owner;
    RenderDevice* m_device = nullptr;
};

// Pixels of a stage rectangle (in stage units) that pass a test.
struct Image
{
    const std::vector<float>& rgba;
    template <class Test> uint32_t Count(float x0, float y0, float x1, float y1, Test&& test) const
    {
        uint32_t n = 0;
        for (uint32_t y = static_cast<uint32_t>(y0 / 2); y < static_cast<uint32_t>(y1 / 2); ++y)
            for (uint32_t x = static_cast<uint32_t>(x0 / 2); x < static_cast<uint32_t>(x1 / 2); ++x)
                n += test(&rgba[(y * kWidth + x) * 4]) ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(MainMenuGlTest, DrawsTheButtonsTheNameAndTheTitleAndTheHelpLine)
{
    StringTableBed texts;
    texts.AddTable("Am-En-General, Onscreen Text1",
                   {{"Button_Campaign", u"Campaign"},
                    {"Button_CreateGame", u"Create game"},
                    {"Button_JoinGame", u"Join online game"},
                    {"Button_Tutorial", u"Tutorial"},
                    {"Button_MyProgress", u"My progress"},
                    {"Button_HowToPlay", u"How to play"},
                    {"Button_Settings", u"Settings"},
                    {"Button_Credits", u"Credits"},
                    {"Button_ExitGame", u"Exit game"},
                    {"Label_Commander", u"Commander"},
                    {"Title_Dictator", u"Dictator"},
                    {"Desc_Credits", u"The people and the libraries behind the game."}});
    texts.AddTable("Am-En-General, Onscreen Text2", {});
    texts.AddTable("Am-En-General, Onscreen Text3", {});

    KitUiManager ui(m_device, String(VANTORR_DATA_DIR), &English);
    ASSERT_TRUE(ui.Init(m_device));
    ui.LoadTextTables(texts.group.Get());
    FakeInputController input;
    KitMenuManager menu(ui, input, m_device);
    FakeFrontEndHost host;
    FakeProfile profile;
    profile.progress.SelectTitle(13);
    host.profile = &profile;
    host.name = WString(u"Ada Lovelace");
    const SharedPtr<FrontEndPages> pages(new FrontEndPages(menu, host));
    menu.SetPageFactory(WeakPtr<MenuPageFactory>(pages));
    menu.LoadMovie();
    ASSERT_TRUE(menu.GetMovie()->IsLoaded());
    menu.CreatePages();
    menu.Activate();
    menu.SwitchPage(kPageMainMenu);
    menu.Update(0.0f);
    // The pointer on "Credits", the eighth button (stage 80-520 x 496-540).
    input.cursor = {300 / 2, 518 / 2};
    input.mouseMoved = true;
    menu.Update(0.0f);
    menu.Update(0.0f);
    const std::vector<float> rgba = Draw(*menu.GetMovie(), "main_menu.png");
    ASSERT_EQ(rgba.size(), kWidth * kHeight * 4);
    const Image image{rgba};

    const auto buttonBlue = [](const float* p) { return p[2] > p[0] + 0.06f && p[2] < 0.5f; };
    const auto light = [](const float* p) { return p[0] + p[1] + p[2] > 2.0f; };
    const auto gold = [](const float* p) { return p[0] > 0.55f && p[0] > p[2] + 0.25f; };
    for (int button = 0; button < 9; ++button)
    {
        SCOPED_TRACE(button);
        const float top = 132.0f + 52.0f * static_cast<float>(button);
        EXPECT_GT(image.Count(90, top + 4, 510, top + 40, buttonBlue), button == 7 ? 0u : 1500u)
            << "the face";
        EXPECT_GT(image.Count(180, top + 8, 420, top + 36, light), 40u) << "the label";
    }
    EXPECT_GT(image.Count(80, 492, 520, 544, gold), 200u) << "the rolled-over button's gold edge";
    EXPECT_EQ(image.Count(80, 440, 520, 492, gold), 0u) << "the button above it is not rolled over";
    EXPECT_GT(image.Count(672, 176, 1184, 232, light), 250u) << "the player's name";
    EXPECT_GT(image.Count(672, 250, 1000, 286, gold), 120u) << "the title";
    EXPECT_EQ(image.Count(1000, 250, 1184, 286, gold), 0u) << "a short title";
    const auto grey = [](const float* p) { return p[0] + p[1] + p[2] > 1.4f; };
    EXPECT_EQ(image.Count(56, 660, 240, 698, grey), 0u) << "the main menu hides the info bar's back prompt";
    EXPECT_GT(image.Count(60, 630, 1220, 660, grey), 80u) << "the help line";
}
