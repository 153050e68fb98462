/*
 * Finds the stage boxes of the HUD panels that are on screen and shifts a board figure whose shown
 * box overlaps one of them. ShownPanelBoxes looks up each panel path from the root, skips a panel
 * hidden by itself or by an ancestor, and collects the union of its shown parts. MoveFigureClear
 * takes the figure's own shown box, lets KeepClearOfPanels choose a clear box, and moves the
 * figure by the difference. Each box is in stage units, built from an object's world translation
 * and scale only.
 */
#include "game/ui/HudKeepClear.h"

#include "platform/uikit/UiObject.h"
#include "platform/uikit/UiViewState.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{

using Platform::UiObject;
using Platform::UiRect;

// Space kept between a moved figure and the panel it was pushed off, in stage units.
constexpr float kGap = 4.0f;

// Panels a figure is kept off, as dotted paths from the movie root; a path that finds no object is
// skipped.
const char* const kPanelPaths[] = {
    "playerPanels.PlayerPanelInstance0",
    "playerPanels.PlayerPanelInstance1",
    "playerPanels.PlayerPanelInstance2",
    "playerPanels.PlayerPanelInstance3",
    "turnTimer",
    "generalMenu",
    "actionFrame",
    "tileHeightIndicator",
    "tutorialPanel",
    "tutorialButtons.btnInfo",
    "tutorialButtons.btnReset",
};

bool IsEmpty(const UiRect& box)
{
    // A box with no width or no height counts as empty, and so does an inverted one; Union and the
    // collectors drop such boxes.
    return !(box.right > box.left && box.bottom > box.top);
}

bool Overlaps(const UiRect& a, const UiRect& b)
{
    // Strict comparisons, so two boxes that only share an edge do not overlap; a figure moved
    // exactly to kGap from a panel stays clear.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const UiRect& box, const UiRect& frame)
{
    return box.left >= frame.left && box.right <= frame.right && box.top >= frame.top &&
           box.bottom <= frame.bottom;
}

UiRect Moved(const UiRect& box, float dx, float dy)
{
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

UiRect Union(const UiRect& a, const UiRect& b)
{
    // An empty side is ignored rather than stretching the union out to its corner, so a childless
    // or hidden part adds nothing.
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The union of the stage boxes of object and its shown, not transparent
// descendants.
UiRect ShownBox(const UiObject& object)
{
    // Hidden or fully transparent objects contribute nothing, and neither does their subtree,
    // since children are reached only through this call.
    if (!object.IsVisible() || object.GetAlpha() <= 0.0f)
        return {};
    UiRect box;
    const UiRect local = object.GetLocalBox();
    // Only translation and scale of the world transform are applied, so the box assumes the object
    // is not rotated.
    if (!IsEmpty(local))
    {
        const Platform::UiWorldTransform world = Platform::GetWorldTransform(object);
        box = {world.x + local.left * world.scaleX, world.y + local.top * world.scaleY,
               world.x + local.right * world.scaleX, world.y + local.bottom * world.scaleY};
    }
    // Children are merged even when the object's own box is empty, so a bare container still
    // yields the box of its shown parts.
    for (size_t i = 0; i < object.GetChildCount(); ++i)
        box = Union(box, ShownBox(*object.GetChild(i)));
    return box;
}

const UiObject* Find(const UiObject* from, std::string_view path)
{
    // Each pass consumes one dotted segment; with no dot, substr(0, npos) is the whole rest and
    // the path then empties, ending the loop.
    while (from != nullptr && !path.empty())
    {
        const size_t dot = path.find('.');
        from = from->FindChild(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return from;
}

bool IsShownOnStage(const UiObject& object)
{
    // ShownBox checks only the object and its descendants, so this walk up the parents is what
    // skips a panel inside a hidden or transparent container.
    for (const UiObject* o = &object; o != nullptr; o = o->GetParent())
        if (!o->IsVisible() || o->GetAlpha() <= 0.0f)
            return false;
    return true;
}

} // namespace

void KeepClearOfPanels(UiRect& box, const std::vector<UiRect>& panels, const UiRect& frame)
{
    const auto clear = [&panels](const UiRect& moved)
    {
        return std::none_of(panels.begin(), panels.end(),
                            [&moved](const UiRect& p) { return Overlaps(moved, p); });
    };
    // A box already clear of every panel is left exactly where it is.
    if (clear(box))
        return;
    // A figure already reaching past the screen's edge may stay as far out.
    const UiRect bounds = Union(frame, box);
    // If no candidate qualifies, best keeps the original box and the figure stays put.
    UiRect best = box;
    float bestLength = -1.0f;
    for (const UiRect& panel : panels)
    {
        // For each panel, four straight moves that put the box just past one of its sides with a
        // kGap gap. Example: box {100,100,140,120} and panel {120,90,200,130} give dx −24 or +104
        // and dy −34 or +34; with no other panel in the way the −24 move, the shortest, wins.
        const float moves[4][2] = {{panel.left - kGap - box.right, 0.0f},
                                   {panel.right + kGap - box.left, 0.0f},
                                   {0.0f, panel.top - kGap - box.bottom},
                                   {0.0f, panel.bottom + kGap - box.top}};
        for (const auto& move : moves)
        {
            const UiRect moved = Moved(box, move[0], move[1]);
            const float length = std::abs(move[0]) + std::abs(move[1]);
            // A candidate must stay within bounds and clear every panel, not only the one it was
            // derived from; ties keep the earlier candidate.
            if (Inside(moved, bounds) && clear(moved) && (bestLength < 0.0f || length < bestLength))
            {
                best = moved;
                bestLength = length;
            }
        }
    }
    box = best;
}

std::vector<UiRect> ShownPanelBoxes(const UiObject& root)
{
    std::vector<UiRect> boxes;
    for (const char* path : kPanelPaths)
    {
        const UiObject* panel = Find(&root, path);
        if (panel == nullptr || !IsShownOnStage(*panel))
            continue;
        const UiRect box = ShownBox(*panel);
        if (!IsEmpty(box))
            boxes.push_back(box);
    }
    return boxes;
}

void MoveFigureClear(UiObject& figure, const std::vector<UiRect>& panels, const UiRect& frame)
{
    // The figure's box is measured after it was positioned, so an invisible figure yields an empty
    // box and is not touched.
    const UiRect before = ShownBox(figure);
    if (IsEmpty(before))
        return;
    UiRect after = before;
    KeepClearOfPanels(after, panels, frame);
    // The shift is the difference of the box corners; KeepClearOfPanels moves boxes without
    // resizing them, so left and top suffice.
    if (after.left != before.left || after.top != before.top)
        figure.SetPosition(figure.GetX() + after.left - before.left, figure.GetY() + after.top - before.top);
}
