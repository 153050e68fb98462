/*
 * Shows the player titles as buttons and lets the player pick one of the unlocked ones. Enter
 * rebuilds m_buttons from the profile's progress, marks the stored selection and then connects the
 * roll and release handlers. A roll-over puts a title's description in the info text. Releasing an
 * unlocked title moves the set mark and writes the choice into the progress record. m_selected
 * mirrors that record between calls and is kNoTitle when nothing is set.
 */
#include "game/frontend/TitleProgressScreen.h"

#include "game/frontend/FrontEndHost.h"
#include "game/frontend/MapSelectorTexts.h"
#include "game/frontend/PageButtons.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiTranslator.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
constexpr uint32_t kPageMyProgress = 4;
constexpr uint32_t kSoundBack = 0;
constexpr uint32_t kSoundSetOption = 2;
constexpr uint32_t kSoundCannot = 9;

// Builds the button name by joining "btn" to the title's name, so button i and title i share an
// index.
String TitleButtonName(int32_t title)
{
    return String::ConcatCString(String("btn"), GetTitleName(title));
}
} // namespace

int32_t TitleButtonIndex(const String& name)
{
    // A linear search that builds each title's name anew; a name that matches none gives kNoTitle.
    for (int32_t title = 0; title < kTitleCount; ++title)
    {
        if (name == TitleButtonName(title))
            return title;
    }
    return TitleProgressScreen::kNoTitle;
}

PlayerProgress* TitleProgressScreen::GetProgress()
{
    ProfileManager* profile = m_host.GetProfile();
    // Null when there is no profile; callers treat that as having no progress, with every title
    // locked.
    return profile != nullptr ? profile->GetProgress() : nullptr;
}

void TitleProgressScreen::Enter()
{
    UiMovie* movie = m_menu.GetMovie();
    PlayerProgress* progress = GetProgress();
    if (movie != nullptr)
    {
        // The descriptions take several lines.
        SetInfoBarLayout(*movie, true);
        EnterScreenFrame(*movie, String("TitleProgress"));
    }
    // Rebuilt on every visit so titles unlocked since the last one show, and pushed even without a
    // movie, so m_buttons always holds kTitleCount entries.
    m_buttons.Clear();
    for (int32_t title = 0; title < kTitleCount; ++title)
    {
        ButtonState button;
        button.SetName(TitleButtonName(title));
        button.SetAvailable(progress != nullptr && progress->IsTitleUnlocked(title));
        if (movie != nullptr)
            button.Send(*movie);
        m_buttons.PushBack(button);
    }
    m_selected = kNoTitle;
    // A stored title outside 0 to kTitleCount - 1 is ignored and leaves nothing selected.
    if (progress != nullptr && progress->HasTitleSelected() && progress->GetSelectedTitle() >= 0 &&
        progress->GetSelectedTitle() < kTitleCount)
        m_selected = progress->GetSelectedTitle();
    if (movie != nullptr)
    {
        if (m_selected != kNoTitle)
        {
            m_buttons[m_selected].MarkSet(true);
            m_buttons[m_selected].Send(*movie);
            ShowTitleDescription(*movie, m_selected);
        }
        else
        {
            SetHelpLine(*movie, "$");
        }
        ShowBackPromptOnly(*movie, true);
    }
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &TitleProgressScreen::OnRolledOver,
                        &TitleProgressScreen::OnRolledOut, &TitleProgressScreen::OnReleased);
}

void TitleProgressScreen::Leave()
{
    if (UiMovie* movie = m_menu.GetMovie())
        SetInfoBarLayout(*movie, false);
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void TitleProgressScreen::Update()
{
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        Back();
}

void TitleProgressScreen::Back()
{
    m_menu.SetSwitchSound(kSoundBack);
    m_menu.SwitchPage(kPageMyProgress);
}

void TitleProgressScreen::ShowTitleDescription(UiMovie& movie, int32_t title)
{
    const WString text =
        m_host.GetLocalizedText(MakeTitleDescriptionLabel(title), TitleDescriptionReplacements(title));
    SetInfoText(movie, UiTranslator::PrefixLiteral(text));
}

void TitleProgressScreen::OnRolledOver(const String& buttonName)
{
    UiMovie* movie = m_menu.GetMovie();
    if (movie == nullptr)
        return;
    if (buttonName == "btnCircle")
    {
        SetHelpLine(*movie, "Desc_Back");
        return;
    }
    const int32_t title = TitleButtonIndex(buttonName);
    if (title != kNoTitle)
        ShowTitleDescription(*movie, title);
}

void TitleProgressScreen::OnRolledOut(const String&)
{
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}

void TitleProgressScreen::OnReleased(const String& buttonName)
{
    if (buttonName == "btnCircle")
    {
        Back();
        return;
    }
    // A name that is no title's button means nothing here.
    const int32_t title = TitleButtonIndex(buttonName);
    UiMovie* movie = m_menu.GetMovie();
    PlayerProgress* progress = GetProgress();
    // Without a movie the release does nothing at all, not even a sound; the size check keeps the
    // index inside m_buttons.
    if (title == kNoTitle || movie == nullptr || static_cast<uint32_t>(title) >= m_buttons.Size())
        return;
    if (!m_buttons[title].IsAvailable() || progress == nullptr)
    {
        m_menu.PlayMenuSound(kSoundCannot);
        return;
    }
    // Releasing the title already set unmarks and then remarks the same button, so it stays set
    // and the set sound still plays. For example, with title 3 set, releasing title 5 clears 3's
    // mark, sets 5 and stores 5 in the progress record.
    if (m_selected != kNoTitle)
    {
        m_buttons[m_selected].MarkSet(false);
        m_buttons[m_selected].Send(*movie);
    }
    m_selected = title;
    progress->SelectTitle(title);
    m_buttons[title].MarkSet(true);
    m_buttons[title].Send(*movie);
    m_menu.PlayMenuSound(kSoundSetOption);
}
