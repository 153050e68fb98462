/*
 * Renders UI kit movies through a real OpenGL device into offscreen targets, reads the pixels back
 * and checks colours, where lit text sits and how big it is, antialiasing, hover looks, and
 * pixel-exact agreement after a device reset or with a stored reference image. The fixture creates
 * the device, starts the kit's renderer on it and loads the button movie. Draw then sets a target
 * and viewport, displays the view and reads the target into an Image, which FindLit and
 * ExpectColour inspect. A second path swaps in a recording device to check how glyph pages are
 * uploaded, and every drawn image is also written as a PNG into the build folder.
 */
#include "UiKitFixture.h"

#include "platform/gpu/GpuDevice.h"

#include "fakes/RecordingGpuDevice.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Platform;

namespace
{

// Dark backdrop; a button "btnPlay" (blue, white label; green with a dark
// label under the mouse) and a white caption below it.
const char* const kRenderMovie = R"({
  "stage": {"width": 400, "height": 300, "frameRate": 30, "background": "#000000"},
  "root": {
    "children": [
      {"name": "backdrop", "kind": "shape", "box": [0, 0, 400, 300], "fill": "#101820"},
      {"name": "btnPlay", "kind": "button", "box": [0, 0, 200, 60], "x": 100, "y": 60, "corner": 10,
       "borderWidth": 2, "text": "PLAY", "size": 28, "bold": true, "align": "centre",
       "looks": {"up": {"fill": "#2850B0", "border": "#A0B8F0", "text": "#FFFFFF"},
                 "over": {"fill": "#30B040", "border": "#D0F0D0", "text": "#102010"},
                 "down": {"fill": "#B03030"}}},
      {"name": "caption", "kind": "text", "box": [0, 0, 360, 60], "x": 20, "y": 180, "text": "Hexes",
       "size": 40, "align": "centre", "colour": "#FFFFFF"}
    ]
  }
})";

struct Image
{
    uint32_t width = 0, height = 0;
    // Holds four floats per pixel, row after row, so its size is width * height * 4.
    std::vector<float> rgba;
    // Points at the red channel of pixel (x, y). The size_t keeps the index from wrapping in 32
    // bits, and nothing checks that x < width or y < height.
    const float* At(uint32_t x, uint32_t y) const { return &rgba[(size_t{y} * width + x) * 4]; }
};

// The lit (near-white) pixels' bounding box within a region, and their count.
struct LitBox
{
    // An empty search leaves left and top at UINT32_MAX and right and bottom at 0, so callers
    // check count before using the box. Right and bottom are one past the last lit pixel.
    uint32_t left = UINT32_MAX, top = UINT32_MAX, right = 0, bottom = 0, count = 0;
};

// Scans the half-open region [x0, x1) by [y0, y1). A pixel counts as lit only when red, green and
// blue all exceed the threshold, so saturated colours such as the blue face never count.
LitBox FindLit(const Image& image, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, float threshold = 0.8f)
{
    LitBox box;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x)
        {
            const float* p = image.At(x, y);
            if (p[0] > threshold && p[1] > threshold && p[2] > threshold)
            {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Adding one keeps the box half-open: a single lit pixel at x = 5 gives left 5,
                // right 6, width 1.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
                ++box.count;
            }
        }
    return box;
}

