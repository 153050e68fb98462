/*
 * Tests KitUiManager with no render device over the movies of the data folder. They cover movie
 * loading and running, texts translated through the translator of their movie, the HUD movie,
 * button commands reaching ButtonSignals, and ViewportPixelAspect. The fixture installs a
 * FakeStore while the test runs, and the manager's language callback GetLanguageId follows the
 * store's language.
 */
#include "game/ui/KitUiManager.h"

#include "Rendering/RenderDevice.h"
#include "fakes/FakeStore.h"
#include "fakes/StringTableBed.h"
#include "game/app/system/PlatformServices.h"
#include "game/ui/ButtonEventHandler.h"
#include "game/ui/ButtonSignals.h"
#include "game/ui/KitUiMovie.h"
#include "game/ui/UiTranslator.h"
#include "platform/uikit/UiObject.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The UI manager without a render device, over the movies of the build's
// data folder: movies load and run but draw nothing.
class KitUiManagerTest : public testing::Test
{
protected:
    KitUiManagerTest()
    {
        m_bed.AddTable("Am-En-General, Onscreen Text1", {{"Label_Both", u"first"}});
        m_bed.AddTable("Eu-Fr-General, Onscreen Text1", {{"Label_Both", u"premier"}});
        // Installed for the fixture's lifetime. The destructor clears it so no later test sees a
        // store that has been destroyed.
        SetStoreForTesting(&m_store);
    }
    ~KitUiManagerTest() override { SetStoreForTesting(nullptr); }

    // Advances by zero time after the jump, so callers can address the logo frame's objects at
    // once.
    SharedPtr<UiMovie> LoadLogoScreen()
    {
        SharedPtr<UiMovie> movie = m_ui.LoadMovie("loadingScreen\\loadingScreen");
        EXPECT_TRUE(movie->IsLoaded());
        EXPECT_TRUE(movie->Invoke("_root.gotoAndStop", UiMovieValue("logoScreen")));
        movie->Advance(0.0f);
        return movie;
    }

    // What the disclaimer field shows after its text was set to text.
    static std::u16string ShownDisclaimer(UiMovie& movie, const char* text)
    {
        EXPECT_TRUE(movie.SetVariable("_root.disclaimer.text", UiMovieValue(text)));
        // The cast assumes the movie came from KitUiManager. A missing root or missing field
        // yields "<no field>" rather than a crash.
        Platform::UiObject* root = static_cast<KitUiMovie&>(movie).GetView().GetRoot();
        Platform::UiObject* field = root != nullptr ? root->FindChild("disclaimer") : nullptr;
        return field != nullptr ? field->GetShownText() : u"<no field>";
    }

    StringTableBed m_bed;
    FakeStore m_store;
    // Passed no render device and a language callback, so lookups follow m_store.language.
    KitUiManager m_ui{nullptr, String(VANTORR_DATA_DIR), &GetLanguageId};
};

TEST_F(KitUiManagerTest, MoviesRunWithoutARenderer)
{
    // Init fails without a device and the manager stays uninitialised, yet movies still load and
    // run below.
    EXPECT_FALSE(m_ui.Init(nullptr));
    EXPECT_FALSE(m_ui.IsInitialised());
    SharedPtr<UiMovie> movie = LoadLogoScreen();
    EXPECT_TRUE(movie->Invoke("logoAnimation.gotoAndStop", UiMovieValue(12.0)));
    UiMovieValue frame;
    EXPECT_TRUE(movie->GetVariable("logoAnimation._currentframe", frame));
    EXPECT_EQ(frame, UiMovieValue(12.0));
    movie->Advance(0.5f);
    movie->Display(); // draws nothing
    // With no device the viewport's aspect ratio stays 1.
    EXPECT_EQ(movie->GetViewport().aspectRatio, 1.0f);

    // Either separator names the movie; a missing one gives an empty movie.
    EXPECT_TRUE(m_ui.LoadMovie("loadingScreen/loadingScreen")->IsLoaded());
    // A missing movie still gives a movie object; it is not loaded, Invoke fails, and Advance and
    // Display do nothing.
    SharedPtr<UiMovie> missing = m_ui.LoadMovie("noSuchMovie\\noSuchMovie");
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_FALSE(missing->Invoke("_root.gotoAndStop", UiMovieValue("logoScreen")));
    missing->Advance(0.1f);
    missing->Display();
}

