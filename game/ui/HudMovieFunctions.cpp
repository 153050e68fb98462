// The "gameUI" movie's functions. They work on the kit's display tree and
// values (the platform edge), so they use the kit's standard types.

#include "game/ui/HudMovieFunctions.h"

#include "game/ui/FactionColours.h"
#include "game/ui/HudKeepClear.h"
#include "platform/uikit/UiKit.h"
#include "platform/uikit/UiMovieView.h"
#include "platform/uikit/UiObject.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using Platform::UiCall;
using Platform::UiObject;
using Platform::UiValue;

// Number of tile slots "tiles.t0" to "tiles.t120"; indices at or above it are rejected by Index
// and TileSlot.
constexpr uint32_t kTileSlots = 121;
// Number of player panels, "PlayerPanelInstance0" to "PlayerPanelInstance3".
constexpr uint32_t kPanels = 4;
// Number of action-frame items; item buttons are laid out 84 units apart.
constexpr uint32_t kItems = 9;
// Fill colours of the soldier figure's background, chosen by ShowFriend from the slot's owned and
// friend variables.
constexpr uint32_t kFriendFill = 0xD90F2A16;
constexpr uint32_t kFoeFill = 0xD92A0F0F;
constexpr uint32_t kNeutralFill = 0xD90B1118;