// Writes an RGB PNG into the build folder, to look at.
void WritePng(const Image& image, const std::string& name)
{
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < image.height; ++y)
    {
        // Each scanline starts with the PNG filter type byte, 0 for no filter, which ReadPng
        // relies on.
        raw.push_back(0);
        for (uint32_t x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                raw.push_back(
                    static_cast<uint8_t>(std::clamp(image.At(x, y)[c], 0.0f, 1.0f) * 255.0f + 0.5f));
    }
    // compressBound sizes a buffer large enough for any input; compress then shrinks packedSize to
    // the bytes it wrote.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    // The layered test copies this file over its reference image when asked to.
    std::ofstream file(std::string(VANTORR_BUILD_DIR) + "/" + name, std::ios::binary);
    // Appends v big-endian, as PNG stores every integer.
    auto u32 = [](std::vector<uint8_t>& out, uint32_t v)
    {
        for (int i = 3; i >= 0; --i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // A chunk is its length, then the four-letter type and the data, then a CRC-32 over type and
    // data but not over the length.
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data)
    {
        std::vector<uint8_t> out;
        u32(out, static_cast<uint32_t>(data.size()));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        u32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
        file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    };
    // The fixed eight-byte PNG signature.
    file.write("\x89PNG\r\n\x1a\n", 8);
    std::vector<uint8_t> header;
    u32(header, image.width);
    u32(header, image.height);
    // Bit depth 8 and colour type 2 (RGB without alpha), then compression, filter and interlace
    // methods, all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", {});
}

// Each test gets a fresh 800 by 600 OpenGL device, a kit whose renderer runs on it and a view of
// kRenderMovie; SetUp fails the test when no OpenGL device can be made.
class UiRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlDeviceSettings settings;
        settings.title = "ui kit test";
        settings.present.width = 800;
        settings.present.height = 600;
        GpuResult result = kGpuOk;
        std::string error;
        m_device = CreateGlGpuDevice(settings, result, error);
        ASSERT_NE(m_device, nullptr) << "no OpenGL device: " << error;
        ASSERT_TRUE(m_kit.InitRenderer(m_device.get()));
        m_view = MakeView(m_kit, kRenderMovie);
        ASSERT_TRUE(m_view->IsLoaded());
        m_view->SetBackgroundAlpha(0.0f);
    }
    void TearDown() override
    {
        // The view goes first, then the kit gives up its device objects, and only after that is
        // the device destroyed under them.
        m_view.reset();
        m_kit.OnDeviceLost();
        m_device.reset();
    }

    // Draws the view into a fresh target of that size (the stage fills it).
    Image Draw(uint32_t width, uint32_t height)
    {
        std::unique_ptr<GpuSurface> target;
        EXPECT_EQ(m_device->CreateRenderTarget(width, height, GpuFormat::A8R8G8B8, 0, target), kGpuOk);
        m_device->SetRenderTarget(target.get());
        m_device->SetViewport({0, 0, width, height, 0.0f, 1.0f});
        // Clears to opaque black (alpha FF, RGB 0), so whatever is not drawn reads back as zero,
        // as the kit-without-renderer test expects.
        m_device->Clear(kGpuClearTarget, 0xFF000000, 1.0f, 0);
        UiViewport viewport;
        // Buffer and view sizes match the target, so the stage is scaled to fill it: at 800 by
        // 600, a 400 by 300 stage is drawn at twice the size.
        viewport.bufferWidth = viewport.width = width;
        viewport.bufferHeight = viewport.height = height;
        m_view->SetViewport(viewport);
        m_device->BeginScene();
        m_view->Display();
        m_device->EndScene();
        Image image{width, height, {}};
        EXPECT_EQ(m_device->ReadSurface(target.get(), image.rgba), kGpuOk);
        // The target is destroyed on return, so the back buffer becomes current again first.
        m_device->SetRenderTarget(m_device->GetBackBuffer());
        return image;
    }

    // Loses and resets the device as a changed display mode does; the kit
    // makes its device objects again.
    void ResetDevice()
    {
        // The kit must drop its device objects before Reset and make them again after it; Reset
        // keeps SetUp's 800 by 600 present size.
        m_kit.OnDeviceLost();
        GpuPresentParameters parameters;
        parameters.width = 800;
        parameters.height = 600;
        ASSERT_EQ(m_device->Reset(parameters), kGpuOk);
        m_kit.OnDeviceReset();
    }

    // A directory without the kit's data makes InitRenderer fail, as the kit-without-renderer test
    // shows.
    UiKit m_kit{UiKitSettings{VANTORR_DATA_DIR}};
    std::unique_ptr<GpuDevice> m_device;
    std::shared_ptr<UiMovieView> m_view;
};

