#pragma once

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "Math/Vector3.h"
#include "game/match/turns/MatchHud.h"
#include "game/ui/ButtonSignals.h"
#include "game/ui/HudIndicator.h"
#include "game/ui/HudTileInfo.h"
#include "game/ui/UiMovieValue.h"

#include <cstdint>

class BuildMenu;
class ButtonEventHandler;
class HudScene;
class HudTitleTexts;
class HudViewSource;
class InputController;
class MatchFacade;
class Tile;
class UiMovie;

// The in-game HUD: drives the "gameUI" movie over the board (tile figures,
// indicators, player panels, turn timer and income, the build menu's action
// frame, popups and tutorial elements). It keeps a mirror of what it sent
// and sends only changes: game code calls the setters, Update sends what
// changed. The movie is never read back except for the harvest display's
// "finished" answer. Main thread only.
class Hud final : public MatchHud
{
public:
    explicit Hud(HudViewSource& source);
    ~Hud() override;

    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Collaborators; each may be null (no titles, no positions, no mouse)
    // and must outlive its use.
    void SetTitleTexts(HudTitleTexts* titles) { m_titles = titles; }
    void SetScene(HudScene* scene) { m_scene = scene; }
    void SetInput(const InputController* input) { m_input = input; }

    // --- Life cycle ------------------------------------------------------
    // Makes a new HUD view for the match and describes the board, players,
    // timer and action frame to it.
    void Init(GameContext& context) override;
    void Update(GameContext& context) override;
    // Mouse to the movie, advance, display; nothing without a view.
    void Draw(GameContext& context, float seconds) override;
    UiMovie* GetMovie() const { return m_movie.Get(); }
    bool HasMovie() const { return static_cast<bool>(m_movie); }

    void SetCurrentPlayer(uint32_t playerIndex) override;
    void SetTurnIncome(int32_t income) override;
    void SetTime(uint32_t seconds) override;

    // --- Tile records (ignored for an index without a record) -----------
    void SetTileInfoVisible(uint32_t index, bool visible);
    void SetCannonInfoVisible(uint32_t index, bool visible);
    void SetTileActiveSoldiers(uint32_t index, uint32_t count) override;
    void SetTileTotalSoldiers(uint32_t index, uint32_t count);
    void SetTileActiveShells(uint32_t index, uint32_t count) override;
    void SetTileTotalShells(uint32_t index, uint32_t count);
    void StartHarvest(uint32_t index);
    void ShowTileAsFriend(uint32_t index, bool friendly);

    // --- Indicators ------------------------------------------------------
    void SetMoveIndicatorTile(Tile* tile) { m_move.tile = tile; }
    void ClearMoveIndicatorTile() override { m_move.tile = nullptr; }
    void SetMoveIndicatorVisible(bool visible);
    void SetMoveIndicatorType(uint32_t type);
    void SetMoveIndicatorNumUnits(uint32_t units);
    void SetBuildWalkerIndicatorTile(Tile* tile) { m_buildWalker.tile = tile; }
    void ClearBuildWalkerIndicatorTile() { m_buildWalker.tile = nullptr; }
    void SetBuildWalkerIndicatorVisible(bool visible);
    void SetBuildWalkerIndicatorAmount(uint32_t amount);
    void SetBuildAmmoIndicatorTile(Tile* tile) { m_buildAmmo.tile = tile; }
    void ClearBuildAmmoIndicatorTile() { m_buildAmmo.tile = nullptr; }
    void SetBuildAmmoIndicatorVisible(bool visible);
    void SetBuildAmmoIndicatorAmount(uint32_t amount);
    void ClearSoldierBuildIndicator() override { ClearBuildWalkerIndicatorTile(); }
    void ClearShellBuildIndicator() override { ClearBuildAmmoIndicatorTile(); }

    // --- Button signals of the HUD movie -----------------------------------
    ButtonSignals& GetButtonSignals() { return m_signals; }
    void ConnectButtonReleased(const SharedPtr<ButtonListener>& listener);
    void DisconnectButtonReleased(const SharedPtr<ButtonListener>& listener);
    // The build menu that hears the HUD's rolled-over and rolled-out
    // buttons; null disconnects. Releasing disconnects only the menu set.
    void SetBuildMenu(BuildMenu* menu) override;
    void ReleaseBuildMenu(const BuildMenu* menu) override;
    // The build panel's price line: "Label_Price" for the item of that
    // button, hidden for a button that buys nothing.
    void ShowBuildPrice(const String& buttonName);
    void HideBuildPrice();

