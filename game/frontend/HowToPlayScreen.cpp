/*
 * Drives the help page of the menu movie from a table of seventeen items indexed by HelpItemIndex.
 * Each row names a button as the movie reports it and the path it is driven by, and the fourteen
 * topic rows add a picture frame and a text key. Enter rebuilds m_buttons with one entry per row
 * in table order, so an item index is also an index into m_buttons, and it hooks the three button
 * signals to the handlers. Releases move between the top level and the two groups through
 * OpenGroup and ShowTopLevel. m_subPage records where the page is, and m_topic records which topic
 * button is marked set.
 */
#include "game/frontend/HowToPlayScreen.h"

#include "game/frontend/FrontEndHost.h"
#include "game/frontend/PageButtons.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
// One button of the page: the name the movie reports, the path the page
// drives it by, the picture frame and text of its topic and its help line.
struct HelpItem
{
    const char* name;
    const char* path;
    const char* picture;
    const char* textKey;
    const char* helpKey;
};

// Positions in kItems: 2-8 are the seven general topics and 9-15 the seven tile-action topics, so
// an index is a topic exactly when it lies between kFirstGeneralTopic and kLastTopic.
enum HelpItemIndex : int32_t
{
    kGeneralButton = 0,
    kTileActionsButton = 1,
    kFirstGeneralTopic = 2,
    kFirstTileTopic = 9,
    kLastTopic = 15,
    kBackButton = 16,
    kItemCount = 17,
};

// Row order must match HelpItemIndex. The back row has an empty path and no picture or text, so
// ShowTopic must never be given it.
const HelpItem kItems[kItemCount] = {
    {"btnGeneral", "btnGeneral", nullptr, nullptr, "Desc_GeneralInfo"},
    {"btnTileActions", "btnTileActions", nullptr, nullptr, "Desc_TileOptions"},
    {"btnOverview", "frmGeneral.btnOverview", "Overview", "Label_HowToPlayBackgroundInformation",
     "Desc_HowIntroduction"},
    {"btnControls", "frmGeneral.btnControls", "Controls", "Desc_Controls", "Desc_HowControls"},
    {"btnVictoryConditions", "frmGeneral.btnVictoryConditions", "VictoryConditions", "Desc_VictoryConditions",
     "Desc_HowVictoryconditions"},
    {"btnBuildingCapturing", "frmGeneral.btnBuildingCapturing", "BuildingCapturing", "Desc_BuildingCapturing",
     "Desc_HowBuildingCapturing"},
    {"btnSupport", "frmGeneral.btnSupport", "Support", "Desc_SupportingFunds", "Desc_HowSupportingfunds"},
    {"btnChainReaction", "frmGeneral.btnChainReaction", "ChainReaction", "Desc_ChainReaction",
     "Desc_HowChainReaction"},
    {"btnBonus", "frmGeneral.btnBonus", "Bonus", "Desc_EliminationBonus", "Desc_HowEliminationBonus"},
    {"btnHarvester", "frmTileActions.btnHarvester", "Harvester", "Desc_Harvester", "Desc_HowHarvester"},
    {"btnPowerHarvest", "frmTileActions.btnPowerHarvest", "PowerHarvest", "Desc_PowerHarvest",
     "Desc_HowSelfDestruct"},
    {"btnCannon", "frmTileActions.btnCannon", "Cannon", "Desc_Cannon", "Desc_HowCannon"},
    {"btnAmmo", "frmTileActions.btnAmmo", "Ammo", "Desc_Ammo", "Desc_HowAmmo"},
    {"btnBarrack", "frmTileActions.btnBarrack", "Barrack", "Desc_Barrack", "Desc_HowArmory"},
    {"btnUnit", "frmTileActions.btnUnit", "Unit", "Desc_Unit", "Desc_HowWalker"},
    {"btnAirship", "frmTileActions.btnAirship", "Airship", "Desc_Airship", "Desc_HowCarrier"},
    {"btnCircle", "", nullptr, nullptr, "Desc_Back"},
};

constexpr uint32_t kPagePause = 13;
constexpr uint32_t kSoundBack = 0;
constexpr uint32_t kSoundSetOption = 2;
constexpr uint32_t kSoundSelect = 10;

// Searches by the reported name, not the path, and gives -1 for a name no row holds; every caller
// treats -1 as no known button.
int32_t FindItem(const String& name)
{
    for (int32_t item = 0; item < kItemCount; ++item)
    {
        if (name == kItems[item].name)
            return item;
    }
    return -1;
}

// Shows or hides a clip through its _visible property; for example "frmGeneral" becomes
// "frmGeneral._visible".
void SetVisible(UiMovie& movie, const char* clip, bool visible)
{
    String path(clip);
    path.Append("._visible");
    movie.SetVariable(path.CStr(), UiMovieValue(visible));
}
} // namespace

void HowToPlayScreen::Enter()
{
    UiMovie* movie = m_menu.GetMovie();
    if (movie != nullptr)
        EnterScreenFrame(*movie, String("HowToPlay"));
    // Cleared first so that a repeated visit does not append a second set of seventeen buttons
    // after the first.
    m_buttons.Clear();
    for (const HelpItem& item : kItems)
    {
        ButtonState button;
        button.SetName(String(item.path));
        m_buttons.PushBack(button);
    }
    // Only the general button is marked chosen, and only it is sent to the movie here.
    m_buttons[kGeneralButton].SetChosen(true);
    if (movie != nullptr)
    {
        m_buttons[kGeneralButton].Send(*movie);
        ShowBackPromptOnly(*movie, true);
        // Every visit starts at the top level, whatever group the page was
        // left in by another page's switch, so the panels match the sub-page.
        SetVisible(*movie, "btnGeneral", true);
        SetVisible(*movie, "btnTileActions", true);
        SetVisible(*movie, "frmGeneral", false);
        SetVisible(*movie, "frmTileActions", false);
        SetVisible(*movie, "frmImages", false);
        SetHelpLine(*movie, "$");
    }
    // Reset together with the panels, so a group left open on an earlier visit cannot make Back or
    // a release act on hidden buttons.
    m_subPage = kTopLevel;
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &HowToPlayScreen::OnRolledOver,
                        &HowToPlayScreen::OnRolledOut, &HowToPlayScreen::OnReleased);
}

void HowToPlayScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void HowToPlayScreen::Update()
{
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        Back();
}

// Both group buttons come back, both frames hide and both group buttons are unmarked, so whichever
// group was open is cleared without knowing which one.
void HowToPlayScreen::ShowTopLevel(UiMovie& movie)
{
    m_subPage = kTopLevel;
    SetVisible(movie, "btnGeneral", true);
    SetVisible(movie, "btnTileActions", true);
    SetVisible(movie, "frmGeneral", false);
    SetVisible(movie, "frmTileActions", false);
    SelectButton(movie, kGeneralButton, false);
    SelectButton(movie, kTileActionsButton, false);
    SetHelpLine(movie, "$");
    movie.Invoke("UpdateLocalization", nullptr, 0);
    SetVisible(movie, "frmImages", false);
}

// Only kGeneral picks the general frame and first topic, and any other value opens the tile-action
// group. For kTileActions the tile frame shows, its group button is marked set, and m_topic starts
// at 9 (Harvester), which is then marked and shown.
void HowToPlayScreen::OpenGroup(UiMovie& movie, int32_t subPage)
{
    const bool general = subPage == kGeneral;
    m_subPage = subPage;
    SetVisible(movie, "btnGeneral", false);
    SetVisible(movie, "btnTileActions", false);
    SetVisible(movie, general ? "frmGeneral" : "frmTileActions", true);
    SelectButton(movie, general ? kGeneralButton : kTileActionsButton, true);
    SetHelpLine(movie, "$");
    movie.Invoke("UpdateLocalization", nullptr, 0);
    m_topic = general ? kFirstGeneralTopic : kFirstTileTopic;
    SelectButton(movie, m_topic, true);
    SetVisible(movie, "frmImages", true);
    ShowTopic(movie, m_topic);
}

// Jumps the image panel to the item's picture frame and puts its text key in the text field. Only
// rows 2-15 have both, so the item must be a topic.
void HowToPlayScreen::ShowTopic(UiMovie& movie, int32_t item)
{
    movie.Invoke("frmImages.gotoAndStop", UiMovieValue(kItems[item].picture));
    movie.SetVariable("frmImages.txtHowToPlay.text", UiMovieValue(kItems[item].textKey));
}

// Updates the stored button state and sends it at once, so each change reaches the movie as it is
// made.
void HowToPlayScreen::SelectButton(UiMovie& movie, int32_t item, bool selected)
{
    m_buttons[item].MarkSet(selected);
    m_buttons[item].Send(movie);
}

// Without a movie a group cannot be closed on screen, so Back then leaves the page even from
// inside a group.
void HowToPlayScreen::Back()
{
    UiMovie* movie = m_menu.GetMovie();
    if (m_subPage != kTopLevel && movie != nullptr)
    {
        // The current topic is unmarked first because ShowTopLevel clears only the two group
        // buttons. The sound is played directly because no page switch carries it.
        SelectButton(*movie, m_topic, false);
        ShowTopLevel(*movie);
        m_menu.PlayMenuSound(kSoundBack);
        return;
    }
    // The switch sound is set before SwitchPage so that the switch plays it. The target is the
    // pause page during a match, otherwise the main menu.
    m_menu.SetSwitchSound(kSoundBack);
    m_menu.SwitchPage(m_host.IsInMatch() ? kPagePause : kPageMainMenu);
}

void HowToPlayScreen::OnRolledOver(const String& buttonName)
{
    // An unknown name gets an empty help key rather than keeping the previous line.
    const int32_t item = FindItem(buttonName);
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, item >= 0 ? kItems[item].helpKey : "");
}

void HowToPlayScreen::OnRolledOut(const String&)
{
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}

void HowToPlayScreen::OnReleased(const String& buttonName)
{
    UiMovie* movie = m_menu.GetMovie();
    // The size check keeps indexing inside the seventeen entries built by Enter. Before Enter the
    // vector is empty, so every release is dropped.
    if (movie == nullptr || m_buttons.Size() != kItemCount)
        return;
    const int32_t item = FindItem(buttonName);
    // At the top level only the two group buttons and back act, and topic releases do nothing. The
    // select sound plays for any release here.
    if (m_subPage == kTopLevel)
    {
        if (item == kGeneralButton)
            OpenGroup(*movie, kGeneral);
        else if (item == kTileActionsButton)
            OpenGroup(*movie, kTileActions);
        else if (item == kBackButton)
            Back();
        m_menu.PlayMenuSound(kSoundSelect);
        return;
    }
    if (item == kBackButton)
    {
        Back();
        return;
    }
    // Inside a group, releases of the group buttons (0, 1) and of unknown names (-1) are ignored.
    if (item < kFirstGeneralTopic || item > kLastTopic)
        return;
    // Order matters here. The old topic is unmarked while m_topic still names it; then the new
    // topic is shown, stored and marked.
    SelectButton(*movie, m_topic, false);
    ShowTopic(*movie, item);
    m_topic = item;
    SelectButton(*movie, item, true);
    m_menu.PlayMenuSound(kSoundSetOption);
}