// rgb is 0xRRGGBB, and channel c comes from bits 16 - 8c, so c = 0 is red, 0x28 in 0x2850B0. The
// 0.02 tolerance allows about five levels of 255.
void ExpectColour(const Image& image, uint32_t x, uint32_t y, uint32_t rgb, const char* what)
{
    const float* p = image.At(x, y);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[c], ((rgb >> (16 - 8 * c)) & 0xFF) / 255.0f, 0.02f) << what << " channel " << c;
}

TEST_F(UiRendererTest, AButtonAndItsTextAreDrawnWhereTheyBelongAndChangeLookUnderTheMouse)
{
    const Image up = Draw(400, 300);
    WritePng(up, "uikit_button_up.png");
    ExpectColour(up, 5, 5, 0x101820, "backdrop");
    // The button spans x 100..300 and y 60..120. (110, 90) lies on the face, clear of the label,
    // and (101, 90) lies in the 2-pixel border.
    ExpectColour(up, 110, 90, 0x2850B0, "button face");
    ExpectColour(up, 101, 90, 0xA0B8F0, "button border");
    // The label: white pixels inside the button, centred on it.
    const LitBox label = FindLit(up, 102, 62, 298, 118);
    EXPECT_GT(label.count, 150u);
    // The label box's centre should fall on the button's centre, (200, 90).
    EXPECT_NEAR((label.left + label.right) / 2.0, 200.0, 3.0);
    EXPECT_NEAR((label.top + label.bottom) / 2.0, 90.0, 4.0);
    EXPECT_NEAR(label.bottom - label.top, 20.0, 3.0) << "28-unit capitals are about 20 pixels tall";
    // Antialiased: the label's edges hold pixels between face and white.
    uint32_t between = 0;
    // Counts pixels whose red lies between the face's (0x28, about 0.16) and white's, which only
    // blending at glyph edges produces.
    for (uint32_t y = label.top; y < label.bottom; ++y)
        for (uint32_t x = label.left; x < label.right; ++x)
            between += up.At(x, y)[0] > 0.3f && up.At(x, y)[0] < 0.7f ? 1 : 0;
    EXPECT_GT(between, 10u);
    // Nothing white outside the button and the caption.
    EXPECT_EQ(FindLit(up, 0, 0, 400, 55).count, 0u);
    EXPECT_EQ(FindLit(up, 0, 125, 400, 175).count, 0u);

    // A move to the button's centre switches it to its over look, which the next Draw shows.
    m_view->HandleMouseEvent({UiMouseEventKind::Move, 200, 90, 0, 0});
    const Image over = Draw(400, 300);
    WritePng(over, "uikit_button_over.png");
    ExpectColour(over, 110, 90, 0x30B040, "hovered face");
    // The over border #D0F0D0 has every channel above 0.8 and would count as lit, so this region
    // stays 4 pixels inside the button.
    EXPECT_EQ(FindLit(over, 104, 64, 296, 116).count, 0u) << "the label turned dark";
    // Hovering the button must not change the caption's lit count.
    EXPECT_EQ(FindLit(over, 0, 170, 400, 250).count, FindLit(up, 0, 170, 400, 250).count)
        << "caption unchanged";
}

