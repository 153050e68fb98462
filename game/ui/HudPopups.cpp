// The HUD's popups, pause state, tutorial elements and pointer arrow.

#include "Core/Format.h"
#include "game/match/board/Player.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/ui/BuildPrices.h"
#include "game/ui/Hud.h"
#include "game/ui/HudScene.h"
#include "game/ui/HudViewSource.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"
#include "game/ui/UiMovie.h"

namespace
{

// Looks up the label in the HUD's text tables, applies the replacements and puts "$" in front of
// the result. If the source has no tables, the result is "$" with nothing after it, so the field
// still gets a value. Player names in this file get the same "$" prefix.
WString LocalisedText(const HudViewSource& source, const char* label, const TextReplacements& replacements)
{
    const LanguageTextTables* tables = source.GetHudTextTables();
    return WString::Concat(u"$", tables != nullptr
                                     ? LookupText(*tables, String(label), replacements, kLanguageCurrent)
                                     : WString());
}

} // namespace

// Each element's Init call runs before its `_visible` is set to false, so every tutorial element
// starts hidden. The end-turn dialog is only initialised here, and its visibility is left as the
// movie sets it.
void Hud::InitPopupsAndTutorial()
{
    Call("_root.InitEndTurnDialog");
    Call("_root.InitTutorial");
    Set("_root.tutorialPanel._visible", UiMovieValue(false));
    Set("_root.tutorialButtons._visible", UiMovieValue(false));
    Call("_root.InitTutorialInfoPopup");
    Set("_root.tutorialInfoPopup._visible", UiMovieValue(false));
    Call("_root.InitTutorialErrorPopup");
    Set("_root.tutorialErrorPopup._visible", UiMovieValue(false));
    Call("_root.InitTutorialCompleted");
    Set("_root.tutorialCompleted._visible", UiMovieValue(false));
}

