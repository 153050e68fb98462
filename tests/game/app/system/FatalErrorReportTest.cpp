/*
 * Checks how a fatal error code becomes a label and a shown code, and how the message is built
 * from the shown code's text in the chosen language. It also checks that the table holds a key and
 * a translated text for every label. A death test raises a fatal error with no display and expects
 * the localised message and detail on standard error and an exit status taken from the shown code.
 */
#include "game/app/system/FatalErrorReport.h"
#include "game/app/system/FatalErrorTable.h"
#include "game/app/system/PlatformServices.h"

#include "Core/FatalError.h"
#include "fakes/FakeStore.h"
#include "platform/os/Utf8Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

std::string Text(int32_t code, int languageId)
{
    // Formats as UTF-16 and converts to UTF-8 so the result can be compared with plain string
    // literals.
    const WString text = FormatFatalErrorText(GetFatalErrorTable(), code, languageId);
    return Platform::Utf16ToUtf8(text.CStr());
}

TEST(FatalErrorReport, CodesChooseTheLabelAndTheShownCode)
{
    struct Case
    {
        int32_t code;
        int label;
        int32_t shown;
    };
    // Some codes keep their own number while others in the same range report their tens. For
    // example, 1011 shows 1011 with label 0, but 1013 shows 1010 with label 3. Unknown codes,
    // whether negative, 6, or very large, get label 9.
    const Case cases[] = {
        {0, 2, 0},           {1, 2, 1},       {5, 2, 5},       {6, 9, 6},        {-1, 9, -1},
        {999, 9, 999},       {1000, 3, 1000}, {1001, 0, 1001}, {1002, 1, 1002},  {1003, 3, 1000},
        {1011, 0, 1011},     {1013, 3, 1010}, {1022, 1, 1022}, {1029, 3, 1020},  {1030, 4, 1030},
        {1055, 4, 1050},     {1060, 5, 1060}, {1120, 5, 1120}, {1130, 6, 1130},  {1175, 6, 1170},
        {1180, 7, 1180},     {1190, 5, 1190}, {1262, 1, 1262}, {1263, 5, 1260},  {1270, 9, 1270},
        {1999, 9, 1990},     {2000, 8, 2000}, {2001, 9, 2001}, {2002, 10, 2002}, {2003, 9, 2003},
        {100000, 9, 100000},
    };
    for (const Case& c : cases)
    {
        const FatalErrorCategory category = ClassifyFatalError(c.code);
        EXPECT_EQ(category.label, c.label) << c.code;
        EXPECT_EQ(category.shownCode, c.shown) << c.code;
    }
}

TEST(FatalErrorReport, MessageIsTheCodeAndTheTextInFourLanguages)
{
    struct Case
    {
        int32_t code;
        int language;
        const char* text;
    };
    // The prefix is "E" and the code padded to four characters, so -7 gives "E-007". 1013 prints
    // E1010 and that code's text, because the shown code is what is formatted.
    const Case cases[] = {
        {1011, 1, "E1011: Out of system memory.\nPlease try closing some applications and restart the game."},
        {1011, 2,
         "E1011: Mémoire système saturée.\nVeuillez fermer certaines applications et relancer le jeu."},
        {1011, 3,
         "E1011: Kein Systemspeicher mehr.\nBitte schließe einige Anwendungen und starte das Spiel neu."},
        {1011, 4,
         "E1011: Falta memoria de sistema.\nIntenta cerrar algunas aplicaciones y reinicia el juego."},
        {5, 1, "E0005: Unable to load the game content.\nPlease try reinstalling the game."},
        {6, 3, "E0006: Ein unbekannter Fehler ist aufgetreten."},
        {1013, 2, "E1010: Lancement de Direct3D impossible.\nEssayez de réinstaller DirectX."},
        {1180, 4, "E1180: Imposible reiniciar el dispositivo de Direct3D.\nIntenta reiniciar el juego."},
        {2002, 3, "E2002: Du musst bei Steam entweder im Offline- oder Onlinemodus eingeloggt sein."},
        {-7, 1, "E-007: An unknown error has occurred."},
        // Any other language id shows English.
        {2000, 0, "E2000: Unable to initialize Steam.\nPlease make sure your Steam client is running."},
        {2000, 5, "E2000: Unable to initialize Steam.\nPlease make sure your Steam client is running."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.code, c.language), c.text) << c.code << " in " << c.language;
}

TEST(FatalErrorReport, EveryLabelHasItsKeyAndATextInEachLanguage)
{
    const FatalErrorTable& table = GetFatalErrorTable();
    EXPECT_EQ(table.GetLabelKey(0), String("Label_OutOfSystemMemoryCloseApplications"));
    EXPECT_EQ(table.GetLabelKey(10), String("Label_NeedLogonToSteam"));
    // A label past the last known one has an empty key.
    EXPECT_EQ(table.GetLabelKey(11), String(""));
    for (int label = 0; label < FatalErrorTable::kLabelCount; ++label)
    {
        for (int language = 1; language <= FatalErrorTable::kLanguageCount; ++language)
        {
            EXPECT_FALSE(table.GetText(language, label).IsEmpty()) << label << " " << language;
            // Each translation must differ from English, which catches labels that were never
            // translated.
            if (language > 1)
            {
                EXPECT_FALSE(table.GetText(language, label) == table.GetText(1, label))
                    << label << " " << language;
            }
        }
    }
}

// Without a display the error box cannot open; the text still reaches
// standard error and the process ends with the shown code (in the eight bits
// an exit status keeps).
void RaiseWithoutDisplay(int32_t code, const char* language)
{
    // Clearing both display variables makes the error box unable to open, so only standard error
    // carries the message.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Registered by pointer, so it is given static lifetime to outlive this call.
    static FakeStore store;
    store.language = language;
    SetStoreForTesting(&store);
    InstallFatalErrorHandler();
    // Expected not to return. The process should end inside the handler.
    FatalError(code, "renderer gave up at step 3");
    std::exit(99); // not reached
}

TEST(FatalErrorReportDeathTest, ShowsTheLocalisedTextAndExitsWithTheShownCode)
{
    // An exit status keeps eight bits, so 1011 is expected as 1011 & 0xff, which is 243.
    EXPECT_EXIT(RaiseWithoutDisplay(1011, "english"), testing::ExitedWithCode(1011 & 0xff),
                testing::AllOf(testing::HasSubstr("E1011: Out of system memory."),
                               testing::HasSubstr("renderer gave up at step 3")));
    EXPECT_EXIT(RaiseWithoutDisplay(1013, "french"), testing::ExitedWithCode(1010 & 0xff),
                testing::HasSubstr("E1010: Lancement de Direct3D impossible."));
    // Language names must match exactly, so "German" falls back to English, including its spelling
    // "initialise".
    EXPECT_EXIT(RaiseWithoutDisplay(1013, "German"), testing::ExitedWithCode(1010 & 0xff),
                testing::HasSubstr("E1010: Unable to initialise Direct3D."));
}

} // namespace