TEST_F(UiRendererTest, TextIsRasterisedAtTheSizeItIsShownAndSurvivesADeviceReset)
{
    const Image small = Draw(400, 300);
    // At 800 by 600 the stage is doubled, so the caption region 170..250 becomes 340..500.
    const Image large = Draw(800, 600);
    WritePng(large, "uikit_large.png");
    const LitBox a = FindLit(small, 0, 170, 400, 250);
    const LitBox b = FindLit(large, 0, 340, 800, 500);
    ASSERT_GT(a.count, 100u);
    const double widthRatio = double(b.right - b.left) / (a.right - a.left);
    const double heightRatio = double(b.bottom - b.top) / (a.bottom - a.top);
    EXPECT_NEAR(widthRatio, 2.0, 0.1);
    EXPECT_NEAR(heightRatio, 2.0, 0.15);
    // Glyphs drawn at twice the size cover about four times the lit pixels, so this ratio checks
    // the area and not only the box.
    EXPECT_NEAR(double(b.count) / a.count, 4.0, 0.8) << "glyphs drawn at the larger size, not stretched";

    // After the reset, the same 400 by 300 draw must match the first one value by value, alpha
    // included, within 0.02.
    ResetDevice();
    const Image again = Draw(400, 300);
    WritePng(again, "uikit_after_reset.png");
    size_t differing = 0;
    for (size_t i = 0; i < again.rgba.size(); ++i)
        differing += std::abs(again.rgba[i] - small.rgba[i]) > 0.02f ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

// Text that grows over several frames, as a HUD's figures do.
const char* const kGrowingCaption[] = {"H", "He", "Hex", "Hexes 0", "Hexes 0123", "Hexes 0123 &%"};

TEST_F(UiRendererTest, TextAddedOverSeveralFramesDrawsAsIfItsPageWereSentWhole)
{
    Image grown;
    for (const char* text : kGrowingCaption)
    {
        // Each text is set and drawn in a frame of its own, so glyphs reach the renderer a few at
        // a time.
        ASSERT_TRUE(m_view->SetVariable("caption.text", UiValue(text), UiSetMode::Normal));
        grown = Draw(400, 300);
    }
    WritePng(grown, "uikit_grown_caption.png");
    ASSERT_GT(FindLit(grown, 0, 170, 400, 250).count, 300u);

    // A device reset sends the page again in one piece.
    ResetDevice();
    // Any glyph lost or misplaced between frames would show here as a differing value against the
    // page drawn whole.
    const Image whole = Draw(400, 300);
    size_t differing = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i)
        differing += std::abs(whole.rgba[i] - grown.rgba[i]) > 0.02f ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

// Needs no real GPU: the recording device logs each call as text, and texturesMade counts the
// textures created.
TEST(UiRendererPage, GlyphsAddedOverSeveralFramesAreWrittenIntoOnePageTexture)
{
    RecordingGpuDevice device;
    UiKit kit{UiKitSettings{VANTORR_DATA_DIR}};
    ASSERT_TRUE(kit.InitRenderer(&device));
    std::shared_ptr<UiMovieView> view = MakeView(kit, kRenderMovie);
    ASSERT_TRUE(view->IsLoaded());
    for (const char* text : kGrowingCaption)
    {
        ASSERT_TRUE(view->SetVariable("caption.text", UiValue(text), UiSetMode::Normal));
        view->Display();
    }
    std::vector<std::string> writes;
    // rfind at position 0 keeps the entries that begin with WriteTexture.
    for (const std::string& entry : device.log)
        if (entry.rfind("WriteTexture", 0) == 0)
            writes.push_back(entry);
    EXPECT_EQ(device.texturesMade, 1);
    ASSERT_GE(writes.size(), 2u);
    // The first write covers the whole 1024 by 1024 page, and a pitch of 4096 is 1024 texels of
    // four bytes each.
    EXPECT_EQ(writes[0], "WriteTextureRect 0,0 1024x1024 pitch 4096") << "the new page is sent whole";
    for (size_t i = 1; i < writes.size(); ++i)
    {
        unsigned x = 0, y = 0, width = 0, height = 0;
        // Each later entry must parse as an origin and a size covering fewer than 64 * 64 = 4096
        // texels.
        ASSERT_EQ(std::sscanf(writes[i].c_str(), "WriteTextureRect %u,%u %ux%u", &x, &y, &width, &height), 4)
            << writes[i];
        EXPECT_LT(width * height, 64u * 64u) << "only the new glyphs are sent: " << writes[i];
    }
    // Releases the kit's device objects while the recording device still exists.
    kit.OnDeviceLost();
}

// Everything the renderer draws, layered: a gradient under the whole stage,
// a translucent panel with a rounded border, an ellipse, a faded radial
// image, a button with its label and a caption over them.
const char* const kLayeredMovie = R"({
  "stage": {"width": 400, "height": 300, "frameRate": 30, "background": "#000000"},
  "root": {
    "children": [
      {"name": "backdrop", "kind": "shape", "box": [-400, -300, 1200, 900], "fill": "#0F1B2A",
       "fillBottom": "#04070B"},
      {"name": "glow", "kind": "image", "box": [80, -20, 320, 320], "alpha": 0.5,
       "image": {"width": 64, "height": 64, "top": "#E0B354C0", "bottom": "#E0B35400", "radial": true}},
      {"name": "panel", "kind": "shape", "box": [20, 30, 220, 240], "fill": "#0F1A28E6", "corner": 14,
       "fillBottom": "#09111BF0", "border": "#2E4258", "borderWidth": 2},
      {"name": "dot", "kind": "shape", "shape": "ellipse", "box": [260, 40, 100, 70], "fill": "#C04040A0"},
      {"name": "btnPlay", "kind": "button", "box": [0, 0, 180, 50], "x": 40, "y": 60, "corner": 8,
       "borderWidth": 2, "text": "PLAY", "size": 24, "bold": true, "align": "centre",
       "looks": {"up": {"fill": "#2850B0", "border": "#A0B8F0", "text": "#FFFFFF"}}},
      {"name": "caption", "kind": "text", "box": [0, 0, 360, 60], "x": 20, "y": 200,
       "text": "Hexes & walkers", "size": 30, "align": "centre", "colour": "#F0E0C0"}
    ]
  }
})";