// The object at a dotted path below from; null when any part is missing.
UiObject* Find(UiObject* from, std::string_view path)
{
    // Each pass consumes one dotted segment; a missing segment makes from null and ends the walk,
    // so callers get null rather than a partial match.
    while (from != nullptr && !path.empty())
    {
        const size_t dot = path.find('.');
        from = from->FindChild(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return from;
}

UiObject* Root(UiCall& call)
{
    return call.view.GetRoot();
}

uint32_t Index(const UiValue& value, uint32_t limit)
{
    // Converts a movie number to an index below limit, truncating any fraction. Example: 3.7 with
    // limit 121 gives 3, while −1, 121 or NaN give 121. Returning limit itself lets TileSlot and
    // Panel turn it into null, so the functions then do nothing.
    const double number = value.ToNumber();
    if (!std::isfinite(number) || number < 0.0 || number >= static_cast<double>(limit))
        return limit;
    return static_cast<uint32_t>(number);
}

float Number(const UiValue& value)
{
    // Non-finite coordinates become 0 so a bad position argument cannot place a figure at
    // infinity.
    const double number = value.ToNumber();
    return std::isfinite(number) ? static_cast<float>(number) : 0.0f;
}

std::u16string Literal(const std::string& text)
{
    // The "$" prefix marks the text as literal rather than a label to look up. Each byte is
    // widened to one UTF-16 unit, which keeps the ASCII digits and words built here unchanged.
    return u"$" + std::u16string(text.begin(), text.end());
}

// A text argument as the field shows it: wide texts as they come (labels or
// "$" literals), numbers as literal digits.
std::u16string TextOf(const UiValue& value)
{
    // A number's text form is wrapped as a literal; any other value is passed on as its wide text,
    // which may already be a label or a "$" literal.
    if (value.IsNumber())
        return Literal(value.ToText());
    return value.ToWideText();
}

// This and the following helpers accept null so that a path missing from the movie silently does
// nothing.
void SetText(UiObject* object, std::u16string text)
{
    if (object != nullptr)
        object->SetText(std::move(text));
}

void Show(UiObject* object, bool visible)
{
    if (object != nullptr)
        object->SetVisible(visible);
}

double Variable(const UiObject* object, std::string_view name)
{
    // A missing object or property reads as 0, which the Show helpers treat as unset: no split
    // count, not owned, not hidden.
    UiValue value;
    return object != nullptr && object->GetProperty(name, value) ? value.ToNumber() : 0.0;
}

void SetVariable(UiObject* object, std::string_view name, const UiValue& value)
{
    if (object != nullptr)
        object->SetProperty(name, value);
}

UiObject* TileSlot(UiCall& call, uint32_t index)
{
    if (index >= kTileSlots)
        return nullptr;
    // The slot path is built from the index, e.g. index 7 gives "tiles.t7".
    return Find(Root(call), "tiles.t" + std::to_string(index));
}

UiObject* Panel(UiCall& call, uint32_t player)
{
    if (player >= kPanels)
        return nullptr;
    return Find(Root(call), "playerPanels.PlayerPanelInstance" + std::to_string(player));
}

std::string Whole(double value)
{
    // Truncates towards zero and maps NaN or infinity to "0"; for example 12.9 prints "12" and
    // −3.5 prints "-3".
    return std::to_string(static_cast<long long>(std::isfinite(value) ? value : 0.0));
}

// The soldier figure: "active/total" on the tiles of the player to move when
// some soldiers have moved, else the total.
void ShowSoldiers(UiObject* slot)
{
    // Example: active 3, total 5 with showActive 1 prints "$3/5"; with showActive 0, or with
    // active equal to total, it prints "$5".
    const double active = Variable(slot, "active");
    const double total = Variable(slot, "total");
    const bool split = Variable(slot, "showActive") != 0.0 && active != total;
    SetText(Find(slot, "soldiers.txt"), Literal(split ? Whole(active) + "/" + Whole(total) : Whole(total)));
    // Only a tile with soldiers has its figure placed each frame: an empty
    // tile's figure would stay where the tile last stood on screen.
    Show(Find(slot, "soldiers"), Variable(slot, "infoHidden") == 0.0 && total > 0.0);
}

void ShowShells(UiObject* slot)
{
    // Shells have no showActive switch: whenever the active count differs from the total, both are
    // printed, e.g. "$2/4".
    const double active = Variable(slot, "activeShells");
    const double total = Variable(slot, "totalShells");
    SetText(Find(slot, "cannon.txt"),
            Literal(active != total ? Whole(active) + "/" + Whole(total) : Whole(total)));
}

void ShowFriend(UiObject* slot)
{
    const double owned = Variable(slot, "owned");
    // An unowned tile gets the neutral fill whatever its friend flag says; ownership is checked
    // first.
    const uint32_t fill = owned == 0.0                      ? kNeutralFill
                          : Variable(slot, "friend") != 0.0 ? kFriendFill
                                                            : kFoeFill;
    if (UiObject* bg = Find(slot, "soldiers.bg"))
        bg->SetColour(fill);
}

// Lays the shown player panels out from the visible rectangle's top-left
// corner in the order they were added, the viewing player first.
void LayOutPanels(UiCall& call)
{
    // Panels are laid out inside the visible part of the view, not the whole stage.
    const Platform::UiRect frame = call.view.GetVisibleFrameRect();
    UiObject* root = Root(call);
    // panelOrder holds the player indices in the order AddPlayerPanel received them;
    // RemovePlayerPanel only hides a panel and leaves its entry here.
    const std::vector<UiValue>& order = root->GetArray("panelOrder");
    uint32_t slot = 0;
    for (const UiValue& entry : order)
    {
        UiObject* panel = Panel(call, Index(entry, kPanels));
        // Hidden panels and out-of-range entries are skipped without using a slot, so the
        // remaining panels close up. Example: order [2, 0, 3] with panel 0 hidden puts panel 2 at
        // top + 12 and panel 3 at top + 86.
        if (panel == nullptr || !panel->IsVisible())
            continue;
        panel->SetPosition(frame.left + 12.0f, frame.top + 12.0f + static_cast<float>(slot) * 74.0f);
        ++slot;
    }
}

void AnchorPanels(UiCall& call)
{
    const Platform::UiRect frame = call.view.GetVisibleFrameRect();
    UiObject* root = Root(call);
    // Horizontal centre of the visible frame, used to centre the action frame and the task result.
    const float centre = (frame.left + frame.right) * 0.5f;
    struct Anchor
    {
        const char* path;
        float x;
        float y;
    };
    // Each anchor is a fixed offset from an edge or the centre of the visible frame. The action
    // frame's left edge is centre − (9 × 84 − 8) / 2 = centre − 374, which centres its 748-unit
    // row of items.
    const Anchor anchors[] = {
        {"turnTimer", frame.right - 12.0f, frame.top + 12.0f},
        {"generalMenu", frame.right - 12.0f, frame.bottom - 12.0f},
        {"actionFrame", centre - (kItems * 84.0f - 8.0f) * 0.5f, frame.bottom - 80.0f},
        {"tileHeightIndicator", frame.left + 12.0f, frame.bottom - 12.0f},
        {"tutorialPanel", frame.right - 12.0f, frame.top + 108.0f},
        {"tutorialButtons.taskResult", centre, frame.top + 170.0f},
        {"framerate", centre - 640.0f, frame.top},
    };
    // Objects missing from the movie are skipped; the player panels are then re-stacked against
    // the same frame.
    for (const Anchor& anchor : anchors)
        if (UiObject* object = Find(root, anchor.path))
            object->SetPosition(anchor.x, anchor.y);
    LayOutPanels(call);
}

// Places a figure over the board at (x, y), then clear of the panels that
// would cover it.
void PlaceClear(UiCall& call, UiObject& figure, float x, float y, const std::vector<Platform::UiRect>& panels)
{
    // The figure must be positioned before MoveFigureClear, which measures its box where it now
    // stands.
    figure.SetPosition(x, y);
    // The visible frame bounds how far a figure may be pushed, so a figure is not moved further
    // off screen than it already was.
    MoveFigureClear(figure, panels, call.view.GetVisibleFrameRect());
}

void Register(Platform::UiKit& kit, const char* path, Platform::UiFunction function)
{
    kit.RegisterFunction("gameUI", path, std::move(function));
}

// A function that only shows or hides the object at a path.
void RegisterVisibility(Platform::UiKit& kit, const char* path, const char* object, bool fixed, bool visible)
{
    // The object path is copied into the closure because the caller's string is not used after
    // registration.
    const std::string target = object;
    Register(kit, path,
             [target, fixed, visible](UiCall& call)
             {
                 // A fixed function always applies its own visibility; otherwise the first
                 // argument decides.
                 Show(Find(Root(call), target), fixed ? visible : call.Argument(0).ToBool());
                 return UiValue();
             });
}

void RegisterTiles(Platform::UiKit& kit)
{
    Register(kit, "InitTiles",
             [](UiCall& call)
             {
                 // The tile count is stored as given; every one of the 121 slots is reset
                 // regardless of it.
                 SetVariable(Root(call), "tileCount", call.Argument(0));
                 for (uint32_t i = 0; i < kTileSlots; ++i)
                 {
                     // Each slot and its soldier, cannon and harvest figures start hidden until
                     // SetTileProperties or a visibility call shows them.
                     UiObject* slot = TileSlot(call, i);
                     Show(slot, false);
                     Show(Find(slot, "soldiers"), false);
                     Show(Find(slot, "cannon"), false);
                     Show(Find(slot, "harvest"), false);
                 }
                 return UiValue();
             });
    Register(kit, "SetTileProperties",
             [](UiCall& call)
             {
                 // Arguments: 0 tile index, 1 and 2 active and total soldiers, 3 and 4 active and
                 // total shells, 5 cannon shown, 6 owned, 7 friend, 8 show active count.
                 UiObject* slot = TileSlot(call, Index(call.Argument(0), kTileSlots));
                 if (slot == nullptr)
                     return UiValue();
                 SetVariable(slot, "active", call.Argument(1));
                 SetVariable(slot, "total", call.Argument(2));
                 SetVariable(slot, "activeShells", call.Argument(3));
                 SetVariable(slot, "totalShells", call.Argument(4));
                 SetVariable(slot, "owned", UiValue(call.Argument(6).ToBool() ? 1 : 0));
                 SetVariable(slot, "friend", UiValue(call.Argument(7).ToBool() ? 1 : 0));
                 SetVariable(slot, "showActive", UiValue(call.Argument(8).ToBool() ? 1 : 0));
                 // Setting the full properties makes the tile's info visible again, undoing an
                 // earlier SetTileInfoVisibility(false).
                 SetVariable(slot, "infoHidden", UiValue(0));
                 Show(slot, true);
                 Show(Find(slot, "cannon"), call.Argument(5).ToBool());
                 // The figures are redrawn from the variables just stored, so the order of the
                 // SetVariable calls above matters only in that all come first.
                 ShowSoldiers(slot);
                 ShowShells(slot);
                 ShowFriend(slot);
                 return UiValue();
             });
    struct Count
    {
        const char* path;
        const char* variable;
        bool soldiers;
    };
    // Four functions share one body: each stores its argument in a slot variable and redraws the
    // soldier figure or the shell text. An invalid index gives a null slot, and every step then
    // does nothing.
    static const Count kCounts[] = {{"SetNumActiveSoldiers", "active", true},
                                    {"SetNumTotalSoldiers", "total", true},
                                    {"SetNumActiveShells", "activeShells", false},
                                    {"SetNumTotalShells", "totalShells", false}};
    for (const Count& count : kCounts)
        Register(kit, count.path,
                 [count](UiCall& call)
                 {
                     UiObject* slot = TileSlot(call, Index(call.Argument(0), kTileSlots));
                     SetVariable(slot, count.variable, call.Argument(1));
                     if (count.soldiers)
                         ShowSoldiers(slot);
                     else
                         ShowShells(slot);
                     return UiValue();
                 });
    Register(kit, "SetTileInfoVisibility",
             [](UiCall& call)
             {
                 UiObject* slot = TileSlot(call, Index(call.Argument(0), kTileSlots));
                 Show(slot, true);
                 // The visibility argument is stored inverted as infoHidden, so ShowSoldiers can
                 // treat the unset value 0 as shown.
                 SetVariable(slot, "infoHidden", UiValue(call.Argument(1).ToBool() ? 0 : 1));
                 ShowSoldiers(slot);
                 return UiValue();
             });
    Register(kit, "SetCannonInfoVisibility",
             [](UiCall& call)
             {
                 UiObject* slot = TileSlot(call, Index(call.Argument(0), kTileSlots));
                 Show(slot, true);
                 Show(Find(slot, "cannon"), call.Argument(1).ToBool());
                 return UiValue();
             });
    Register(kit, "ShowTileAsFriend",
             [](UiCall& call)
             {
                 UiObject* slot = TileSlot(call, Index(call.Argument(0), kTileSlots));
                 SetVariable(slot, "owned", UiValue(1));
                 SetVariable(slot, "friend", UiValue(call.Argument(1).ToBool() ? 1 : 0));
                 ShowFriend(slot);
                 return UiValue();
             });
    Register(kit, "ShowTileActiveNumbers",
             [](UiCall& call)
             {
                 UiObject* slot = TileSlot(call, Index(call.Argument(0), kTileSlots));
                 SetVariable(slot, "showActive", UiValue(call.Argument(1).ToBool() ? 1 : 0));
                 ShowSoldiers(slot);
                 return UiValue();
             });
    Register(kit, "SetSourceTileID",
             [](UiCall& call)
             {
                 // An index outside the slots, such as a negative one, matches no tile, so every
                 // figure returns to normal size.
                 const uint32_t source = Index(call.Argument(0), kTileSlots);
                 for (uint32_t i = 0; i < kTileSlots; ++i)
                     if (UiObject* soldiers = Find(TileSlot(call, i), "soldiers"))
                         soldiers->SetScale(i == source ? 1.25f : 1.0f, i == source ? 1.25f : 1.0f);
                 return UiValue();
             });
    Register(kit, "SetSoldierInfoPositions",
             [](UiCall& call)
             {
                 UiObject* root = Root(call);
                 // The positions arrive as three parallel root arrays (slot index, x, y) filled
                 // before the call, and the argument says how many entries are valid.
                 const std::vector<UiValue>& indices = root->GetArray("tilesIndices");
                 const std::vector<UiValue>& xs = root->GetArray("tilePosX");
                 const std::vector<UiValue>& ys = root->GetArray("tilePosY");
                 // A limit of kTileSlots + 1 lets a count of exactly 121 through. The loop also
                 // stops at the shortest array, so a larger or invalid count cannot read past the
                 // arrays.
                 const uint32_t count = Index(call.Argument(0), kTileSlots + 1);
                 // Panel boxes are collected once for the whole batch rather than once per figure.
                 const std::vector<Platform::UiRect> panels = ShownPanelBoxes(*root);
                 for (uint32_t k = 0; k < count && k < indices.size() && k < xs.size() && k < ys.size(); ++k)
                     if (UiObject* soldiers = Find(TileSlot(call, Index(indices[k], kTileSlots)), "soldiers"))
                         PlaceClear(call, *soldiers, Number(xs[k]), Number(ys[k]), panels);
                 return UiValue();
             });
    Register(kit, "SetCannonInfoPosition",
             [](UiCall& call)
             {
                 if (UiObject* cannon = Find(TileSlot(call, Index(call.Argument(0), kTileSlots)), "cannon"))
                     PlaceClear(call, *cannon, Number(call.Argument(1)), Number(call.Argument(2)),
                                ShownPanelBoxes(*Root(call)));
                 return UiValue();
             });
    Register(kit, "StartHarvest",
             [](UiCall& call)
             {
                 UiObject* slot = TileSlot(call, Index(call.Argument(0), kTileSlots));
                 Show(slot, true);
                 if (UiObject* harvest = Find(slot, "harvest"))
                 {
                     harvest->SetVisible(true);
                     // Restarting from frame 1 lets a harvest play again on a tile that has shown
                     // one before.
                     harvest->GotoAndPlay(1u);
                 }
                 return UiValue();
             });
    // True once the harvest display has played out (and is hidden again).
    Register(kit, "SetHarvestInfoPosition",
             [](UiCall& call)
             {
                 UiObject* harvest = Find(TileSlot(call, Index(call.Argument(0), kTileSlots)), "harvest");
                 // A slot without a harvest figure reports finished, so a caller waiting on the
                 // answer does not wait forever.
                 if (harvest == nullptr)
                     return UiValue(true);
                 harvest->SetPosition(Number(call.Argument(1)), Number(call.Argument(2)));
                 // Finished means stopped on the last frame; a display that is still playing, or
                 // was stopped early elsewhere, is not done.
                 const bool done =
                     !harvest->IsPlaying() && harvest->GetCurrentFrame() == harvest->GetFrameCount();
                 if (done)
                     harvest->SetVisible(false);
                 return UiValue(done);
             });
    Register(kit, "InitTileHeightIndicator",
             [](UiCall& call)
             {
                 Show(Find(Root(call), "tileHeightIndicator"), false);
                 return UiValue();
             });
}

void RegisterIndicators(Platform::UiKit& kit)
{
    struct Indicator
    {
        const char* name;
        const char* object;
        const char* text;
    };
    // Each row registers four functions named from it, e.g. "InitMoveIndicator",
    // "SetMoveIndicatorVisibility", "SetMoveIndicatorPosition" and "SetMoveIndicatorNumUnits"; the
    // build indicators get "...Amount" instead of "...NumUnits".
    static const Indicator kIndicators[] = {{"MoveIndicator", "moveIndicator", "txtUnits"},
                                            {"BuildWalkerIndicator", "buildWalkerIndicator", "txtAmount"},
                                            {"BuildAmmoIndicator", "buildAmmoIndicator", "txtAmount"}};
    for (const Indicator& indicator : kIndicators)
    {
        const std::string object = indicator.object;
        const std::string name = indicator.name;
        const bool move = name == "MoveIndicator";
        Register(kit, ("Init" + name).c_str(),
                 [object](UiCall& call)
                 {
                     Show(Find(Root(call), object), false);
                     return UiValue();
                 });
        Register(kit, ("Set" + name + "Visibility").c_str(),
                 [object](UiCall& call)
                 {
                     Show(Find(Root(call), object), call.Argument(0).ToBool());
                     return UiValue();
                 });
        Register(kit, ("Set" + name + "Position").c_str(),
                 [object](UiCall& call)
                 {
                     if (UiObject* target = Find(Root(call), object))
                         PlaceClear(call, *target, Number(call.Argument(0)), Number(call.Argument(1)),
                                    ShownPanelBoxes(*Root(call)));
                     return UiValue();
                 });
        // The text field's path under the indicator, e.g. "buildWalkerIndicator.txtAmount".
        const std::string text = object + "." + indicator.text;
        Register(kit, ("Set" + name + (move ? "NumUnits" : "Amount")).c_str(),
                 [text, move](UiCall& call)
                 {
                     const std::string value = Whole(call.Argument(0).ToNumber());
                     // Build amounts are shown with a leading "+", e.g. "$+3"; the move count is
                     // shown bare.
                     SetText(Find(Root(call), text), Literal(move ? value : "+" + value));
                     return UiValue();
                 });
    }
    // The kind of move: by foot or by taxi, shown by the marker's colour.
    Register(kit, "SetMoveIndicatorType",
             [](UiCall& call)
             {
                 if (UiObject* marker = Find(Root(call), "moveIndicator.arrowType"))
                     marker->SetColour(call.Argument(0).ToNumber() != 0.0 ? 0xFF3C7DD9 : 0xFFE0B354);
                 return UiValue();
             });
}

void RegisterPanels(Platform::UiKit& kit)
{
    Register(kit, "InitPlayerPanels",
             [](UiCall& call)
             {
                 // Clearing the order before hiding all panels means the AddPlayerPanel calls that
                 // follow define the stacking order from scratch.
                 Root(call)->GetArray("panelOrder").clear();
                 for (uint32_t p = 0; p < kPanels; ++p)
                     Show(Panel(call, p), false);
                 return UiValue();
             });
    Register(kit, "AddPlayerPanel",
             [](UiCall& call)
             {
                 const uint32_t player = Index(call.Argument(0), kPanels);
                 UiObject* panel = Panel(call, player);
                 if (panel == nullptr)
                     return UiValue();
                 // An invalid faction becomes 4. Stored modulo 4, it is later read back by
                 // SetCurrentPlayer and UpdateTimerDiscFactions to colour the timer disc.
                 const uint32_t faction = Index(call.Argument(1), 4);
                 SetVariable(Root(call), "faction" + std::to_string(player),
                             UiValue(static_cast<int>(faction % 4)));
                 if (UiObject* stripe = Find(panel, "stripe"))
                     stripe->SetColour(FactionColour(faction));
                 Show(panel, true);
                 // Adding a player appends to the order even if the player is already in it.
                 Root(call)->GetArray("panelOrder").push_back(UiValue(static_cast<int>(player)));
                 LayOutPanels(call);
                 return UiValue();
             });
    Register(kit, "RemovePlayerPanel",
             [](UiCall& call)
             {
                 // The panel is hidden but keeps its order entry; the relayout skips it, so the
                 // others move up.
                 Show(Panel(call, Index(call.Argument(0), kPanels)), false);
                 LayOutPanels(call);
                 return UiValue();
             });
    Register(kit, "SetPlayerIsLocal",
             [](UiCall& call)
             {
                 Show(Find(Panel(call, Index(call.Argument(0), kPanels)), "txtLocal"),
                      call.Argument(1).ToBool());
                 return UiValue();
             });
    Register(kit, "SetPlayerTitle",
             [](UiCall& call)
             {
                 SetText(Find(Panel(call, Index(call.Argument(0), kPanels)), "txtTitle"),
                         TextOf(call.Argument(1)));
                 return UiValue();
             });
    Register(kit, "SetPlayerName",
             [](UiCall& call)
             {
                 SetText(Find(Panel(call, Index(call.Argument(0), kPanels)), "txtName"),
                         TextOf(call.Argument(1)));
                 return UiValue();
             });
    Register(kit, "SetPlayerMoney",
             [](UiCall& call)
             {
                 SetText(Find(Panel(call, Index(call.Argument(0), kPanels)), "txtMoney"),
                         Literal("$ " + Whole(call.Argument(1).ToNumber())));
                 return UiValue();
             });
    Register(kit, "SetNumTaxis",
             [](UiCall& call)
             {
                 SetText(Find(Panel(call, Index(call.Argument(0), kPanels)), "txtTaxis"),
                         Literal("Taxi " + Whole(call.Argument(1).ToNumber()) + "/" +
                                 Whole(call.Argument(2).ToNumber())));
                 return UiValue();
             });
    Register(kit, "SetChatButtonVisibility",
             [](UiCall& call)
             {
                 const uint32_t player = Index(call.Argument(0), kPanels);
                 Show(Find(Panel(call, player), "PlayerPanelInstance" + std::to_string(player)),
                      call.Argument(1).ToBool());
                 return UiValue();
             });
    Register(kit, "SetCurrentPlayer",
             [](UiCall& call)
             {
                 const uint32_t current = Index(call.Argument(0), kPanels);
                 // Stored so UpdateTimerDiscFactions can recolour the disc later without being
                 // told the player again.
                 SetVariable(Root(call), "currentPlayer", UiValue(static_cast<int>(current)));
                 // Exactly one panel's "current" marker is shown; an invalid index becomes 4 and
                 // clears them all.
                 for (uint32_t p = 0; p < kPanels; ++p)
                     Show(Find(Panel(call, p), "current"), p == current);
                 // The faction comes from the variable AddPlayerPanel stored; a player whose panel
                 // was never added reads 0.
                 const double faction = Variable(Root(call), "faction" + std::to_string(current % kPanels));
                 if (UiObject* disc = Find(Root(call), "turnTimer.disc"))
                     disc->SetColour(FactionColour(static_cast<uint32_t>(faction)));
                 return UiValue();
             });
    Register(kit, "UpdateTimerDiscFactions",
             [](UiCall& call)
             {
                 // Reapplies the disc colour for the stored current player, for when factions were
                 // assigned after SetCurrentPlayer.
                 const uint32_t current =
                     static_cast<uint32_t>(Variable(Root(call), "currentPlayer")) % kPanels;
                 const double faction = Variable(Root(call), "faction" + std::to_string(current));
                 if (UiObject* disc = Find(Root(call), "turnTimer.disc"))
                     disc->SetColour(FactionColour(static_cast<uint32_t>(faction)));
                 return UiValue();
             });
    Register(kit, "InitPlayerPanelPositions",
             [](UiCall& call)
             {
                 // Initial placement and later updates do the same work: anchor every fixed
                 // element to the current visible frame, then re-stack the player panels.
                 AnchorPanels(call);
                 return UiValue();
             });
    Register(kit, "UpdatePanelPositions",
             [](UiCall& call)
             {
                 AnchorPanels(call);
                 return UiValue();
             });
    Register(kit, "SetViewPort",
             [](UiCall& call)
             {
                 static const char* const kNames[] = {"viewLeft", "viewTop", "viewWidth", "viewHeight"};
                 // The four view-port values are stored as given, as root variables, for the
                 // movie's own use.
                 for (uint32_t i = 0; i < 4; ++i)
                     SetVariable(Root(call), kNames[i], call.Argument(i));
                 return UiValue();
             });
}

void RegisterTimerAndFrame(Platform::UiKit& kit)
{
    Register(kit, "InitTurnTimer",
             [](UiCall& call)
             {
                 SetText(Find(Root(call), "turnTimer.txtTime"), u"$--");
                 SetText(Find(Root(call), "turnTimer.txtIncome"), u"$+0");
                 return UiValue();
             });
    Register(kit, "SetTime",
             [](UiCall& call)
             {
                 // Formats whole seconds as minutes and zero-padded seconds, e.g. 125 gives "2:05"
                 // and 9 gives "0:09".
                 const long long seconds = static_cast<long long>(call.Argument(0).ToNumber());
                 const std::string text = std::to_string(seconds / 60) + ":" +
                                          (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
                 SetText(Find(Root(call), "turnTimer.txtTime"), Literal(text));
                 return UiValue();
             });
    Register(kit, "SetTurnIncome",
             [](UiCall& call)
             {
                 SetText(Find(Root(call), "turnTimer.txtIncome"),
                         Literal("+" + Whole(call.Argument(0).ToNumber())));
                 return UiValue();
             });
    Register(kit, "InitTileActionMenu",
             [](UiCall& call)
             {
                 Show(Find(Root(call), "actionFrame"), false);
                 // The empty text clears the reason line until a highlight supplies one.
                 SetText(Find(Root(call), "actionFrame.txtReason"), u"");
                 return UiValue();
             });
    RegisterVisibility(kit, "actionFrame.SetVisibility", "actionFrame", false, false);
    Register(kit, "actionFrame.Activate",
             [](UiCall& call)
             {
                 // An active frame is fully opaque; Deactivate dims it and clears its highlight
                 // and reason instead of hiding it.
                 if (UiObject* frame = Find(Root(call), "actionFrame"))
                     frame->SetAlpha(1.0f);
                 return UiValue();
             });
    Register(kit, "actionFrame.Deactivate",
             [](UiCall& call)
             {
                 if (UiObject* frame = Find(Root(call), "actionFrame"))
                     frame->SetAlpha(0.55f);
                 Show(Find(Root(call), "actionFrame.highlight"), false);
                 SetText(Find(Root(call), "actionFrame.txtReason"), u"");
                 return UiValue();
             });
    // Registered as a no-op so that calls to it find a function.
    Register(kit, "actionFrame.Update", [](UiCall&) { return UiValue(); });
    Register(kit, "actionFrame.SetItemActivity",
             [](UiCall& call)
             {
                 const uint32_t item = Index(call.Argument(0), kItems);
                 // An item marked inactive shows its "inactive" overlay; activity true hides it.
                 Show(Find(Root(call), "actionFrame.item" + std::to_string(item) + ".inactive"),
                      !call.Argument(1).ToBool());
                 return UiValue();
             });
    Register(kit, "actionFrame.SetHighlight",
             [](UiCall& call)
             {
                 const uint32_t item = Index(call.Argument(0), kItems);
                 UiObject* highlight = Find(Root(call), "actionFrame.highlight");
                 // An invalid item hides the highlight; a valid one moves it to x = item × 84
                 // inside the frame, e.g. item 3 at 252.
                 Show(highlight, item < kItems);
                 if (highlight != nullptr && item < kItems)
                     highlight->SetPosition(static_cast<float>(item) * 84.0f, 0.0f);
                 const UiValue& reason = call.Argument(1);
                 // The reason line shows the argument only when it is text; a number or undefined
                 // value clears it.
                 SetText(Find(Root(call), "actionFrame.txtReason"),
                         reason.IsText() ? reason.ToWideText() : u"");
                 return UiValue();
             });
    Register(kit, "actionFrame.SetCurrentModeHighlight",
             [](UiCall& call)
             {
                 const uint32_t page = Index(call.Argument(0), kItems);
                 // Marks the item of the current page; an invalid page clears the marker on every
                 // item.
                 for (uint32_t item = 0; item < kItems; ++item)
                     Show(Find(Root(call), "actionFrame.item" + std::to_string(item) + ".page"),
                          item == page);
                 return UiValue();
             });
}

void RegisterPopups(Platform::UiKit& kit)
{
    Register(kit, "SetInterfaceVisibility",
             [](UiCall& call)
             {
                 const bool visible = call.Argument(0).ToBool();
                 // Alpha is used rather than visibility, so each object's own shown state survives
                 // and returns when restored. IsShownOnStage treats alpha 0 as hidden, so while
                 // the interface is off no figure is pushed away from an invisible panel.
                 for (const char* path : {"tiles", "playerPanels", "turnTimer", "generalMenu", "actionFrame",
                                          "moveIndicator", "buildWalkerIndicator", "buildAmmoIndicator"})
                     if (UiObject* object = Find(Root(call), path))
                         object->SetAlpha(visible ? 1.0f : 0.0f);
                 return UiValue();
             });
    RegisterVisibility(kit, "InitEndTurnDialog", "endTurnDialog", true, false);
    RegisterVisibility(kit, "ShowEndTurnDialog", "endTurnDialog", true, true);
    RegisterVisibility(kit, "HideEndTurnDialog", "endTurnDialog", true, false);
    RegisterVisibility(kit, "InitTutorialInfoPopup", "tutorialInfoPopup", true, false);
    RegisterVisibility(kit, "InitTutorialErrorPopup", "tutorialErrorPopup", true, false);
    RegisterVisibility(kit, "InitTutorialCompleted", "tutorialCompleted", true, false);
    RegisterVisibility(kit, "HideEliminationPopup", "eliminationPopup", true, false);
    RegisterVisibility(kit, "HideVictoryPopup", "victoryPopup", true, false);
    // Pause and Resume only show or hide the overlay.
    RegisterVisibility(kit, "Pause", "pauseOverlay", true, true);
    RegisterVisibility(kit, "Resume", "pauseOverlay", true, false);
    Register(kit, "InitTutorial",
             [](UiCall& call)
             {
                 Show(Find(Root(call), "tutorialPanel"), false);
                 Show(Find(Root(call), "tutorialButtons"), false);
                 Show(Find(Root(call), "arrow"), false);
                 return UiValue();
             });
    // Both popups share one body: argument 0 is the faction for the stripe colour, 1 the title and
    // 2 the name. The bonus line is cleared to an empty literal until SetEliminationBonus fills
    // it.
    for (const char* name : {"ShowEliminationPopup", "ShowVictoryPopup"})
    {
        const std::string object =
            std::string(name) == "ShowVictoryPopup" ? "victoryPopup" : "eliminationPopup";
        Register(kit, name,
                 [object](UiCall& call)
                 {
                     UiObject* popup = Find(Root(call), object);
                     if (UiObject* stripe = Find(popup, "stripe"))
                         stripe->SetColour(FactionColour(Index(call.Argument(0), 4)));
                     SetText(Find(popup, "txtTitle"), TextOf(call.Argument(1)));
                     SetText(Find(popup, "txtName"), TextOf(call.Argument(2)));
                     SetText(Find(popup, "txtBonus"), u"$");
                     Show(popup, true);
                     return UiValue();
                 });
    }
    Register(kit, "SetEliminationBonus",
             [](UiCall& call)
             {
                 // Example: 3, 200 and 1 give "+3 tiles   +200 $   +1 taxi".
                 SetText(Find(Root(call), "eliminationPopup.txtBonus"),
                         Literal("+" + Whole(call.Argument(0).ToNumber()) + " tiles   +" +
                                 Whole(call.Argument(1).ToNumber()) + " $   +" +
                                 Whole(call.Argument(2).ToNumber()) + " taxi"));
                 return UiValue();
             });
}

void RegisterArrow(Platform::UiKit& kit)
{
    // Both functions drive the same "arrow" object, taking the visibility from the first argument.
    RegisterVisibility(kit, "SetArrowVisibility", "arrow", false, false);
    RegisterVisibility(kit, "SetMenuArrowVisibility", "arrow", false, false);
    Register(kit, "PointArrowToTile",
             [](UiCall& call)
             {
                 if (UiObject* arrow = Find(Root(call), "arrow"))
                     arrow->GotoAndStop(std::string_view("Tile"));
                 SetVariable(Root(call), "arrowTile", call.Argument(0));
                 return UiValue();
             });
    Register(kit, "PointArrowToBuildMenuItem",
             [](UiCall& call)
             {
                 UiObject* arrow = Find(Root(call), "arrow");
                 UiObject* frame = Find(Root(call), "actionFrame");
                 const uint32_t item = Index(call.Argument(0), kItems);
                 if (arrow != nullptr && frame != nullptr && item < kItems)
                 {
                     arrow->GotoAndStop(std::string_view("Menu"));
                     // The arrow is placed over the item within the action frame: x = frame x +
                     // item × 84 + 38, e.g. item 2 sits 206 units right of the frame's left edge.
                     arrow->SetPosition(frame->GetX() + static_cast<float>(item) * 84.0f + 38.0f,
                                        frame->GetY());
                 }
                 return UiValue();
             });
    Register(kit, "SetArrowState",
             [](UiCall& call)
             {
                 if (UiObject* arrow = Find(Root(call), "arrow"))
                     arrow->SetAlpha(call.Argument(0).ToNumber() != 0.0 ? 0.6f : 1.0f);
                 return UiValue();
             });
    Register(kit, "SetArrowPosition",
             [](UiCall& call)
             {
                 if (UiObject* arrow = Find(Root(call), "arrow"))
                     arrow->SetPosition(Number(call.Argument(0)), Number(call.Argument(1)));
                 return UiValue();
             });
}

} // namespace

void RegisterHudMovieFunctions(Platform::UiKit& kit)
{
    // Each group registers its functions under the "gameUI" movie through Register.
    RegisterTiles(kit);
    RegisterIndicators(kit);
    RegisterPanels(kit);
    RegisterTimerAndFrame(kit);
    RegisterPopups(kit);
    RegisterArrow(kit);
}