TEST_F(KitUiManagerTest, TextsPassThroughTheTranslatorOfTheirMovie)
{
    // Loaded before the text tables, so its translator shows each text as written.
    SharedPtr<UiMovie> early = LoadLogoScreen();
    m_ui.LoadTextTables(m_bed.group.Get());
    SharedPtr<UiMovie> movie = LoadLogoScreen();
    struct Case
    {
        const char* text;
        const char* language;
        const char16_t* earlyShows; // loaded before the tables: as written
        const char16_t* shows;
    };
    // A leading "$" marks a literal that is shown without the "$". An unknown label shows as empty
    // once tables are loaded.
    const Case kCases[] = {
        {"$Label_Both", "english", u"Label_Both", u"Label_Both"},
        {"Label_Both", "english", u"Label_Both", u"first"},
        {"Label_Both", "french", u"Label_Both", u"premier"},
        {"Label_Unknown", "english", u"Label_Unknown", u""},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.text) + " in " + c.language);
        m_store.language = c.language;
        EXPECT_EQ(ShownDisclaimer(*early, c.text), c.earlyShows);
        EXPECT_EQ(ShownDisclaimer(*movie, c.text), c.shows);
    }

    // A text a screen localised itself is handed over as a literal.
    m_store.language = "english";
    // Language 2 gives the French text even though the store says English. The result carries the
    // "$" literal mark, which the movie strips when showing it.
    const WString literal =
        m_ui.GetTranslator()->TranslateToLiteral(String("Label_Both"), NoTextReplacements(), 2);
    EXPECT_EQ(std::u16string(literal.CStr()), u"$premier");
    EXPECT_EQ(ShownDisclaimer(*movie, "$premier"), u"premier");

    // New tables leave the movies loaded before them working.
    m_ui.LoadTextTables(m_bed.group.Get());
    m_store.language = "english";
    EXPECT_EQ(ShownDisclaimer(*movie, "Label_Both"), u"first");
}

TEST_F(KitUiManagerTest, AwaitsTheHudMovie)
{
    EXPECT_FALSE(m_ui.IsHudMovieLoaded());
    m_ui.LoadHudMovie();
    EXPECT_TRUE(m_ui.IsHudMovieLoaded());
}

TEST_F(KitUiManagerTest, TheMoviesCommandsReachItsButtonSignals)
{
    struct Listener final : ButtonListener
    {
        // The ";" after each name shows both the order and the number of presses.
        void OnButton(const String& name) override { names += std::string(name.CStr()) + ";"; }
        std::string names;
    };
    ButtonSignals signals;
    SharedPtr<Listener> listener(new Listener());
    signals.pressed.Connect(listener);
    SharedPtr<UiMovie> movie = LoadLogoScreen();
    SharedPtr<ButtonEventHandler> handler(new ButtonEventHandler(signals));
    movie->SetCommandHandler(handler);
    EXPECT_TRUE(movie->GetCommandHandler() == handler);

    static_cast<KitUiMovie&>(*movie).GetView().QueueCommand("ButtonPressed", "btnSkip");
    // The queued command is not delivered until the movie advances.
    EXPECT_EQ(listener->names, "");
    movie->Advance(0.0f);
    EXPECT_EQ(listener->names, "btnSkip;");
    EXPECT_TRUE(handler->IsButtonDown("btnSkip"));
}

TEST(ViewportPixelAspectTest, IsThePhysicalOverThePixelAspect)
{
    struct Case
    {
        float physical;
        uint32_t width;
        uint32_t height;
        float expected;
    };
    // The expected value is the physical aspect over the pixel aspect. For 1280x1024, 4/3 ÷ 1.25 ≈
    // 1.0667, and for 1920x1080, 16/9 ÷ 16/9 = 1. A zero physical aspect or a zero size gives 1.
    const Case kCases[] = {
        {4.0f / 3.0f, 1280, 1024, 1.0667f}, {16.0f / 9.0f, 1920, 1080, 1.0f},
        {4.0f / 3.0f, 1024, 768, 1.0f},     {0.0f, 1280, 1024, 1.0f}, // a display that tells nothing
        {4.0f / 3.0f, 0, 0, 1.0f},
    };
    for (const Case& c : kCases)
    {
        DisplayInfo display;
        display.physicalAspect = c.physical;
        display.desktopWidth = c.width;
        display.desktopHeight = c.height;
        EXPECT_NEAR(ViewportPixelAspect(display), c.expected, 1e-4f) << c.width << "x" << c.height;
    }
}

} // namespace