// Reads back an RGB PNG as WritePng writes it (8-bit, filter 0 on every row).
bool ReadPng(const std::string& path, Image& image)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at)
    {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
               bytes[at + 3];
    };
    std::vector<uint8_t> packed;
    for (size_t at = 8; at + 12 <= bytes.size();)
    {
        const uint32_t length = u32(at);
        if (at + 12 + length > bytes.size())
            return false;
        const std::string type(bytes.begin() + static_cast<long>(at + 4),
                               bytes.begin() + static_cast<long>(at + 8));
        if (type == "IHDR")
        {
            image.width = u32(at + 8);
            image.height = u32(at + 12);
        }
        else if (type == "IDAT")
            packed.insert(packed.end(), bytes.begin() + static_cast<long>(at + 8),
                          bytes.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    const size_t row = size_t{image.width} * 3 + 1;
    std::vector<uint8_t> raw(row * image.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (image.width == 0 ||
        uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return false;
    image.rgba.assign(size_t{image.width} * image.height * 4, 1.0f);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                image.rgba[(size_t{y} * image.width + x) * 4 + c] = raw[y * row + 1 + x * 3 + c] / 255.0f;
    return true;
}

// The reference image was drawn when every fill still went through the glyph
// page's white texels; fills now skip the texture, and must not change a pixel.
TEST_F(UiRendererTest, ALayeredViewDrawsExactlyAsItsReferenceImage)
{
    m_view = MakeView(m_kit, kLayeredMovie);
    ASSERT_TRUE(m_view->IsLoaded());
    m_view->SetBackgroundAlpha(0.0f);
    const Image drawn = Draw(400, 300);
    WritePng(drawn, "uikit_layered.png");
    const std::string referencePath = std::string(VANTORR_TEST_SOURCE_DIR) + "/uikit_layered_reference.png";
    // With VANTORR_WRITE_REFERENCE_IMAGES set, the drawn PNG replaces the reference in the source
    // tree before the comparison, which then passes by construction.
    if (std::getenv("VANTORR_WRITE_REFERENCE_IMAGES") != nullptr)
        std::filesystem::copy_file(std::string(VANTORR_BUILD_DIR) + "/uikit_layered.png", referencePath,
                                   std::filesystem::copy_options::overwrite_existing);
    Image reference;
    // ReadPng sets alpha to 1, so only RGB is compared.
    ASSERT_TRUE(ReadPng(referencePath, reference)) << referencePath;
    ASSERT_EQ(reference.width, drawn.width);
    ASSERT_EQ(reference.height, drawn.height);
    size_t differing = 0;
    int largest = 0;
    for (uint32_t y = 0; y < drawn.height; ++y)
        for (uint32_t x = 0; x < drawn.width; ++x)
        {
            int worst = 0;
            for (int c = 0; c < 3; ++c)
            {
                // Compares at 8-bit levels with WritePng's rounding, since the reference holds
                // only such levels; one level of difference on any channel fails the pixel.
                const auto level = [](float v)
                { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
                worst = std::max(worst, std::abs(level(drawn.At(x, y)[c]) - level(reference.At(x, y)[c])));
            }
            differing += worst > 0 ? 1 : 0;
            largest = std::max(largest, worst);
        }
    EXPECT_EQ(differing, 0u) << "largest difference " << largest << " of 255";
}

TEST_F(UiRendererTest, AKitWithoutARendererDrawsNothing)
{
    // A data directory that does not exist makes InitRenderer fail and print a line containing
    // "draw nothing" to standard error.
    UiKit kit(UiKitSettings{"/nonexistent"});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.InitRenderer(m_device.get()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("draw nothing"), std::string::npos);
    // The view comes from the failed kit but is drawn on the fixture's device, and it must leave
    // every pixel at the black clear colour.
    m_view = MakeView(kit, kRenderMovie);
    m_view->Advance(0.1f);
    const Image image = Draw(64, 48);
    for (uint32_t y = 0; y < 48; ++y)
        for (uint32_t x = 0; x < 64; ++x)
            ASSERT_EQ(image.At(x, y)[0] + image.At(x, y)[1] + image.At(x, y)[2], 0.0f);
}

} // namespace

TEST_F(UiRendererTest, TheLoadingScreenDrawsItsLoadingAndLogoFrames)
{
    // Loads a movie from the kit's data directory by a name that uses a backslash separator.
    m_view = m_kit.LoadMovie("loadingScreen\\loadingScreen");
    ASSERT_TRUE(m_view->IsLoaded());
    m_view->SetBackgroundAlpha(0.0f);
    m_view->Advance(0.3f);
    const Image loading = Draw(640, 360);
    WritePng(loading, "uikit_loading.png");
    // The title across the middle of the upper half, nothing lit at the edges.
    const LitBox title = FindLit(loading, 0, 100, 640, 180);
    EXPECT_GT(title.count, 500u);
    // The title's lit box must be centred on the 640-wide target.
    EXPECT_NEAR((title.left + title.right) / 2.0, 320.0, 4.0);
    EXPECT_EQ(FindLit(loading, 0, 0, 640, 60).count, 0u);

    // Jumps the root timeline to the logoScreen label, hides the disclaimer and stops the logo
    // animation at frame 120, so the emblem is drawn still.
    m_view->Invoke("_root.gotoAndStop", UiValue("logoScreen"));
    m_view->SetVariable("_root.disclaimer._visible", UiValue(false));
    m_view->Invoke("logoAnimation.gotoAndStop", UiValue(120));
    const Image logo = Draw(640, 360);
    WritePng(logo, "uikit_logo.png");
    // The emblem's golden core at the centre of the logo (stage 640, 320).
    const float* core = logo.At(320, 160);
    EXPECT_GT(core[0], 0.6f);
    EXPECT_GT(core[0], core[2] + 0.2f) << "gold, not grey";
}
