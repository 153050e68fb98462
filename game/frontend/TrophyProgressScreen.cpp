/*
 * Fills the achievement page once on Enter and afterwards only answers the pointer. For each
 * trophy id, Enter sets the button and icon frames from the profile's unlock flags and writes the
 * title into the button's text field. A roll-over swaps the info text for that achievement's
 * description. Any release other than Circle only plays the refusal sound. The free functions
 * build the movie path names and give the snow achievement its literal texts, since it is treated
 * apart from the label-based ones everywhere here.
 */
#include "game/frontend/TrophyProgressScreen.h"

#include "Core/Format.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/PageButtons.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/TrophyLabels.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
// The one achievement whose texts come from the literal strings below rather than from trophy
// labels.
constexpr int32_t kSnowTrophy = 12;
// The icon clip's frames 1-13 picture the achievements; 14 is the lock.
constexpr uint32_t kLockedIconFrame = 14;
constexpr uint32_t kPageMyProgress = 4;
constexpr uint32_t kSoundBack = 0;
constexpr uint32_t kSoundCannot = 9;

constexpr int32_t kLanguageFrench = 2;
constexpr int32_t kLanguageGerman = 3;
constexpr int32_t kLanguageSpanish = 4;

// Pads ids below 10 with one zero: prefix "btnAchievement" with id 7 gives "btnAchievement07",
// while id 12 gives "btnAchievement12".
String NumberedName(const char* prefix, int32_t id)
{
    Format format("{0}{1}{2}");
    format << prefix << (id < 10 ? "0" : "") << id;
    return String(format.CStr());
}

// Drives both clips with gotoAndStop. The button goes to its "Set" or "Unavailable" frame. The
// icon goes to frame id + 1 when unlocked (id 0 to frame 1, id 12 to frame 13), or to the lock
// frame otherwise.
void WriteAchievementState(UiMovie& movie, int32_t id, bool unlocked)
{
    String button = AchievementButtonName(id);
    button.Append(".gotoAndStop");
    movie.Invoke(button.CStr(), UiMovieValue(unlocked ? "Set" : "Unavailable"));
    String icon = AchievementIconName(id);
    icon.Append(".gotoAndStop");
    movie.Invoke(icon.CStr(), UiMovieValue(unlocked ? static_cast<uint32_t>(id + 1) : kLockedIconFrame));
}

WString AchievementDescription(int32_t id, int32_t language)
{
    // Every other id passes its description label, widened, as the text.
    return id == kSnowTrophy ? SnowAchievementDescription(language) : WidenString(MakeTrophyDescLabel(id));
}
} // namespace

String AchievementButtonName(int32_t id)
{
    return NumberedName("btnAchievement", id);
}

String AchievementIconName(int32_t id)
{
    return NumberedName("iconAchievement", id);
}

WString SnowAchievementTitle(int32_t language)
{
    switch (language)
    {
    case kLanguageFrench:
        return WString(u"$Dans les cimes enneigées");
    case kLanguageGerman:
        return WString(u"$Spaziergang im Wintermärchen");
    case kLanguageSpanish:
        return WString(u"$Paseo por paisaje invernal");
    default:
        return WString(u"$A Walk Through the Winter Wonderland");
    }
}

WString SnowAchievementDescription(int32_t language)
{
    switch (language)
    {
    case kLanguageFrench:
        return WString(u"$Gagnez une partie dans un environnement enneigé au cours de la campagne ou en mode "
                       u"Bataille");
    case kLanguageGerman:
        return WString(u"$Gewinne entweder im Feldzug- oder im Kampfmodus ein Spiel in einer Schnee-Karte");
    case kLanguageSpanish:
        return WString(u"$Gana una partida en un mapa nevado en campaña o en el modo batalla");
    default:
        return WString(u"$Win a match in a snow map in either the campaign or in battle mode");
    }
}

String GetTrophyText(const LanguageTextTables& tables, int32_t id)
{
    // Looked up in the tables' current language and narrowed; only the snow id bypasses the
    // tables.
    if (id != kSnowTrophy)
        return NarrowString(LookupText(tables, MakeTrophyLabel(id), NoTextReplacements(), kLanguageCurrent));
    // The literal title without its "$" mark.
    const String title = NarrowString(SnowAchievementTitle(tables.GetCurrentLanguage()));
    // Skips the first character, the "$" that every snow literal above starts with.
    return String(title.CStr() + 1);
}

void TrophyProgressScreen::Enter()
{
    UiMovie* movie = m_menu.GetMovie();
    if (movie != nullptr)
    {
        SetInfoBarLayout(*movie, true);
        EnterScreenFrame(*movie, String("TrophyProgress"));
        const ProfileManager* profile = m_host.GetProfile();
        const int32_t language = m_host.GetLanguageId();
        // Without a movie nothing is written, and with no profile every trophy shows as locked.
        for (int32_t id = 0; id < kTrophyCount; ++id)
        {
            WriteAchievementState(*movie, id, profile != nullptr && profile->IsAchievementUnlocked(id));
            String path = AchievementButtonName(id);
            path.Append(".txt.text");
            const WString title =
                id == kSnowTrophy ? SnowAchievementTitle(language) : WidenString(MakeTrophyLabel(id));
            movie->SetVariable(path.CStr(), UiMovieValue(title));
        }
        m_shown = 0;
        // The info text opens on achievement 0's description before anything is rolled over.
        SetInfoText(*movie, AchievementDescription(m_shown, language));
        ShowBackPromptOnly(*movie, true);
    }
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &TrophyProgressScreen::OnRolledOver, nullptr,
                        &TrophyProgressScreen::OnReleased);
}

void TrophyProgressScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
    if (UiMovie* movie = m_menu.GetMovie())
        SetInfoBarLayout(*movie, false);
}

void TrophyProgressScreen::Update()
{
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        Back();
}

void TrophyProgressScreen::Back()
{
    m_menu.SetSwitchSound(kSoundBack);
    m_menu.SwitchPage(kPageMyProgress);
}

void TrophyProgressScreen::OnRolledOver(const String& buttonName)
{
    UiMovie* movie = m_menu.GetMovie();
    if (movie == nullptr)
        return;
    if (buttonName == "btnCircle")
    {
        SetHelpLine(*movie, "Desc_Back");
        return;
    }
    // Names that are neither Circle nor an achievement button leave the info text as it was.
    for (int32_t id = 0; id < kTrophyCount; ++id)
    {
        if (buttonName == AchievementButtonName(id))
        {
            SetInfoText(*movie, AchievementDescription(id, m_host.GetLanguageId()));
            return;
        }
    }
}

void TrophyProgressScreen::OnReleased(const String& buttonName)
{
    // Achievements are for viewing only, so every release other than Circle answers with the
    // refusal sound.
    if (buttonName == "btnCircle")
        Back();
    else
        m_menu.PlayMenuSound(kSoundCannot);
}