// Returns early when there is no movie or when `paused` already equals `m_paused`, so repeating a
// state sends nothing. On resume the action frame is hidden again only when the caller reports it
// as not shown. With `tutorialPanels` set, the tutorial buttons and panel are hidden while paused
// and shown again on resume.
void Hud::SetPaused(bool paused, bool actionFrameShown, bool tutorialPanels)
{
    if (!m_movie || paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
    {
        Call("_root.Pause");
    }
    else
    {
        Call("_root.Resume");
        if (!actionFrameShown)
        {
            const UiMovieValue hidden(false);
            Call("_root.actionFrame.SetVisibility", &hidden, 1);
        }
    }
    if (tutorialPanels)
    {
        Set("_root.tutorialButtons._visible", UiMovieValue(!paused));
        Set("_root.tutorialPanel._visible", UiMovieValue(!paused));
    }
}

void Hud::ShowEliminationPopup(GameContext& context, uint32_t player, uint32_t reason)
{
    if (!Ready())
        return;
    // A missing match or unknown player falls back to faction 0 and an empty name. The title still
    // comes from TitleText.
    const Player* record = context.GetMatch() != nullptr ? context.GetMatch()->GetPlayer(player) : nullptr;
    // The three arguments go in the order faction, title, then the "$"-prefixed name.
    // ShowVictoryPopup sends the same three in the same order.
    const UiMovieValue values[3] = {
        UiMovieValue(record != nullptr ? record->GetFaction() : 0), UiMovieValue(TitleText(context, player)),
        UiMovieValue(WString::Concat(u"$", record != nullptr ? record->GetName() : WString()))};
    Call("_root.ShowEliminationPopup", values, 3);
    // Reason 0 selects the eliminated label and 1 the deserted label. Any other reason writes an
    // empty string into the text field.
    const char16_t* label = reason == 0 ? u"Label_Eliminated" : reason == 1 ? u"Label_Deserted" : u"";
    Set("eliminationPopup.txtElimination.text", UiMovieValue(label));
}

void Hud::HideEliminationPopup()
{
    if (Ready())
        Call("_root.HideEliminationPopup");
}

void Hud::SetEliminationBonus(uint32_t tiles, uint32_t credits, uint32_t taxis)
{
    if (!Ready())
        return;
    // Sent positionally as tiles, credits, taxis, so the order must match the movie method's
    // parameters.
    const UiMovieValue values[3] = {UiMovieValue(tiles), UiMovieValue(credits), UiMovieValue(taxis)};
    Call("_root.SetEliminationBonus", values, 3);
}

void Hud::RemovePlayerPanel(uint32_t player)
{
    if (!Ready())
        return;
    const UiMovieValue value(player);
    // The timer disc's factions are refreshed right after the panel is removed.
    Call("_root.RemovePlayerPanel", &value, 1);
    Call("_root.UpdateTimerDiscFactions");
}

void Hud::ShowVictoryPopup(GameContext& context, uint32_t player)
{
    if (!Ready())
        return;
    const Player* record = context.GetMatch() != nullptr ? context.GetMatch()->GetPlayer(player) : nullptr;
    const UiMovieValue values[3] = {
        UiMovieValue(record != nullptr ? record->GetFaction() : 0), UiMovieValue(TitleText(context, player)),
        UiMovieValue(WString::Concat(u"$", record != nullptr ? record->GetName() : WString()))};
    Call("_root.ShowVictoryPopup", values, 3);
}

void Hud::HideVictoryPopup()
{
    if (Ready())
        Call("_root.HideVictoryPopup");
}

void Hud::SetTileHeightIndicatorVisible(bool visible)
{
    if (Ready())
        Set("_root.tileHeightIndicator._visible", UiMovieValue(visible));
}

// Calls the movie without checking Ready(). The same two-value array, the player followed by an
// empty string, blanks both the title and the name.
void Hud::ClearPlayerPanelTexts(uint32_t player)
{
    const UiMovieValue values[2] = {UiMovieValue(player), UiMovieValue(WString())};
    Call("_root.SetPlayerTitle", values, 2);
    Call("_root.SetPlayerName", values, 2);
}

void Hud::SetPlayerName(GameContext& context, uint32_t player)
{
    if (!Ready())
        return;
    const Player* record = context.GetMatch() != nullptr ? context.GetMatch()->GetPlayer(player) : nullptr;
    // For an unknown player it returns before any call, so the panel keeps its previous name.
    if (record == nullptr)
        return;
    const UiMovieValue values[2] = {UiMovieValue(player),
                                    UiMovieValue(WString::Concat(u"$", record->GetName()))};
    Call("_root.SetPlayerName", values, 2);
}

void Hud::ShowEndTurnDialog()
{
    if (Ready())
        Call("_root.ShowEndTurnDialog");
}

void Hud::HideEndTurnDialog()
{
    if (Ready())
        Call("_root.HideEndTurnDialog");
}

void Hud::ShowPlayerLeftError(const WString& playerName)
{
    if (!Ready())
        return;
    // The dialog is made visible first. Its message is then the Label_PlayerLeftTheGame text with
    // Replace_PlayerName swapped for the given name.
    Set("_root.errorDialog._visible", UiMovieValue(true));
    TextReplacements replacements;
    replacements.PushBack(TextReplacement(String("Replace_PlayerName"), playerName));
    Set("errorDialog.txtErrorMessage.text",
        UiMovieValue(LocalisedText(m_source, "Label_PlayerLeftTheGame", replacements)));
}

void Hud::HideErrorDialog()
{
    if (Ready())
        Set("_root.errorDialog._visible", UiMovieValue(false));
}

void Hud::SetInterfaceVisibility(bool visible)
{
    if (!Ready())
        return;
    const UiMovieValue value(visible);
    // Unlike the other calls in this file, this path has no `_root.` prefix.
    Call("SetInterfaceVisibility", &value, 1);
}

// Calls any movie method with a single string argument and performs no Ready() check.
void Hud::InvokeMovie(const char* method, const char* argument)
{
    const UiMovieValue value(argument);
    Call(method, &value, 1);
}

void Hud::SetTutorialPanelVisible(bool visible)
{
    Set("_root.tutorialPanel._visible", UiMovieValue(visible));
}

void Hud::SetTutorialPanelTexts(const String& task, const String& howToTitle, const String& howToSteps)
{
    Set("_root.tutorialPanel.contents.txtTask.text", UiMovieValue(task));
    Set("_root.tutorialPanel.contents.txtHowToTitle.text", UiMovieValue(howToTitle));
    Set("_root.tutorialPanel.contents.txtHowToSteps.text", UiMovieValue(howToSteps));
    // The how-to sub-panel is shown only when `howToTitle` is non-empty. For example, a step with
    // a task but an empty title still writes the steps text but hides the sub-panel.
    Set("_root.tutorialPanel.contents.howToPanel._visible", UiMovieValue(!howToTitle.IsEmpty()));
}

void Hud::PlayTutorialPanelStart()
{
    const UiMovieValue label("Start");
    // Plays the panel from its "Start" frame label. The task-result and completed elements are
    // started the same way below.
    Call("_root.tutorialPanel.gotoAndPlay", &label, 1);
}

void Hud::SetTutorialButtonsVisible(bool visible)
{
    Set("_root.tutorialButtons._visible", UiMovieValue(visible));
}

void Hud::SetTaskResultVisible(bool visible)
{
    Set("_root.tutorialButtons.taskResult._visible", UiMovieValue(visible));
}

void Hud::PlayTaskResultStart()
{
    const UiMovieValue label("Start");
    Call("_root.tutorialButtons.taskResult.gotoAndPlay", &label, 1);
}

void Hud::PlayTaskResultRepeat()
{
    const UiMovieValue label("Repeat");
    // The "Repeat" frame label replays the task-result animation, while "Start" plays it from the
    // beginning.
    Call("_root.tutorialButtons.taskResult.gotoAndPlay", &label, 1);
}

void Hud::SetTaskResultText(const String& label, uint32_t count, uint32_t maximum)
{
    // Only the movie pointer is checked here, not Ready().
    if (!m_movie)
        return;
    TextReplacements replacements;
    // The numbers are formatted as decimal text and widened. For example, count 2 and maximum 5
    // replace Replace_Count with "2" and Replace_Max with "5" in the text found under `label`.
    replacements.PushBack(
        TextReplacement(String("Replace_Count"), WidenString(String((Format("{0}") << count).CStr()))));
    replacements.PushBack(
        TextReplacement(String("Replace_Max"), WidenString(String((Format("{0}") << maximum).CStr()))));
    Set("_root.tutorialButtons.taskResult.contents.txt.text",
        UiMovieValue(LocalisedText(m_source, label.CStr(), replacements)));
}

void Hud::SetTutorialCompletedVisible(bool visible)
{
    Set("_root.tutorialCompleted._visible", UiMovieValue(visible));
}

void Hud::PlayTutorialCompleted()
{
    const UiMovieValue label("Start");
    Call("_root.tutorialCompleted.gotoAndPlay", &label, 1);
}

void Hud::SetTutorialInfoPopupVisible(bool visible)
{
    Set("_root.tutorialInfoPopup._visible", UiMovieValue(visible));
}

void Hud::ShowTutorialInfoPopupPage(const String& frameLabel)
{
    const UiMovieValue label(frameLabel);
    Call("_root.tutorialInfoPopup.gotoAndStop", &label, 1);
}

void Hud::ShowTutorialErrorPopup(bool fail)
{
    Set("_root.tutorialErrorPopup._visible", UiMovieValue(true));
    // The popup is made visible before jumping to its page. `fail` picks the "Fail" frame;
    // otherwise the "Warning" frame is used.
    const UiMovieValue label(fail ? "Fail" : "Warning");
    Call("_root.tutorialErrorPopup.gotoAndStop", &label, 1);
}

void Hud::HideTutorialErrorPopup()
{
    Set("_root.tutorialErrorPopup._visible", UiMovieValue(false));
}

void Hud::SetTutorialFailText(const String& text)
{
    Set("_root.tutorialErrorPopup.txt.text", UiMovieValue(text));
    // The button receives the label key string itself; no text-table lookup is made for it here.
    Set("_root.tutorialErrorPopup.btnCenter.txt.text", UiMovieValue("Label_FailPopupButtonText"));
}

void Hud::SetTutorialWarningText(const String& text)
{
    Set("_root.tutorialErrorPopup.txt.text", UiMovieValue(text));
    Set("_root.tutorialErrorPopup.btnCenter.txt.text", UiMovieValue("Label_WarningPopupButtonText"));
}

void Hud::InitTutorial()
{
    if (Ready())
        Call("_root.InitTutorial");
}

void Hud::SetArrowVisibility(bool visible)
{
    // `m_arrowVisibleShown` records the last value sent, so repeated calls do nothing. Because the
    // record is updated only when Ready() holds, a call made while not ready is dropped and
    // nothing is cached.
    if (!Ready() || visible == m_arrowVisibleShown)
        return;
    m_arrowVisibleShown = visible;
    const UiMovieValue value(visible);
    Call("_root.SetArrowVisibility", &value, 1);
}

void Hud::SetMenuArrowVisibility(bool visible)
{
    if (!Ready() || visible == m_menuArrowVisibleShown)
        return;
    m_menuArrowVisibleShown = visible;
    const UiMovieValue value(visible);
    Call("_root.SetMenuArrowVisibility", &value, 1);
}

void Hud::PointArrowToTile(uint32_t tileIndex)
{
    // `m_arrowOnTile` makes the first pointing always go through. After that, a repeat of the same
    // tile index is skipped. The build-menu item record is left as it is.
    if (!Ready() || (m_arrowOnTile && m_arrowTile == tileIndex))
        return;
    m_arrowOnTile = true;
    m_arrowTile = tileIndex;
    const UiMovieValue value(tileIndex);
    Call("_root.PointArrowToTile", &value, 1);
}

void Hud::PointArrowToBuildMenuItem(uint32_t item)
{
    // As with the other arrow setters, the last item sent is cached and an identical item is
    // skipped.
    if (!Ready() || item == m_arrowMenuItemShown)
        return;
    m_arrowMenuItemShown = item;
    const UiMovieValue value(item);
    Call("_root.PointArrowToBuildMenuItem", &value, 1);
}

void Hud::SetArrowState(uint32_t state)
{
    if (!Ready() || state == m_arrowStateShown)
        return;
    m_arrowStateShown = state;
    const UiMovieValue value(state);
    Call("_root.SetArrowState", &value, 1);
}

void Hud::UpdateArrowPosition(GameContext& context)
{
    MatchFacade* match = context.GetMatch();
    // Acts only after PointArrowToTile has set a tile, and only while the match and its map grid
    // exist.
    if (!Ready() || !m_arrowOnTile || match == nullptr || match->GetMapGrid() == nullptr)
        return;
    const Tile* tile = match->GetMapGrid()->TileByIndex(m_arrowTile);
    float x = 0.0f;
    float y = 0.0f;
    // Place projects the tile with a zero offset into the screen coordinates `x` and `y`. If the
    // tile is missing or projection fails, the arrow keeps its previous position. Nothing is
    // cached here, so every successful call sends a position.
    if (tile == nullptr || !Place(*tile, Vector3(), x, y))
        return;
    const UiMovieValue values[2] = {UiMovieValue(static_cast<double>(x)),
                                    UiMovieValue(static_cast<double>(y))};
    Call("_root.SetArrowPosition", values, 2);
}

void Hud::ShowBuildPrice(const String& buttonName)
{
    const int32_t price = BuildItemPrice(buttonName);
    // A negative price means the button has no price, so the price text is hidden. When not
    // Ready(), HideBuildPrice is called too, and it also does nothing in that case.
    if (!Ready() || price < 0)
    {
        HideBuildPrice();
        return;
    }
    TextReplacements replacements;
    // For example, a price of 150 becomes "150" in place of Replace_amount in the Label_Price
    // text.
    replacements.PushBack(
        TextReplacement(String("Replace_amount"), WidenString(String((Format("{0}") << price).CStr()))));
    Set("actionFrame.txtPrice.text", UiMovieValue(LocalisedText(m_source, "Label_Price", replacements)));
    Set("actionFrame.txtPrice._visible", UiMovieValue(true));
}

void Hud::HideBuildPrice()
{
    if (Ready())
        Set("actionFrame.txtPrice._visible", UiMovieValue(false));
}