    // --- Pause and match popups ----------------------------------------------
    void SetPaused(bool paused, bool actionFrameShown, bool tutorialPanels) override;
    void ShowEliminationPopup(GameContext& context, uint32_t player, uint32_t reason);
    void HideEliminationPopup();
    void SetEliminationBonus(uint32_t tiles, uint32_t credits, uint32_t taxis);
    void RemovePlayerPanel(uint32_t player);
    void ShowVictoryPopup(GameContext& context, uint32_t player);
    void HideVictoryPopup();
    void SetTileHeightIndicatorVisible(bool visible);
    void ClearPlayerPanelTexts(uint32_t player);
    void ClearPlayerName(uint32_t player) override { ClearPlayerPanelTexts(player); }
    void SetPlayerName(GameContext& context, uint32_t player);
    void ShowEndTurnDialog();
    void HideEndTurnDialog();
    void ShowPlayerLeftError(const WString& playerName);
    void HideErrorDialog() override;
    void SetInterfaceVisibility(bool visible);
    // Invokes a method of the movie with one text argument.
    void InvokeMovie(const char* method, const char* argument) override;

    // --- Tutorial elements (nothing without a view) --------------------------
    void SetTutorialPanelVisible(bool visible);
    void SetTutorialPanelTexts(const String& task, const String& howToTitle, const String& howToSteps);
    void PlayTutorialPanelStart();
    void SetTutorialButtonsVisible(bool visible);
    void SetTaskResultVisible(bool visible);
    void PlayTaskResultStart();
    void PlayTaskResultRepeat();
    void SetTaskResultText(const String& label, uint32_t count, uint32_t maximum);
    void SetTutorialCompletedVisible(bool visible);
    void PlayTutorialCompleted();
    void SetTutorialInfoPopupVisible(bool visible);
    void ShowTutorialInfoPopupPage(const String& frameLabel);
    void ShowTutorialErrorPopup(bool fail);
    void HideTutorialErrorPopup();
    void SetTutorialFailText(const String& text);
    void SetTutorialWarningText(const String& text);
    void InitTutorial();

    // --- Pointer arrow ----------------------------------------------------------
    void SetArrowVisibility(bool visible);
    void SetMenuArrowVisibility(bool visible);
    void PointArrowToTile(uint32_t tileIndex);
    void PointArrowToBuildMenuItem(uint32_t item);
    void SetArrowState(uint32_t state);
    void UpdateArrowPosition(GameContext& context);

    // The label sent beside a highlighted build-menu button for its reason
    // code; null (an undefined value) for a code above 12.
    static const char* ReasonLabel(int32_t reason);

private:
    class BuildMenuForwarder;

    bool Ready() const;
    HudTileInfo* Record(uint32_t index);
    void Call(const char* path);
    void Call(const char* path, const UiMovieValue* values, uint32_t count);
    void Set(const char* path, const UiMovieValue& value);
    WString TitleText(GameContext& context, uint32_t player);
    void InitPopupsAndTutorial();
    void SendIndicator(HudIndicator& indicator, const char* visibility, const char* type, const char* amount);
    void StartTurn(GameContext& context);
    void UpdatePositions(GameContext& context);
    void PlaceIndicator(const HudIndicator& indicator, const Vector3& offset, const char* path);
    bool Place(const Tile& tile, const Vector3& offset, float& x, float& y) const;
    void UpdatePlayerPanels(MatchFacade& match);
    void UpdateActionFrame(MatchFacade& match);

    HudViewSource& m_source;
    HudTitleTexts* m_titles = nullptr;
    HudScene* m_scene = nullptr;
    const InputController* m_input = nullptr;
    SharedPtr<UiMovie> m_movie;
    ButtonSignals m_signals;
    SharedPtr<BuildMenuForwarder> m_buildMenuForwarder;
    SharedPtr<BuildMenuForwarder> m_buildMenuOutForwarder;

    uint32_t m_currentPlayer = 0;
    bool m_turnShown = true;
    HudIndicator m_move;
    HudIndicator m_buildWalker;
    HudIndicator m_buildAmmo;
    Vector<SharedPtr<HudTileInfo>> m_tiles;
    Vector3 m_soldierInfoOffset;
    Vector3 m_cannonInfoOffset;
    Vector3 m_moveInfoOffset;
    bool m_actionFrameShown = false;
    bool m_actionFrameActive = false;
    uint32_t m_highlightedButtonShown = 10;
    bool m_itemActivityShown[10] = {};
    uint32_t m_pageShown = 10;
    uint32_t m_viewingPlayer = 0;
    uint32_t m_timeShown = 0;
    uint32_t m_incomeShown = 0;
    struct PlayerCache
    {
        uint32_t credits = 0;
        uint32_t taxisAvailable = 0;
        uint32_t taxisOwned = 0;
    };
    PlayerCache m_players[4];
    bool m_paused = false;
    int32_t m_sourceTileShown = -1;

    bool m_arrowVisibleShown = false;
    bool m_arrowOnTile = false;
    uint32_t m_arrowStateShown = 0;
    uint32_t m_arrowTile = 0;
    bool m_menuArrowVisibleShown = false;
    uint32_t m_arrowMenuItemShown = 10;

    // Positions of this frame's soldier figures, one entry per board position.
    Vector<int32_t> m_positionIndices;
    Vector<float> m_positionX;
    Vector<float> m_positionY;
};
